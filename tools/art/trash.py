"""The trash items: one drawing per sprite name of the content, each with its own silhouette and the
kind's badge in the lower right corner, so two kinds never look alike even without colour."""

import math

from .svg import INK, Svg, rounded_poly_path, star_points
from .symbols import badge

SIZE = 128


def _apple_core(s):
    s.path("M64,22C86,18 98,34 92,50C88,58 78,60 76,64C78,70 90,76 92,88C96,106 76,114 64,108"
           "C52,114 32,106 36,88C38,76 50,70 52,64C50,60 40,58 36,50C30,34 42,18 64,22Z", "#fff4d6")
    s.path("M64,22C86,18 98,34 92,50C80,46 48,46 36,50C30,34 42,18 64,22Z", "#e8413c")
    s.path("M64,108C52,114 32,106 36,88C48,92 80,92 92,88C96,106 76,114 64,108Z", "#e8413c")
    for x, y, r in ((58, 66, -20), (70, 66, 20)):
        s.ellipse(x, y, 3.5, 6, "#6b3d1e", width=2, rotate=r)
    s.path("M64,22C64,14 66,10 70,6", "none", width=5)
    s.path("M68,14C76,6 88,8 90,12C82,18 74,18 68,14Z", "#58c144", width=3)


def _banana_peel(s):
    s.path("M60,60C40,62 22,78 16,98C30,92 44,86 58,76Z", "#ffd93b")
    s.path("M68,60C88,62 106,76 110,96C96,90 82,84 70,76Z", "#ffd93b")
    s.path("M60,62C52,80 50,100 58,118C68,104 72,86 70,64Z", "#f2c21c")
    s.path("M52,66C50,46 56,28 64,16C72,28 78,46 74,66C68,72 58,72 52,66Z", "#ffe36b")
    s.path("M60,20C62,14 66,12 68,16L66,22Z", "#6b4a1e", width=3)
    for x, y in ((28, 92), (100, 90), (60, 108)):
        s.circle(x, y, 2.5, "#8a5a1e", stroke=None)


def _fish_bone(s):
    s.group("rotate(-20 64 64)")
    s.line(30, 64, 96, 64, width=7)
    s.line(30, 64, 96, 64, stroke="#f4f1ea", width=3)
    for x in range(44, 90, 10):
        s.path(f"M{x},64Q{x - 4},50 {x - 2},40M{x},64Q{x - 4},78 {x - 2},88", "none", width=6)
        s.path(f"M{x},64Q{x - 4},50 {x - 2},40M{x},64Q{x - 4},78 {x - 2},88", "none", stroke="#f4f1ea", width=2.5)
    s.path("M96,64L116,46L112,64L116,82Z", "#dfe9f0")
    s.path("M34,64C34,48 22,42 12,48C6,56 6,72 12,80C22,86 34,80 34,64Z", "#dfe9f0")
    s.circle(20, 58, 4, INK, stroke=None)
    s.end()


def _egg_shell(s):
    s.path("M18,78C16,52 34,34 52,36L56,48L48,56L58,64L50,74L56,84C40,92 22,90 18,78Z", "#fff7e6")
    s.path("M72,44C94,40 112,58 110,80C106,92 90,96 74,92L80,82L72,74L82,64L74,56Z", "#fff7e6")
    s.path("M24,78C30,84 40,86 50,82", "none", stroke="#e6d3b0", width=3)
    s.path("M80,86C90,88 100,86 104,78", "none", stroke="#e6d3b0", width=3)
    s.ellipse(90, 66, 9, 6, "#ffcc33", width=3)


def _orange_peel(s):
    s.circle(64, 60, 42, "#ff9a1f")
    s.circle(64, 60, 34, "#ffd08a", stroke="#ffb347", width=3)
    for i in range(8):
        a = math.radians(i * 45)
        s.line(64, 60, 64 + 33 * math.cos(a), 60 + 33 * math.sin(a), stroke="#ffffff", width=3)
    s.circle(64, 60, 5, "#ffffff", stroke=None)
    s.path("M30,92C26,104 34,114 46,112", "none", stroke="#ff9a1f", width=9)


