"""The interface pictures: panels, buttons, glyphs, stars, medals, map pins, the map, the steering
controls and hints, and the small kind icons that texts show inline."""

import math
import random

from .svg import INK, Svg, darker, lighter, star_points
from .backdrops import BACKDROPS
from .props import names as prop_names
from .symbols import COLOUR, KINDS, badge

GLYPH = "#ffffff"
W = 7  # glyph outline at 128 pixels


def _glyph(draw):
    def make():
        s = Svg(128, 128)
        draw(s)
        return s.text()
    return make


def _back(s):
    s.path("M30,64L64,30L64,50L98,50L98,78L64,78L64,98Z", GLYPH, width=W)


def _pause(s):
    s.rect(34, 28, 22, 72, GLYPH, r=6, width=W)
    s.rect(72, 28, 22, 72, GLYPH, r=6, width=W)


def _play(s):
    s.path("M40,26Q40,20 46,23L100,58Q106,64 100,70L46,105Q40,108 40,102Z", GLYPH, width=W)


def _replay(s):
    s.path("M64,24A40,40 0 1 1 25,72", "none", width=24)
    s.path("M64,24A40,40 0 1 1 25,72", "none", stroke=GLYPH, width=11)
    s.poly([(46, 8), (78, 24), (46, 42)], GLYPH, width=W)


def _home(s):
    s.path("M16,64L64,20L112,64L98,64L98,106L74,106L74,80L54,80L54,106L30,106L30,64Z", GLYPH, width=W)


def _video(s):
    s.rect(14, 34, 74, 60, GLYPH, r=12, width=W)
    s.poly([(88, 56), (116, 38), (116, 90), (88, 72)], GLYPH, width=W)
    s.poly([(42, 50), (64, 64), (42, 78)], "#ff5a3c", stroke=None)


def _share(s):
    for x, y in ((36, 64), (90, 34), (90, 94)):
        s.line(36, 64, x, y, width=18)
        s.line(36, 64, x, y, stroke=GLYPH, width=7)
    for x, y in ((36, 64), (90, 34), (90, 94)):
        s.circle(x, y, 16, GLYPH, width=W)


def _gear(s):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25 / 2)
        r = 50 if i % 2 == 0 else 38
        for da in (-5.5, 5.5):
            b = a + math.radians(da)
            pts.append((64 + r * math.cos(b), 64 + r * math.sin(b)))
    s.poly(pts, GLYPH, width=W)
    s.circle(64, 64, 16, "#8d9aab", width=W)


def _speaker(s):
    s.path("M16,50L38,50L64,26L64,102L38,78L16,78Z", GLYPH, width=W)


def _sound_on(s):
    _speaker(s)
    for r in (18, 34):
        s.path(f"M{76},{64 - r}A{r},{r} 0 0 1 {76},{64 + r}", "none", width=18)
        s.path(f"M{76},{64 - r}A{r},{r} 0 0 1 {76},{64 + r}", "none", stroke=GLYPH, width=7)


def _cross(s, x, y, r):
    s.line(x - r, y - r, x + r, y + r, width=20)
    s.line(x + r, y - r, x - r, y + r, width=20)
    s.line(x - r, y - r, x + r, y + r, stroke="#ff4d4d", width=9)
    s.line(x + r, y - r, x - r, y + r, stroke="#ff4d4d", width=9)


def _sound_off(s):
    _speaker(s)
    _cross(s, 92, 64, 16)


def _note(s):
    s.path("M46,92L46,30L104,18L104,80", "none", width=20)
    s.path("M46,92L46,30L104,18L104,80", "none", stroke=GLYPH, width=8)
    s.ellipse(36, 94, 17, 13, GLYPH, width=W, rotate=-20)
    s.ellipse(94, 82, 17, 13, GLYPH, width=W, rotate=-20)


def _music_off(s):
    _note(s)
    _cross(s, 64, 64, 34)


def _lens(s, plus):
    s.line(78, 78, 110, 110, width=26)
    s.line(78, 78, 110, 110, stroke=GLYPH, width=12)
    s.circle(54, 54, 36, GLYPH, width=W)
    s.rect(36, 49, 36, 10, INK, r=4, stroke=None)
    if plus:
        s.rect(49, 36, 10, 36, INK, r=4, stroke=None)


