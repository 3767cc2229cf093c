"""The arena's ground, its obstacles and the snakes' body links. Grounds and obstacles are drawn for
the exact number of cells they cover, in cell units, so a stretched block keeps its proportions: a
row of ten crates shows ten crates, not one crate ten times as wide."""

import math
import random

from .svg import INK, Svg, darker, lighter, mix, num, rounded_poly_path
from .symbols import COLOUR, symbol

# Outline weight in cell units: about the weight of the 128-pixel sprites drawn at cell size.
EDGE = 0.05


def _pixels_per_cell(columns, rows, most, limit):
    return max(8, min(most, limit // max(columns, rows)))


def _blob(rng, cx, cy, r, n=9, wobble=0.18):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = r * (1 + rng.uniform(-wobble, wobble))
        out.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return rounded_poly_path(out, r * 0.35)


def _scatter(rng, columns, rows, density):
    for _ in range(int(columns * rows * density)):
        yield rng.uniform(0.2, columns - 0.2), rng.uniform(0.2, rows - 0.2)


def _cell_picture(draw, seed, columns, rows, pixels_per_cell):
    """A picture of columns x rows cells, drawn by `draw` with a random source seeded by its name and size."""
    ppc = _pixels_per_cell(columns, rows, pixels_per_cell, 2048)
    s = Svg(columns, rows, columns * ppc, rows * ppc)
    draw(s, random.Random(f"{seed}{columns}x{rows}"), columns, rows)
    return s.text()


def ground_svg(background, columns, rows):
    draw = GROUNDS.get(background)
    if not draw:
        raise SystemExit(f"make_art: no ground for the background {background!r}; add one to tools/art/arena.py")
    return _cell_picture(draw, background, columns, rows, 64)


def _sand(s, rng, w, h):
    s.rect(0, 0, w, h, s.linear([(0, "#fbe6a8"), (1, "#f2d28a")]), stroke=None)
    for y in range(2, h, 3):
        d = f"M0,{y}" + "".join(f"Q{x + 0.75},{y + rng.uniform(-0.4, 0.4):.2f} {x + 1.5},{y}" for x in [i * 1.5 for i in range(int(w / 1.5) + 1)])
        s.path(d, "none", stroke="#e8c474", width=0.08, opacity=0.7)
    for x, y in _scatter(rng, w, h, 0.06):
        s.circle(x, y, rng.uniform(0.06, 0.14), "#e3b868", stroke=None)
    for x, y in _scatter(rng, w, h, 0.012):
        s.path(f"M{num(x - 0.25)},{num(y)}Q{num(x)},{num(y - 0.45)} {num(x + 0.25)},{num(y)}Z", "#ffb9a0",
               stroke="#d98a6e", width=0.04)


def _grass(s, rng, w, h):
    s.rect(0, 0, w, h, "#79c95a", stroke=None)
    for x in range(0, w, 4):
        s.rect(x, 0, 2, h, "#86d465", stroke=None)
    for x, y in _scatter(rng, w, h, 0.12):
        s.path(f"M{num(x - 0.15)},{num(y)}L{num(x - 0.05)},{num(y - 0.3)}L{num(x + 0.02)},{num(y)}"
               f"L{num(x + 0.12)},{num(y - 0.25)}L{num(x + 0.16)},{num(y)}Z", "#5aae42", stroke=None)
    for x, y in _scatter(rng, w, h, 0.02):
        c = rng.choice(["#ffffff", "#ffe14d", "#ff8fb1"])
        for i in range(5):
            a = 2 * math.pi * i / 5
            s.circle(x + 0.1 * math.cos(a), y + 0.1 * math.sin(a), 0.07, c, stroke=None)
        s.circle(x, y, 0.05, "#ffb020", stroke=None)


def _boards(s, rng, w, h):
    s.rect(0, 0, w, h, "#8a5a32", stroke=None)
    for y in range(h):
        x = -rng.uniform(0, 3)
        while x < w:
            length = rng.uniform(3, 6)
            tone = mix("#c98e56", "#b57a44", rng.random())
            s.rect(x + 0.04, y + 0.05, length - 0.08, 0.9, tone, r=0.08, stroke="#6e4424", width=0.05)
            if rng.random() < 0.5:
                s.circle(x + rng.uniform(0.5, length - 0.5), y + 0.5, 0.07, "#6e4424", stroke=None)
            x += length


def _cobbles(s, rng, w, h):
    s.rect(0, 0, w, h, "#7d7a86", stroke=None)
    for y in range(h):
        shift = 0.5 if y % 2 else 0
        for x in range(-1, w + 1):
            tone = mix("#c7c0b4", "#a8a196", rng.random())
            s.rect(x + shift + 0.07, y + 0.07, 0.86, 0.86, tone, r=0.25, stroke=None)


def _moss(s, rng, w, h):
    s.rect(0, 0, w, h, "#4f8f3f", stroke=None)
    for x, y in _scatter(rng, w, h, 0.08):
        s.path(_blob(rng, x, y, rng.uniform(0.4, 1.0)), "#5fa34a", stroke=None)
    for x, y in _scatter(rng, w, h, 0.05):
        a = rng.uniform(0, 360)
        s.ellipse(x, y, 0.22, 0.1, rng.choice(["#c9a03a", "#d97a2b", "#8cbf3f"]), stroke=None, rotate=a)
    for x, y in _scatter(rng, w, h, 0.01):
        s.circle(x, y, 0.16, "#f2efe0", stroke="#b8a88a", width=0.04)
        s.circle(x, y - 0.05, 0.16, "#e34b3b", stroke=None)


def _concrete(s, rng, w, h):
    s.rect(0, 0, w, h, "#b6bbc2", stroke=None)
    for y in range(0, h, 4):
        for x in range(0, w, 4):
            s.rect(x + 0.05, y + 0.05, 3.9, 3.9, mix("#c3c8ce", "#aab0b8", rng.random()), stroke="#959ba4", width=0.06)
    for x, y in _scatter(rng, w, h, 0.01):
        s.polyline([(x, y), (x + 0.4, y + 0.3), (x + 0.5, y + 0.8), (x + 0.9, y + 1.0)], stroke="#8a9099", width=0.05)
    for x, y in _scatter(rng, w, h, 0.008):
        s.ellipse(x, y, 0.9, 0.5, "#9aa0a8", stroke=None, opacity=0.5)
    for y in (0.5, h - 0.5):
        for x in range(0, w, 2):
            s.rect(x, y - 0.12, 1, 0.24, "#ffcc1a", stroke=None, opacity=0.8)


def _mud(s, rng, w, h):
    s.rect(0, 0, w, h, "#8b6a45", stroke=None)
    for x, y in _scatter(rng, w, h, 0.05):
        s.path(_blob(rng, x, y, rng.uniform(0.3, 0.8)), "#7a5b3a", stroke=None)
    for x, y in _scatter(rng, w, h, 0.012):
        s.path(_blob(rng, x, y, rng.uniform(0.6, 1.2)), "#6fa3b8", stroke="#5b4631", width=0.06)
        s.ellipse(x - 0.2, y - 0.2, 0.25, 0.08, "#b7dbe8", stroke=None)


def _dirt(s, rng, w, h):
    s.rect(0, 0, w, h, "#b48a5a", stroke=None)
    for x, y in _scatter(rng, w, h, 0.03):
        s.path(_blob(rng, x, y, rng.uniform(0.5, 1.2)), "#a67c4e", stroke=None)
    for x, y in _scatter(rng, w, h, 0.1):
        s.ellipse(x, y, rng.uniform(0.06, 0.15), 0.06, "#8c6a44", stroke=None)
    for y in (h * 0.3, h * 0.7):
        for x in range(0, w):
            s.rect(x + 0.1, y, 0.5, 0.2, "#9a7248", stroke=None)
            s.rect(x + 0.1, y + 0.8, 0.5, 0.2, "#9a7248", stroke=None)


GROUNDS = {"sand": _sand, "grass": _grass, "boards": _boards, "cobbles": _cobbles, "moss": _moss,
           "concrete": _concrete, "mud": _mud, "dirt": _dirt}


def obstacle_svg(sprite, columns, rows):
    draw = OBSTACLES.get(sprite)
    if not draw:
        raise SystemExit(f"make_art: no obstacle picture for {sprite!r}; add one to tools/art/arena.py")
    return _cell_picture(draw, sprite, columns, rows, 96)


def _cells(w, h):
    for y in range(h):
        for x in range(w):
            yield x, y


def _round_spots(w, h):
    """Centres and radius of round things (rocks, tree crowns) that fill a block: as many as its long
    side holds, so a long block is no single round thing with empty, blocked corners."""
    short, long_side = min(w, h), max(w, h)
    n = max(1, round(long_side / short))
    step = long_side / n
    for i in range(n):
        c = step * (i + 0.5)
        yield (c, h / 2) if w >= h else (w / 2, c), max(short, step) / 2


def _rock(s, rng, w, h):
    for (cx, cy), r in _round_spots(w, h):
        r *= 0.92
        s.path(_blob(rng, cx, cy, r, n=8, wobble=0.1), s.shade("#9aa3ad"), width=EDGE * 1.3)
        s.path(_blob(rng, cx - r * 0.3, cy - r * 0.35, r * 0.3, n=6), "#c3c9d0", stroke=None)
        s.path(f"M{num(cx + r * 0.1)},{num(cy + r * 0.5)}L{num(cx + r * 0.35)},{num(cy + r * 0.1)}",
               "none", width=EDGE)


def _bush(s, rng, w, h):
    # Each blob whole inside the block, outline too: one at the block's edge would be cut straight by the
    # picture's bounds, and the bush would read as a square.
    inset = 0.62 + EDGE * 0.7 + 0.02

    def inside(v, side):
        return min(max(v, inset), side - inset) if side > 2 * inset else side / 2

    blobs = [(inside(x + 0.5 + rng.uniform(-0.12, 0.12), w), inside(y + 0.5 + rng.uniform(-0.12, 0.12), h))
             for x, y in _cells(w, h)]
    for x, y in blobs:
        s.circle(x, y, 0.62, "#3f9a3a", width=EDGE * 1.4)
    for x, y in blobs:
        s.circle(x, y, 0.56, s.shade("#52b447"), stroke=None)
    for x, y in blobs:
        s.circle(x + 0.2, y - 0.1, 0.07, "#e8414c", stroke=INK, width=0.02)
        s.circle(x - 0.15, y + 0.2, 0.07, "#e8414c", stroke=INK, width=0.02)


def _crate(s, rng, w, h):
    for x, y in _cells(w, h):
        tone = mix("#d39a5c", "#c2874a", rng.random())
        s.rect(x + 0.06, y + 0.06, 0.88, 0.88, tone, r=0.06, width=EDGE)
        s.rect(x + 0.18, y + 0.18, 0.64, 0.64, darker(tone, 0.08), stroke="#8a5a2a", width=0.035)
        s.line(x + 0.2, y + 0.2, x + 0.8, y + 0.8, stroke="#8a5a2a", width=0.09)
        s.line(x + 0.2, y + 0.2, x + 0.8, y + 0.8, stroke=lighter(tone, 0.2), width=0.05)


def _stall(s, rng, w, h):
    s.rect(0.05, 0.05, w - 0.1, h - 0.1, "#ffffff", r=0.15, width=EDGE)
    across = w >= h
    n = (w if across else h) * 2
    colour = rng.choice(["#ef4b4b", "#2f8ae0", "#38b24a", "#ff9a1f"])
    for i in range(0, n, 2):
        if across:
            s.rect(0.05 + i * 0.5, 0.05, 0.5, h - 0.1, colour, stroke=None)
        else:
            s.rect(0.05, 0.05 + i * 0.5, w - 0.1, 0.5, colour, stroke=None)
    s.rect(0.05, 0.05, w - 0.1, h - 0.1, "none", r=0.15, width=EDGE)
    if across:
        s.line(0.1, h / 2, w - 0.1, h / 2, stroke="#ffffff", width=0.06, opacity=0.6)
    else:
        s.line(w / 2, 0.1, w / 2, h - 0.1, stroke="#ffffff", width=0.06, opacity=0.6)


def _tree(s, rng, w, h):
    for (cx, cy), r in _round_spots(w, h):
        # Whole inside the block, shadow and outline too: a crown wider than its share of a long block
        # would be cut straight by the picture's edge.
        room = min(cx, w - cx, cy, h - cy) - 0.08
        _crown(s, rng, cx, cy, min(r, room / 0.97))


def _crown(s, rng, cx, cy, r):
    s.circle(cx + 0.04, cy + 0.06, r * 0.95, "#000000", stroke=None, opacity=0.18)
    lobes = [(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a)) for a in
             [2 * math.pi * i / 6 + rng.uniform(-0.2, 0.2) for i in range(6)]]
    for x, y in lobes:
        s.circle(x, y, r * 0.5, "#2f7d32", width=EDGE * 1.4)
    for x, y in lobes:
        s.circle(x, y, r * 0.45, s.shade("#3f9a3a"), stroke=None)
    s.circle(cx, cy, r * 0.5, s.shade("#4caf45"), stroke=None)
    for _ in range(max(2, int(r * r * 2))):
        s.circle(cx + rng.uniform(-r, r) * 0.6, cy + rng.uniform(-r, r) * 0.6, 0.08, "#ff5a3c", stroke=INK, width=0.02)


def _wall(s, rng, w, h):
    s.rect(0.04, 0.04, w - 0.08, h - 0.08, "#8d3f2f", r=0.08, width=EDGE)
    along_x = w >= h
    length = w if along_x else h
    for i in range(int(length * 2)):
        tone = mix("#d9694a", "#c45a3e", rng.random())
        for j in (0, 1):
            off = 0.25 if j else 0
            a = i * 0.5 + off
            if a + 0.46 > length:
                continue
            if along_x:
                s.rect(a + 0.04, 0.08 + j * 0.42 * h, 0.42, 0.38 * h, tone, r=0.04, stroke=None)
            else:
                s.rect(0.08 + j * 0.42 * w, a + 0.04, 0.38 * w, 0.42, tone, r=0.04, stroke=None)


def _reeds(s, rng, w, h):
    s.rect(0.02, 0.02, w - 0.04, h - 0.04, "#5aa3c4", r=0.35, stroke="#3f6e86", width=EDGE)
    for x, y in _cells(w, h):
        for k in range(3):
            bx = x + 0.25 + 0.25 * k + rng.uniform(-0.08, 0.08)
            by = y + 0.85
            top = y + rng.uniform(0.1, 0.3)
            s.line(bx, by, bx + rng.uniform(-0.1, 0.1), top, stroke="#4f8a2e", width=0.07)
            s.ellipse(bx, top + 0.15, 0.06, 0.14, "#8a5a2a", stroke=None)


def _heap(s, rng, w, h):
    # The mound fills its whole block, however long: a blob squeezed into the block's proportions.
    k = min(w, h) / 2 * 0.95
    pts = [(w / 2 + (w / 2 * 0.95) * math.cos(a) * rng.uniform(0.92, 1), h / 2 + (h / 2 * 0.95) * math.sin(a) * rng.uniform(0.92, 1))
           for a in [2 * math.pi * i / 14 for i in range(14)]]
    s.path(rounded_poly_path(pts, k * 0.3), s.shade("#8e6b47"), width=EDGE * 1.4)
    for x, y in _scatter(rng, w - 0.6, h - 0.6, 0.9):
        x, y = x + 0.3, y + 0.3
        if ((x - w / 2) / (w / 2)) ** 2 + ((y - h / 2) / (h / 2)) ** 2 > 0.55:
            continue
        kind = rng.choice(["can", "bottle", "paper", "tyre"])
        a = rng.uniform(0, 180)
        if kind == "can":
            s.rect(x - 0.12, y - 0.2, 0.24, 0.4, rng.choice(["#e83a3a", "#2f8ae0"]), r=0.05, width=0.03,
                   transform=f"rotate({num(a)} {num(x)} {num(y)})")
        elif kind == "bottle":
            s.ellipse(x, y, 0.1, 0.28, "#3fbf6c", width=0.03, rotate=a)
        elif kind == "paper":
            s.rect(x - 0.2, y - 0.15, 0.4, 0.3, "#f3f0e6", width=0.03, transform=f"rotate({num(a)} {num(x)} {num(y)})")
        else:
            s.circle(x, y, 0.22, "#3a3f52", width=0.03)
            s.circle(x, y, 0.09, "#8e6b47", stroke=None)


def _fence(s, rng, w, h):
    along_x = w >= h
    length = w if along_x else h
    if along_x:
        s.rect(0, h * 0.35, w, h * 0.3, "#c98e56", r=0.05, width=EDGE)
    else:
        s.rect(w * 0.35, 0, w * 0.3, h, "#c98e56", r=0.05, width=EDGE)
    for i in range(length):
        c = i + 0.5
        if along_x:
            s.rect(c - 0.14, 0.12, 0.28, h - 0.24, "#e0a86c", r=0.06, width=EDGE)
        else:
            s.rect(0.12, c - 0.14, w - 0.24, 0.28, "#e0a86c", r=0.06, width=EDGE)


OBSTACLES = {"rock": _rock, "bush": _bush, "crate": _crate, "stall": _stall, "tree": _tree, "wall": _wall,
             "reeds": _reeds, "heap": _heap, "fence": _fence}


def segment_svg(colour, kind=None):
    """One body link: a shaded ball; a monster's carries its kind's symbol."""
    s = Svg(128, 128)
    s.ellipse(64, 100, 44, 14, "#000000", stroke=None, opacity=0.18)
    s.circle(64, 62, 48, s.shade(colour), width=5)
    if kind:
        s.circle(64, 62, 26, lighter(colour, 0.75), width=3)
        symbol(s, kind, "translate(64 62) scale(18)", fill=darker(colour, 0.35))
    else:
        s.path("M40,50Q64,30 88,50", "none", stroke=lighter(colour, 0.5), width=6)
        s.path("M44,78Q64,92 84,78", "none", stroke=darker(colour, 0.2), width=6)
    return s.text()


def monster_segment_svg(kind):
    return segment_svg(COLOUR[kind], kind)


HERO_SEGMENT_COLOUR = "#35b88a"