def _newspaper(s):
    s.group("rotate(-8 64 64)")
    s.rect(18, 20, 92, 84, "#f3f0e6", r=4)
    s.rect(24, 26, 80, 14, "#3d3a50", r=2, stroke=None)
    s.rect(24, 46, 36, 28, "#8fb6e0", r=2, width=2.5)
    for y in range(48, 98, 8):
        s.line(66, y, 102, y, stroke="#9b98a8", width=3)
    for y in range(80, 98, 8):
        s.line(26, y, 58, y, stroke="#9b98a8", width=3)
    s.line(64, 20, 64, 104, stroke="#d8d3c4", width=2)
    s.end()


def _cardboard_box(s):
    s.poly([(20, 48), (64, 34), (108, 48), (64, 62)], "#e0ad6a")
    s.poly([(20, 48), (64, 62), (64, 112), (20, 96)], "#c98c46")
    s.poly([(108, 48), (64, 62), (64, 112), (108, 96)], "#b27838")
    s.poly([(20, 48), (8, 34), (50, 22), (64, 34)], "#e8bd7d")
    s.poly([(108, 48), (120, 34), (80, 22), (64, 34)], "#d9a35f")
    s.poly([(40, 55), (84, 41), (88, 43), (44, 57)], "#f3dca8", width=2)
    s.path("M30,78L44,83M30,86L44,91", "none", stroke="#8a5a26", width=3)


def _paper_bag(s):
    s.path("M28,38L100,38L106,112L22,112Z", "#c9955a")
    s.path("M28,38L38,22L48,34L58,20L70,34L82,20L92,34L100,38Z", "#dcae74")
    s.rect(28, 38, 72, 10, "#b47c40", stroke=None)
    s.line(28, 38, 100, 38, width=3)
    s.path("M44,62C54,72 74,72 84,62", "none", stroke="#8a5a26", width=4)


def _crumpled_note(s):
    pts = [(26, 50), (40, 26), (62, 32), (82, 20), (104, 40), (98, 60), (110, 80), (90, 104), (64, 96),
           (40, 108), (20, 86), (32, 68)]
    s.path(rounded_poly_path(pts, 6), "#fbfbf7")
    for d in ("M40,26L52,56L32,68", "M52,56L82,20", "M52,56L64,96", "M52,56L98,60L90,104", "M64,96L40,108"):
        s.path(d, "none", stroke="#c9c9d6", width=3)
    s.line(60, 44, 80, 40, stroke="#8fb6e0", width=3)
    s.line(58, 72, 86, 76, stroke="#8fb6e0", width=3)


def _plastic_bottle(s):
    s.group("rotate(25 64 64)")
    body = "M52,28L76,28L78,38C88,44 90,52 90,60L90,104Q90,112 82,112L46,112Q38,112 38,104L38,60C38,52 40,44 50,38Z"
    s.path(body, "#bfe6ff", opacity=1)
    s.rect(50, 16, 28, 14, "#1f6fd6", r=3)
    s.rect(38, 66, 52, 22, "#ff6b6b", width=3)
    s.line(42, 96, 86, 96, stroke="#8cc8ee", width=3)
    s.line(42, 102, 86, 102, stroke="#8cc8ee", width=3)
    s.shine(48, 56, 4, 10, rotate=10)
    s.end()


def _plastic_bag(s):
    s.path("M36,40C30,20 44,12 50,24L52,40ZM92,40C98,20 84,12 78,24L76,40Z", "#f7fbff")
    s.path("M30,40L98,40C104,60 108,86 102,106C90,114 38,114 26,106C20,86 24,60 30,40Z", "#eef6ff")
    s.path("M44,40C42,30 48,24 52,30M84,40C86,30 80,24 76,30", "none", stroke="#bcd4ea", width=3)
    s.path("M40,60C52,70 74,70 88,60M34,84C48,92 80,92 94,84", "none", stroke="#bcd4ea", width=3)
    s.circle(64, 76, 9, "#7fb8ee", width=2.5)


def _cup(s):
    s.path("M36,38L92,38L84,112L44,112Z", "#ffffff")
    s.rect(30, 28, 68, 12, "#e85d8c", r=5)
    s.rect(38, 62, 52, 22, "#e85d8c", stroke=None, opacity=0.85)
    s.line(72, 28, 86, 6, width=9)
    s.line(72, 28, 86, 6, stroke="#58c144", width=4)