def _lock(s):
    s.path("M40,58L40,42A24,24 0 0 1 88,42L88,58", "none", width=22)
    s.path("M40,58L40,42A24,24 0 0 1 88,42L88,58", "none", stroke="#c0c8d6", width=10)
    s.rect(26, 56, 76, 60, "#ffcc33", r=12, width=W)
    s.circle(64, 80, 9, INK, stroke=None)
    s.rect(60, 82, 8, 18, INK, r=3, stroke=None)


def _clock(s):
    s.circle(64, 66, 50, GLYPH, width=W)
    s.rect(54, 4, 20, 12, "#ff5a3c", r=4, width=5)
    for i in range(12):
        a = math.radians(i * 30)
        s.line(64 + 38 * math.cos(a), 66 + 38 * math.sin(a), 64 + 44 * math.cos(a), 66 + 44 * math.sin(a), width=5)
    s.line(64, 66, 64, 36, width=8)
    s.line(64, 66, 86, 78, width=8)
    s.circle(64, 66, 6, "#ff5a3c", stroke=None)


def _total(s):
    # A recycling bin with three items peeking out: everything collected, of every kind.
    for x, c in ((44, COLOUR["Organic"]), (64, COLOUR["Plastic"]), (84, COLOUR["Paper"])):
        s.circle(x, 32, 14, c, width=5)
    s.path("M22,40L106,40L96,118L32,118Z", "#35b88a", width=W)
    s.rect(16, 34, 96, 14, "#2a9470", r=5, width=6)
    for x in (48, 64, 80):
        s.line(x, 60, x - (x - 64) * 0.1, 104, stroke="#1f7a5c", width=6)


def _spinner(s):
    for i in range(8):
        a = math.radians(i * 45 - 90)
        r = 6 + i * 1.4
        s.circle(64 + 42 * math.cos(a), 64 + 42 * math.sin(a), r, lighter("#35b88a", 0.7 - i * 0.09), width=4)


def _arrow(s):
    s.path("M64,10L110,66L80,66L80,116L48,116L48,66L18,66Z", "#ffcc33", width=W)
    s.path("M64,26L94,58", "none", stroke="#fff1a6", width=6)


def _boost(s):
    s.circle(64, 64, 56, "#ff8a1f", width=W)
    s.circle(64, 64, 44, "#ffb347", stroke=None)
    s.path("M70,14L36,70L60,70L52,114L92,52L66,52Z", "#ffffff", width=6)


def _knob(s):
    s.circle(64, 64, 56, s.shade("#f2f4f8"), width=W)
    s.circle(64, 64, 30, "#dfe4ec", stroke="#b9c2cf", width=4)


def _recycle(s):
    # Three arrows chasing each other round a triangle: the recycling plant.
    for i in range(3):
        a0 = math.radians(i * 120 - 90)
        a1 = math.radians(i * 120 - 90 + 84)
        x0, y0 = 64 + 40 * math.cos(a0), 66 + 40 * math.sin(a0)
        x1, y1 = 64 + 40 * math.cos(a1), 66 + 40 * math.sin(a1)
        s.line(x0, y0, x1, y1, width=26)
        s.line(x0, y0, x1, y1, stroke="#7ee0a8", width=12)
        tip = math.radians(i * 120 - 90 + 104)
        tx, ty = 64 + 40 * math.cos(tip), 66 + 40 * math.sin(tip)
        dx, dy = tx - x1, ty - y1
        n = math.hypot(dx, dy)
        px, py = -dy / n * 16, dx / n * 16
        s.poly([(x1 + px, y1 + py), (tx, ty), (x1 - px, y1 - py)], "#7ee0a8", width=6)


def _check(s):
    s.circle(64, 64, 54, "#35b88a", width=W)
    s.path("M36,66L56,86L94,44", "none", width=24)
    s.path("M36,66L56,86L94,44", "none", stroke=GLYPH, width=12)


def _alert(s):
    # A red dot with an exclamation mark: something is waiting for the player.
    s.circle(64, 64, 56, "#ff5a3c", width=W)
    s.rect(55, 26, 18, 50, GLYPH, r=8, stroke=None)
    s.circle(64, 96, 10, GLYPH, stroke=None)


def _cup(s, fill, handles):
    # A cup on a stepped foot, in 128 pixels: the achievements' trophy.
    for side in (-1, 1):
        x = 64 + side * 38
        s.path(f"M{64 + side * 30},34C{x + side * 22},34 {x + side * 20},70 {64 + side * 20},74", "none", width=16)
        s.path(f"M{64 + side * 30},34C{x + side * 22},34 {x + side * 20},70 {64 + side * 20},74", "none",
               stroke=handles, width=7)
    s.path("M30,20L98,20L96,46C94,72 80,84 64,86C48,84 34,72 32,46Z", fill, width=W)
    s.rect(56, 84, 16, 14, fill, width=W - 2)
    s.rect(40, 96, 48, 12, fill, r=4, width=W - 2)
    s.rect(32, 106, 64, 12, fill, r=4, width=W - 2)


