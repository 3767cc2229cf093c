"""Pictures the content names for its map and recycling plant: each level's icon (a round badge with
the place's landmark) and each unlock item's picture."""

from .creatures import hero, monster, pose
from .figure3d import render
from .svg import Svg, darker, lighter, star_points
from .symbols import badge


def _badge(s, sky, ground):
    s.circle(128, 128, 116, sky, width=10)
    s.path("M16,150Q128,120 240,150L232,180A116,116 0 0 1 24,180Z", ground, stroke=None)
    s.circle(128, 128, 116, "none", width=10)


def _beach(s):
    _badge(s, "#8fd6f5", "#f6dc9b")
    s.circle(180, 70, 26, "#ffd23d", width=6)
    s.path("M40,150Q80,136 120,150Q160,164 216,146", "none", stroke="#3f8ee8", width=12)
    s.path("M96,160L110,70", "none", width=8)
    s.path("M110,70Q70,60 60,96Q90,80 110,70Q150,60 164,96Q134,80 110,70Z", "#58c144", width=6)


def _park(s):
    _badge(s, "#a8e4ff", "#79c95a")
    s.rect(112, 110, 16, 60, "#8a5a32", width=6)
    s.circle(120, 88, 44, "#3f9a3a", width=6)
    s.rect(150, 150, 70, 12, "#c98e56", r=4, width=5)
    s.line(158, 162, 158, 182, width=6)
    s.line(212, 162, 212, 182, width=6)


def _harbour(s):
    _badge(s, "#9fd8f2", "#3f8ee8")
    s.path("M60,150L196,150L176,186L80,186Z", "#e84a3a", width=6)
    s.rect(96, 110, 56, 40, "#ffffff", r=4, width=6)
    s.rect(132, 76, 14, 34, "#2d2942", width=5)


def _market(s):
    _badge(s, "#ffe7a8", "#c7c0b4")
    s.rect(56, 110, 144, 70, "#ffffff", width=6)
    for i in range(6):
        s.rect(56 + i * 24, 84, 24, 34, "#ef4b4b" if i % 2 == 0 else "#ffffff", stroke=None)
    s.rect(56, 84, 144, 34, "none", width=6)
    for x, c in ((86, "#ff9a1f"), (128, "#58c144"), (170, "#e8413c")):
        s.circle(x, 150, 14, c, width=5)


def _forest(s):
    _badge(s, "#bfe8c0", "#4f8f3f")
    for x, h, c in ((80, 90, "#2f7d32"), (128, 120, "#3f9a3a"), (176, 86, "#2f7d32")):
        s.poly([(x, 176 - h - 40), (x + 36, 176), (x - 36, 176)], c, width=6)


def _factory(s):
    _badge(s, "#d5dde6", "#b6bbc2")
    s.path("M48,180L48,120L88,100L88,120L128,100L128,120L168,100L168,180Z", "#8d9aab", width=6)
    s.rect(176, 60, 28, 120, "#e84a3a", width=6)
    for x, y, r in ((196, 44, 16), (214, 24, 12)):
        s.circle(x, y, r, "#ffffff", width=5)


def _river(s):
    _badge(s, "#b5e6ff", "#7fb65a")
    s.path("M60,60C120,100 60,150 140,200L190,200C120,150 180,100 120,60Z", "#3f8ee8", width=6)
    for x in (190, 70):
        s.line(x, 170, x, 110, stroke="#4f8a2e", width=6)
        s.ellipse(x, 110, 7, 18, "#8a5a2a", width=4)


def _landfill(s):
    _badge(s, "#ffe2b8", "#b48a5a")
    s.path("M40,180Q128,60 216,180Z", "#8e6b47", width=6)
    s.rect(100, 118, 24, 36, "#e83a3a", r=5, width=5)
    s.ellipse(150, 140, 12, 26, "#3fbf6c", width=5, rotate=30)


def _yard(s, colours):
    _badge(s, "#c8f0dc", "#35b88a")
    for i, c in enumerate(colours):
        x = 56 + i * 36
        s.rect(x, 110, 32, 62, c, r=6, width=5)
        s.rect(x - 3, 102, 38, 12, darker(c, 0.2), r=4, width=5)