def _straw(s):
    s.path("M22,106L70,58L76,30L104,20", "none", width=14)
    s.path("M22,106L70,58L76,30L104,20", "none", stroke="#ffffff", width=8)
    for t in (0.15, 0.35, 0.55):
        x, y = 22 + 48 * t * 1.6, 106 - 48 * t * 1.6
        s.line(x - 3, y - 3, x + 3, y + 3, stroke="#ff5a5a", width=8, stroke_linecap="butt")
    s.line(86, 26, 92, 24, stroke="#ff5a5a", width=8, stroke_linecap="butt")
    s.path("M68,62L73,46", "none", stroke="#ff5a5a", width=6)


def _yogurt_pot(s):
    s.path("M30,48L98,48L88,110L40,110Z", "#ffffff")
    s.ellipse(64, 48, 34, 10, "#f5f5ff")
    s.path("M64,40C80,30 100,30 110,20L112,34C100,42 84,46 66,50Z", "#c7ccd8", width=3)
    s.rect(36, 70, 56, 18, "#a56cf0", stroke=None)
    s.circle(64, 79, 6, "#ffffff", stroke=None)


def _glass_bottle(s):
    s.group("rotate(-30 64 64)")
    s.path("M56,12L72,12L72,38C86,46 88,56 88,66L88,108Q88,116 80,116L48,116Q40,116 40,108L40,66"
           "C40,56 42,46 56,38Z", "#3fbf6c")
    s.rect(54, 8, 20, 8, "#2d8a4e", r=2, width=3)
    s.shine(50, 74, 4, 16, rotate=0, opacity=0.8)
    s.shine(56, 28, 2, 6, rotate=0, opacity=0.8)
    s.end()


def _jar(s):
    s.rect(36, 20, 56, 16, "#c0c8d6", r=4)
    s.line(42, 28, 86, 28, stroke="#8d9aab", width=2)
    s.path("M34,40Q30,36 40,36L88,36Q98,36 94,40L98,56L98,104Q98,114 88,114L40,114Q30,114 30,104L30,56Z",
           "#c8f1f4")
    s.rect(38, 62, 52, 26, "#ffffff", r=3, width=3, opacity=0.9)
    s.shine(42, 78, 4, 18, rotate=0, opacity=0.85)
    s.shine(86, 52, 3, 6, rotate=0, opacity=0.85)


def _broken_glass(s):
    s.poly([(20, 86), (46, 22), (58, 70)], "#aeeef0")
    s.poly([(56, 100), (74, 30), (100, 62)], "#8fe3e6")
    s.poly([(86, 104), (104, 74), (118, 100)], "#bff3f5")
    s.poly([(26, 110), (40, 94), (48, 112)], "#c8f5f7")
    s.line(42, 34, 36, 60, stroke="#ffffff", width=3)
    s.line(74, 42, 72, 62, stroke="#ffffff", width=3)


def _wine_bottle(s):
    s.group("rotate(35 64 64)")
    s.path("M58,6L70,6L70,40C82,46 84,54 84,62L84,114Q84,122 76,122L52,122Q44,122 44,114L44,62"
           "C44,54 46,46 58,40Z", "#7a2a4a")
    s.rect(56, 4, 16, 14, "#e0c060", r=2, width=3)
    s.rect(44, 74, 40, 26, "#f6ecd2", width=3)
    s.circle(64, 87, 6, "#7a2a4a", stroke=None)
    s.shine(52, 66, 3, 12, rotate=0, opacity=0.6)
    s.end()


def _can(s):
    s.group("rotate(-15 64 64)")
    s.rect(38, 22, 52, 88, "#e83a3a", r=8)
    s.ellipse(64, 24, 26, 8, "#d4dbe4")
    s.ellipse(64, 24, 8, 3.5, "#9aa5b1", width=2)
    s.path("M40,58C56,48 72,72 88,60L88,76C72,88 56,64 40,74Z", "#ffffff", stroke=None)
    s.shine(46, 86, 3, 14, rotate=0)
    s.end()