def _trophy_glyph(s):
    _cup(s, GLYPH, GLYPH)


# Deep enough that white captions read on them (3 : 1 at the lightest part of the face).
BUTTON_GREEN, BUTTON_ORANGE, BUTTON_BLUE = "#1e7a57", "#b85a0c", "#2667b8"


def _round_button(s):
    s.circle(64, 68, 58, darker(BUTTON_GREEN, 0.3), stroke=None)
    s.circle(64, 62, 58, s.shade(BUTTON_GREEN), width=W)
    s.ellipse(48, 34, 22, 9, "#ffffff", stroke=None, opacity=0.45, rotate=-20)


GLYPHS = {
    "ui_icon_back": _back, "ui_icon_pause": _pause, "ui_icon_play": _play, "ui_icon_replay": _replay,
    "ui_icon_home": _home, "ui_icon_video": _video, "ui_icon_share": _share, "ui_icon_settings": _gear,
    "ui_icon_sound_on": _sound_on, "ui_icon_sound_off": _sound_off, "ui_icon_music_on": _note,
    "ui_icon_music_off": _music_off, "ui_icon_zoom_in": lambda s: _lens(s, True),
    "ui_icon_zoom_out": lambda s: _lens(s, False), "ui_icon_lock": _lock, "ui_icon_time": _clock,
    "ui_icon_total": _total, "ui_spinner": _spinner, "ui_arrow": _arrow, "ui_boost": _boost,
    "ui_joystick_knob": _knob, "ui_button_round": _round_button, "ui_icon_recycle": _recycle,
    "ui_icon_check": _check, "ui_alert": _alert, "ui_icon_trophy": _trophy_glyph,
}


def _panel(header):
    def make():
        s = Svg(512, 512)
        s.rect(16, 28, 480, 470, "#000000", r=48, stroke=None, opacity=0.2)
        s.rect(16, 16, 480, 470, "#fff8ea", r=48, width=10)
        s.rect(36, 36, 440, 430, "none", r=34, stroke="#f0dfbf", width=6)
        if header:
            s.rect(56, -2, 400, 76, BUTTON_GREEN, r=30, width=10)
            s.ellipse(160, 18, 70, 10, "#ffffff", stroke=None, opacity=0.2)
        return s.text()
    return make


def _plate():
    # The panels' cream face and ink rim at the size of a label: what words and prices sit on.
    s = Svg(384, 128)
    s.rect(6, 14, 372, 108, "#000000", r=40, stroke=None, opacity=0.2)
    s.rect(6, 6, 372, 108, "#fff8ea", r=40, width=7)
    s.rect(22, 18, 340, 84, "none", r=30, stroke="#f0dfbf", width=4)
    return s.text()


def _band():
    # The panels' rounding, rim and shadow on a deep sea-green face, for bands and bars that carry white
    # words over the game: the welcome card's style in the dark.
    s = Svg(384, 128)
    s.rect(6, 14, 372, 108, "#000000", r=40, stroke=None, opacity=0.25)
    s.rect(6, 6, 372, 108, s.linear([(0, "#1d5e70"), (1, "#0f3746")]), r=40, width=7)
    s.rect(20, 18, 344, 84, "none", r=30, stroke="#6aaebb", width=4, opacity=0.7)
    return s.text()


BOOST_FRAMES = 3


def _boost_fill(frame):
    # Light, so the bar's tint gives its colour; shaded top to bottom and marked with chevrons that march
    # the way it fills, a third of their spacing each frame. The bar's own proportions inside its rim, so
    # it is drawn at its size and never stretched.
    def make():
        s = Svg(1280, 128)
        s.rect(0, 0, 1280, 128, s.linear([(0, "#ffffff"), (0.55, "#e6e6e6"), (1, "#a8a8a8")]), r=40, stroke=None)
        for x in range(8 + frame * 32, 1250, 96):
            s.path(f"M{x},28L{x + 30},64L{x},100", "none", stroke="#ffffff", width=14, opacity=0.55)
        s.rect(24, 14, 1232, 22, "#ffffff", r=11, stroke=None, opacity=0.5)
        return s.text()
    return make


