"""The belt game's pictures: the conveyor belt (its fixed housing and the scrolling strip), the shadow a
flying item casts, the glow under a monster that waits for the item held, and one backdrop per bonus
level. Drawn in world units, so the strip's pattern repeats at exactly one unit, the belt's interval."""

import math
import random

from .svg import INK, Svg, darker, lighter

PIXELS = 80  # per world unit: every size below comes to whole pixels

# The belt's sizes in world units; the scene stretches nothing, it places these as they are.
BELT_LENGTH = 18
STRIP_LENGTH = 20
BACKDROP = (14, 18)


def belt_frame_svg():
    w, h = BELT_LENGTH, 1.6
    s = Svg(w, h, round(w * PIXELS), round(h * PIXELS))
    steel = "#8d9aa8"
    for x in range(1, w, 3):
        s.rect(x, 0.9, 0.35, 0.7, darker(steel, 0.35), stroke=INK, width=0.05)
    s.rect(0.05, 0.15, w - 0.1, 0.95, s.linear([(0, lighter(steel, 0.3)), (1, darker(steel, 0.25))]), r=0.45,
           width=0.06)
    for x in range(1, w):
        s.circle(x, 0.62, 0.12, darker(steel, 0.45), stroke=None)
    return s.text()


ROLLER = 0.3


def belt_roller_svg():
    s = Svg(1, 1, round(ROLLER * PIXELS), round(ROLLER * PIXELS))
    s.circle(0.5, 0.5, 0.46, s.linear([(0, "#c7d0da"), (1, "#6f7a89")]), stroke=INK, width=0.06)
    for k in range(3):
        a = math.radians(k * 120)
        s.line(0.5, 0.5, 0.5 + 0.36 * math.cos(a), 0.5 + 0.36 * math.sin(a), stroke="#3d4452", width=0.1)
    s.circle(0.5, 0.5, 0.12, "#f2c14e", stroke=INK, width=0.04)
    return s.text()


def belt_strip_svg():
    w, h = STRIP_LENGTH, 0.8
    s = Svg(w, h, round(w * PIXELS), round(h * PIXELS))
    s.rect(0, 0, w, h, s.linear([(0, "#4a4f5c"), (0.5, "#3a3e49"), (1, "#2b2e36")]), stroke=None)
    for x in range(w):
        # A chevron pointing left, the way the belt runs.
        s.polyline([(x + 0.7, 0.15), (x + 0.35, 0.4), (x + 0.7, 0.65)], stroke="#f2c14e", width=0.09)
    s.line(0, 0.03, w, 0.03, stroke="#6b7080", width=0.05)
    s.line(0, h - 0.03, w, h - 0.03, stroke="#1d1f25", width=0.05)
    return s.text()


def shadow_svg():
    s = Svg(1, 0.4, PIXELS, round(0.4 * PIXELS))
    s.ellipse(0.5, 0.2, 0.48, 0.18, s.radial([(0, "#000000", 0.45), (1, "#000000", 0)]), stroke=None)
    return s.text()


def glow_svg():
    # Rings laid one inside the other rather than a radial gradient: the picture loader places a
    # gradient of a stretched ellipse off its middle, and the glow must sit right under the monster.
    s = Svg(2, 1, 2 * PIXELS, PIXELS)
    rings = [(0.98, "#ffb000", 0.18), (0.82, "#ffc21f", 0.22), (0.66, "#ffd84a", 0.26), (0.5, "#ffe879", 0.3),
             (0.34, "#fff6a0", 0.36), (0.18, "#fffbe0", 0.4)]
    for r, colour, opacity in rings:
        s.ellipse(1, 0.5, r, r * 0.49, colour, stroke=None, fill_opacity=opacity)
    return s.text()


def _sky(s, w, horizon, top, bottom):
    s.rect(0, 0, w, horizon, s.linear([(0, top), (1, bottom)]), stroke=None)


def _ground(s, rng, w, h, horizon, colour, speck):
    s.rect(0, horizon, w, h - horizon, s.linear([(0, lighter(colour, 0.15)), (1, darker(colour, 0.2))]),
           stroke=None)
    # Lines that fall away towards the horizon tell the floor's depth.
    for i in range(1, 7):
        y = horizon + (h - horizon) * (i / 7) ** 1.6
        s.line(0, y, w, y, stroke=darker(colour, 0.12), width=0.04, opacity=0.6)
    for _ in range(int(w * (h - horizon) * 0.6)):
        x, y = rng.uniform(0, w), rng.uniform(horizon + 0.2, h)
        s.circle(x, y, rng.uniform(0.03, 0.08), speck, stroke=None, opacity=0.6)


def _yard(s, rng, w, h):
    horizon = 7.5
    _sky(s, w, horizon, "#8fd3f4", "#d8f1fb")
    for x, r in ((2, 1.2), (6.5, 1.6), (11.5, 1.3)):
        s.ellipse(x, 2.2, r, r * 0.45, "#ffffff", stroke=None, opacity=0.85)
    # The yard's containers stand behind its fence, one colour per kind.
    for i, colour in enumerate(("#5fae4e", "#3f7fd0", "#f2c14e", "#3fb3a3", "#8d9aa8")):
        x = 0.8 + i * 2.6
        s.rect(x, 4.3, 1.9, 1.6, colour, r=0.15, width=0.06)
        s.rect(x - 0.1, 4.1, 2.1, 0.35, darker(colour, 0.2), r=0.1, width=0.05)
    for x in range(0, w + 1):
        s.rect(x + 0.05, 5.6, 0.9, 2.0, "#b88a5a" if x % 2 else "#a97b4d", width=0.04)
    _ground(s, rng, w, h, horizon, "#b7b9b4", "#8e918c")


def _heap(s, rng, w, h):
    horizon = 7.5
    _sky(s, w, horizon, "#f6b97a", "#fde4c0")
    s.circle(10.5, 2.3, 1.0, "#fff1c9", stroke=None, opacity=0.9)
    # Mounds of scrap on the skyline, darker the nearer.
    for i, colour in enumerate(("#9a8a7a", "#7d6e60")):
        pts = [(0, horizon)]
        x = 0.0
        while x < w:
            x += rng.uniform(0.6, 1.4)
            pts.append((x, horizon - rng.uniform(1.0, 2.8) + i * 0.8))
        pts.append((w, horizon))
        s.poly(pts, colour, width=0.05)
    for _ in range(14):
        x, y = rng.uniform(0.5, w - 0.5), rng.uniform(horizon - 2.2, horizon - 0.4)
        s.rect(x, y, rng.uniform(0.3, 0.7), rng.uniform(0.2, 0.5), rng.choice(["#6e7f8c", "#a35d3c", "#5d6b52"]),
               width=0.03)
    _ground(s, rng, w, h, horizon, "#a08a6e", "#6f5c48")


BACKDROPS = {"bonus_recyclingyard": _yard, "bonus_scrapheap": _heap}


def backdrop_svg(name):
    draw = BACKDROPS.get(name)
    if not draw:
        raise SystemExit(f"make_art: no backdrop {name!r}; add one to tools/art/bonus.py")
    w, h = BACKDROP
    s = Svg(w, h, round(w * PIXELS), round(h * PIXELS))
    draw(s, random.Random(name), w, h)
    return s.text()


def names():
    return ["belt_frame", "belt_strip", "belt_roller", "bonus_shadow", "bonus_glow"]


def picture(name):
    return {"belt_frame": belt_frame_svg, "belt_strip": belt_strip_svg, "belt_roller": belt_roller_svg, "bonus_shadow": shadow_svg,
            "bonus_glow": glow_svg}[name]()