def _tin(s):
    s.rect(30, 42, 68, 64, "#b9c2cf", r=6)
    for y in (56, 66, 76, 86, 96):
        s.line(32, y, 96, y, stroke="#8d9aab", width=2.5)
    s.rect(30, 58, 68, 30, "#ffb43b", stroke=INK, width=3)
    s.ellipse(64, 42, 34, 10, "#dde3ea")
    s.path("M34,40C40,20 84,14 100,26L96,38C84,32 52,32 40,44Z", "#e8edf2", width=3)
    s.circle(64, 73, 7, "#e85d3c", width=2)


def _bottle_cap(s):
    # A crown cap lying tilted and bent from the opener: steel crimps, a dished top and a thin printed
    # ring, nothing like a medal's gold and star.
    s.group("translate(64 70) rotate(-14) scale(1 0.74) translate(-64 -64)")
    s.ellipse(64, 76, 46, 40, "#6f7a89", stroke=None)
    s.path(rounded_poly_path(star_points(64, 64, 46, 39, n=21), 2),
           s.linear([(0, "#e4e9ef"), (0.6, "#aab4c1"), (1, "#7f8a99")]))
    s.circle(64, 64, 33, s.linear([(0, "#f3f5f8"), (1, "#b9c2ce")]), width=3)
    s.circle(64, 64, 24, "none", stroke="#e84a3a", width=5)
    s.path("M34,58Q52,50 70,62", "none", stroke="#8d9aab", width=3)
    s.end()
    s.shine(46, 56, 9, 4)


def _foil_tray(s):
    s.poly([(14, 44), (114, 44), (100, 100), (28, 100)], "#cfd6df")
    s.poly([(24, 52), (104, 52), (94, 92), (34, 92)], "#e9eef3", width=3)
    for x in (40, 52, 64, 76, 88):
        s.line(x, 54, x - 2 + (x - 64) * 0.1, 90, stroke="#b4bcc8", width=2.5)
    s.path("M14,44L24,40L34,46L46,40L58,46L70,40L82,46L94,40L104,46L114,44", "none", width=3)


def _phone(s):
    s.group("rotate(-12 64 64)")
    s.rect(36, 14, 56, 100, "#3a3f52", r=10)
    s.rect(42, 24, 44, 76, "#5fd3f3", r=3, width=2.5)
    s.polyline([(52, 30), (62, 50), (56, 62), (72, 78), (66, 94)], stroke="#ffffff", width=3)
    s.polyline([(62, 50), (80, 46)], stroke="#ffffff", width=3)
    s.circle(64, 107, 4, "#8d9aab", width=2)
    s.end()


def _battery_pack(s):
    s.rect(24, 34, 80, 56, "#4b5068", r=10)
    s.rect(104, 52, 10, 20, "#9aa5b1", r=3, width=3)
    for i, c in enumerate(("#6bdc5a", "#6bdc5a", "#6bdc5a", "#3d4256")):
        s.rect(34 + i * 17, 46, 13, 32, c, r=2, width=2.5)
    s.path("M24,70C8,80 12,104 34,108", "none", width=5)


def _circuit_board(s):
    s.group("rotate(10 64 64)")
    s.rect(18, 26, 92, 76, "#2f9e5e", r=6)
    for d in ("M28,40L48,40L56,50", "M28,90L50,90L58,80", "M100,40L82,40", "M100,90L84,90L78,82", "M64,26L64,40"):
        s.path(d, "none", stroke="#ffd34d", width=3)
    s.rect(52, 48, 28, 30, "#2d2942", r=2, width=2)
    for y in (52, 60, 68):
        s.line(48, y + 2, 52, y + 2, stroke="#c0c8d6", width=2)
        s.line(80, y + 2, 84, y + 2, stroke="#c0c8d6", width=2)
    for x, y in ((28, 40), (28, 90), (100, 40), (100, 90)):
        s.circle(x, y, 4, "#ffd34d", width=2)
    s.end()


def _headphones(s):
    s.path("M26,76C20,30 108,30 102,76", "none", width=12)
    s.path("M26,76C20,30 108,30 102,76", "none", stroke="#ff7a45", width=6)
    s.rect(14, 66, 26, 40, "#3a3f52", r=10)
    s.rect(88, 66, 26, 40, "#3a3f52", r=10)
    s.rect(22, 72, 12, 28, "#ff7a45", r=5, stroke=None)
    s.rect(94, 72, 12, 28, "#ff7a45", r=5, stroke=None)