def _button(colour):
    def make():
        s = Svg(384, 128)
        s.rect(8, 18, 368, 104, darker(colour, 0.3), r=44, stroke=None)
        s.rect(8, 6, 368, 104, s.linear([(0, lighter(colour, 0.25)), (1, colour)]), r=44, width=7)
        s.rect(40, 16, 240, 20, "#ffffff", r=10, stroke=None, opacity=0.2)
        return s.text()
    return make


def _star(size, on):
    def make():
        s = Svg(128, 128, size, size)
        pts = star_points(64, 68, 58, 26)
        if on:
            s.poly(pts, s.linear([(0, "#ffe45c"), (1, "#ffb000")]), width=6)
            s.poly(star_points(58, 58, 22, 10), "#fff6b8", stroke=None, opacity=0.7)
        else:
            s.poly(pts, "#c9c3d6", width=6)
            s.poly(star_points(64, 68, 42, 19), "#b3acc4", stroke=None)
        return s.text()
    return make


def _medal(colour, ribbon):
    def make():
        s = Svg(192, 192)
        s.poly([(60, 4), (92, 4), (110, 84), (78, 84)], ribbon, width=6)
        s.poly([(132, 4), (100, 4), (82, 84), (114, 84)], darker(ribbon, 0.15), width=6)
        s.circle(96, 120, 62, s.shade(colour), width=7)
        s.circle(96, 120, 44, "none", stroke=darker(colour, 0.25), width=5)
        s.poly(star_points(96, 122, 28, 12), lighter(colour, 0.5), width=4)
        return s.text()
    return make


def _trophy(colour):
    def make():
        s = Svg(128, 128)
        _cup(s, s.shade(colour), darker(colour, 0.1))
        s.poly(star_points(64, 46, 16, 7), lighter(colour, 0.55), width=3)
        return s.text()
    return make


def _pin(state):
    fill, mark = {"locked": ("#9b97ab", "lock"), "unlocked": ("#35b88a", "dot"), "current": ("#ff8a1f", "star")}[state]
    def make():
        s = Svg(128, 128)
        s.ellipse(64, 118, 24, 8, "#000000", stroke=None, opacity=0.25)
        s.path("M64,118C50,96 22,76 22,50A42,42 0 0 1 106,50C106,76 78,96 64,118Z", s.shade(fill), width=6)
        if mark == "lock":
            s.rect(48, 48, 32, 26, "#ffffff", r=5, width=4)
            s.path("M54,48L54,40A10,10 0 0 1 74,40L74,48", "none", width=5)
        elif mark == "dot":
            s.circle(64, 50, 16, "#ffffff", width=4)
        else:
            s.poly(star_points(64, 52, 24, 11), "#fff3a0", width=4)
        return s.text()
    return make


def _joystick_base():
    s = Svg(256, 256)
    s.circle(128, 128, 118, "#ffffff", stroke=INK, width=8, opacity=0.45)
    for a in (0, 90, 180, 270):
        x, y = 128 + 92 * math.cos(math.radians(a)), 128 + 92 * math.sin(math.radians(a))
        pts = [(x + 14 * math.cos(math.radians(a + d)), y + 14 * math.sin(math.radians(a + d))) for d in (0, 130, 230)]
        s.poly(pts, "#ffffff", width=5)
    return s.text()


def _hint_double_tap():
    s = Svg(256, 256)
    for r, o in ((90, 0.35), (64, 0.6)):
        s.circle(110, 84, r * 0.6, "none", stroke="#ffffff", width=10, opacity=o)
        s.circle(110, 84, r * 0.6, "none", stroke=INK, width=3, opacity=o)
    s.path("M98,84Q98,70 110,70Q122,70 122,84L122,132L170,140Q196,146 192,176L184,228L112,228L74,168"
           "Q66,152 80,148Q90,146 98,158Z", "#ffd9b8", width=8)
    for x in (138, 158):
        s.line(x, 142, x, 162, stroke="#e0b08c", width=5)
    return s.text()


def _toxic_warning():
    s = Svg(256, 256)
    s.path("M128,20L240,218Q244,228 232,228L24,228Q12,228 16,218Z", "#ffd23d", width=12)
    badge(s, "Toxic", 128, 150, 56)
    return s.text()


def _kind_icon(kind):
    def make():
        s = Svg(96, 96)
        badge(s, kind, 48, 48, 42)
        return s.text()
    return make