def _scrapheap(s):
    _badge(s, "#d5dde6", "#8d9aab")
    s.circle(100, 150, 30, "#3a3f52", width=6)
    s.circle(100, 150, 12, "#8d9aab", width=4)
    s.rect(130, 110, 60, 44, "#c0c8d6", r=6, width=6)
    s.poly(star_points(150, 80, 24, 10, n=8), "#ffcc33", width=5)


LEVEL_ICONS = {
    "icon_beach": _beach, "icon_park": _park, "icon_harbour": _harbour, "icon_market": _market,
    "icon_forest": _forest, "icon_factory": _factory, "icon_river": _river, "icon_landfill": _landfill,
    "icon_recyclingyard": lambda s: _yard(s, ["#58c144", "#3f8ee8", "#ffc21a", "#2ec5c9", "#8d9aab"]),
    "icon_scrapheap": _scrapheap,
}


def _bench(s):
    s.rect(40, 100, 176, 22, "#c98e56", r=6, width=7)
    s.rect(40, 136, 176, 22, "#c98e56", r=6, width=7)
    for x in (60, 196):
        s.rect(x - 8, 120, 16, 90, "#3a3f52", r=4, width=6)


def _fountain(s):
    s.rect(96, 120, 64, 90, "#c0c8d6", r=8, width=7)
    s.ellipse(128, 120, 58, 18, "#dfe4ec", width=7)
    s.path("M128,112C128,60 168,60 176,96", "none", stroke="#5fd3f3", width=12)
    s.circle(178, 110, 10, "#5fd3f3", width=5)


def _toxic_bin(s):
    s.rect(60, 80, 136, 130, "#ffd23d", r=14, width=7)
    s.rect(50, 62, 156, 26, "#2d2942", r=8, width=6)
    badge(s, "Toxic", 128, 146, 40)


def _lighthouse(s):
    s.path("M100,210L112,80L144,80L156,210Z", "#ffffff", width=7)
    for y in (110, 160):
        s.path(f"M{106 - (y - 80) * 0.05},{y}L{150 + (y - 80) * 0.05},{y}L{152 + (y - 80) * 0.05},{y + 24}"
               f"L{104 - (y - 80) * 0.05},{y + 24}Z", "#e84a3a", stroke=None)
    s.rect(104, 50, 48, 32, "#ffd23d", r=6, width=7)
    s.path("M100,50L128,26L156,50Z", "#e84a3a", width=7)


def _windmill(s):
    s.path("M104,210L114,110L142,110L152,210Z", "#f3f0e6", width=7)
    for a in (0, 90, 180, 270):
        s.group(f"rotate({a + 20} 128 106)")
        s.rect(122, 22, 24, 80, lighter("#3f8ee8", 0.3), r=4, width=6)
        s.end()
    s.circle(128, 106, 12, "#8a5a32", width=6)


def _figure(name):
    def draw(s):
        render(hero(name, pose("Idle", 0, 4)), 200, size=256, scale=80, origin_z=0.6, into=s)
    return draw


ITEM_ICONS = {
    "item_bench": _bench, "item_fountain": _fountain, "item_toxic": _toxic_bin, "item_lighthouse": _lighthouse,
    "item_windmill": _windmill, "item_fox": _figure("Fox"), "item_bear": _figure("Bear"),
}


def icon_svg(name):
    draw = LEVEL_ICONS.get(name) or ITEM_ICONS.get(name)
    if not draw:
        raise SystemExit(f"make_art: no picture for the icon {name!r}; add one to tools/art/icons.py")
    s = Svg(256, 256)
    if name in ITEM_ICONS:
        s.ellipse(128, 214, 80, 16, "#000000", stroke=None, opacity=0.18)
    draw(s)
    return s.text()


def monster_portrait(kind):
    return render(monster(kind, pose("Idle", 0, 4)), 180, scale=92, origin_z=0.5)