def _leak(s, x, y, colour):
    s.path(f"M{x},{y}C{x + 8},{y + 10} {x + 8},{y + 18} {x},{y + 18}C{x - 8},{y + 18} {x - 8},{y + 10} {x},{y}Z",
           colour, width=3)


def _toxic_battery(s):
    s.group("rotate(-35 64 64)")
    s.rect(42, 24, 44, 84, "#2d2942", r=8)
    s.rect(42, 24, 44, 30, "#ffcc1a", r=8)
    s.rect(56, 14, 16, 10, "#c0c8d6", r=2, width=3)
    s.line(58, 38, 70, 38, stroke="#2d2942", width=4)
    s.line(64, 32, 64, 44, stroke="#2d2942", width=4)
    s.end()
    _leak(s, 86, 90, "#9be22d")
    s.ellipse(84, 112, 18, 6, "#9be22d", width=3)


def _paint_can(s):
    s.path("M40,22C40,2 88,2 88,22", "none", width=4)
    s.rect(28, 26, 72, 80, "#c0c8d6", r=6)
    s.ellipse(64, 26, 36, 10, "#7a3df0")
    s.path("M30,28L30,56Q36,64 40,54L42,34L54,34L54,66Q60,74 66,64L68,34L98,34L98,28Z", "#7a3df0", width=3)
    s.rect(40, 70, 48, 26, "#ffffff", r=3, width=3)
    s.poly([(64, 74), (76, 92), (52, 92)], "#ffcc1a", width=2.5)
    s.line(64, 80, 64, 86, width=3)


def _spray_can(s):
    s.group("rotate(15 64 64)")
    s.rect(44, 36, 40, 76, "#ff8a1f", r=8)
    s.path("M48,36C48,24 80,24 80,36Z", "#c0c8d6", width=3)
    s.rect(58, 14, 12, 12, "#2d2942", r=2, width=3)
    s.rect(48, 64, 32, 28, "#2d2942", r=3, stroke=None)
    s.circle(64, 78, 8, "#ffcc1a", stroke=None)
    s.end()
    for x, y, r in ((28, 22, 7), (18, 34, 5), (32, 38, 4), (14, 18, 4)):
        s.circle(x, y, r, "#b6f06a", width=2.5)


DRAWINGS = {
    "0_apple_core": _apple_core,
    "0_banana_peel": _banana_peel,
    "0_fish_bone": _fish_bone,
    "0_egg_shell": _egg_shell,
    "0_orange_peel": _orange_peel,
    "1_newspaper": _newspaper,
    "1_cardboard_box": _cardboard_box,
    "1_paper_bag": _paper_bag,
    "1_crumpled_note": _crumpled_note,
    "2_bottle": _plastic_bottle,
    "2_bag": _plastic_bag,
    "2_cup": _cup,
    "2_straw": _straw,
    "2_yogurt_pot": _yogurt_pot,
    "3_bottle": _glass_bottle,
    "3_jar": _jar,
    "3_broken_glass": _broken_glass,
    "3_wine_bottle": _wine_bottle,
    "4_can": _can,
    "4_tin": _tin,
    "4_bottle_cap": _bottle_cap,
    "4_foil_tray": _foil_tray,
    "5_phone": _phone,
    "5_battery_pack": _battery_pack,
    "5_circuit_board": _circuit_board,
    "5_headphones": _headphones,
    "6_battery": _toxic_battery,
    "6_paint_can": _paint_can,
    "6_spray_can": _spray_can,
}


def trash_sprite(name, kind):
    if name not in DRAWINGS:
        raise SystemExit(f"make_art: no drawing for the trash sprite {name!r}; add one to tools/art/trash.py")
    s = Svg(SIZE, SIZE)
    # A soft ground shadow lifts every item off any background.
    s.ellipse(64, 112, 40, 8, "#000000", stroke=None, opacity=0.18)
    DRAWINGS[name](s)
    badge(s, kind, 104, 104, 19)
    return s.text()