def _map():
    """The level map: a winding path from the bottom of the picture to the top, across fields, a river
    and woods. The path runs through the middle third, so pins placed along it stay clear of the edges."""
    s = Svg(2048, 4096)
    rng = random.Random("map")
    s.rect(0, 0, 2048, 4096, s.linear([(0, "#9fdc7c"), (0.5, "#86cf64"), (1, "#a6e07f")]), stroke=None)
    for _ in range(60):
        x, y, r = rng.uniform(0, 2048), rng.uniform(0, 4096), rng.uniform(80, 220)
        s.ellipse(x, y, r, r * 0.6, "#93d670", stroke=None, opacity=0.8)
    s.path("M0,1500C400,1400 700,1800 1100,1650C1500,1500 1700,1700 2048,1600L2048,1760C1700,1860 1500,1660"
           "1100,1810C700,1960 400,1560 0,1660Z", "#5ab7e0", stroke="#3f8fb8", width=10)
    s.rect(0, 3700, 2048, 396, "#f6dc9b", stroke=None)
    s.path("M0,3700C300,3660 600,3740 1000,3690C1400,3640 1700,3730 2048,3690L2048,3720C1700,3760 1400,3670 1000,3720"
           "C600,3770 300,3690 0,3730Z", "#e8c474", stroke=None)
    for _ in range(140):
        x, y = rng.uniform(0, 2048), rng.uniform(0, 3600)
        if 600 < x < 1450 or 1400 < y < 1900:
            continue
        r = rng.uniform(40, 80)
        s.circle(x + 10, y + 14, r, "#000000", stroke=None, opacity=0.15)
        s.circle(x, y, r, s.shade("#3f9a3a"), width=8)
    path = ("M1024,4000C700,3800 700,3550 1024,3350C1350,3150 1350,2900 1024,2700C700,2500 700,2250 1024,2050"
            "C1350,1850 1350,1600 1024,1400C700,1200 700,950 1024,750C1350,550 1350,300 1024,100")
    s.path(path, "none", stroke="#b98a56", width=110)
    s.path(path, "none", stroke="#f3d9a4", width=84)
    s.path(path, "none", stroke="#ffffff", width=10, stroke_dasharray="40 50", opacity=0.8)
    s.rect(940, 1610, 168, 110, "#c98e56", r=10, width=8)
    for x in range(950, 1100, 30):
        s.line(x, 1615, x, 1715, stroke="#8a5a32", width=5)
    return s.text()


def _sheet():
    out = {name: _glyph(draw) for name, draw in GLYPHS.items()}
    out.update({
        "ui_panel": _panel(False), "ui_popup": _panel(True),
        "ui_button_green": _button(BUTTON_GREEN), "ui_button_orange": _button(BUTTON_ORANGE),
        "ui_button_blue": _button(BUTTON_BLUE),
        "ui_star_on": _star(256, True), "ui_star_off": _star(256, False),
        "ui_star_small_on": _star(64, True), "ui_star_small_off": _star(64, False),
        "ui_medal_gold": _medal("#ffc21a", "#e84a5f"), "ui_medal_silver": _medal("#c9d1dc", "#3f8ee8"),
        "ui_medal_bronze": _medal("#d98a4e", "#58c144"),
        # Not reached yet: the same shapes in the grey of an unlit star.
        "ui_medal_none": _medal("#c9c3d6", "#b3acc4"),
        "ui_trophy": _trophy("#ffc21a"), "ui_trophy_none": _trophy("#c9c3d6"),
        "ui_pin_locked": _pin("locked"), "ui_pin_unlocked": _pin("unlocked"), "ui_pin_current": _pin("current"),
        "ui_joystick_base": _joystick_base, "ui_hint_double_tap": _hint_double_tap,
        "ui_toxic_warning": _toxic_warning, "ui_map": _map,
    })
    out.update(BACKDROPS)
    out.update(prop_names())
    out["ui_plate"] = _plate
    out["ui_band"] = _band
    for f in range(BOOST_FRAMES):
        out[f"ui_boost_fill_{f}"] = _boost_fill(f)
    for kind in KINDS:
        out["ui_kind_" + kind.lower()] = _kind_icon(kind)
    return out


SHEET = _sheet()


def ui_svg(name):
    if name not in SHEET:
        raise SystemExit(f"make_art: no interface picture {name!r}; add one to tools/art/ui.py")
    return SHEET[name]()


def names():
    return sorted(SHEET)

