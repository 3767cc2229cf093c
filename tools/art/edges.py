"""The wall along a play area's edge, one look per level, and the shadow under an obstacle.

An edge piece is 3 cells along the edge and 3.5 across it (kEdgePiece in arena_templates.h), drawn
with the area on its top side: the top 0.45 is the shadow the wall casts inside the area, the next
0.45 the wall's rim (still inside the area, about as far as a hero's figure reaches past its head when
the head touches the edge and dies), the rest the wall itself and what lies beyond it, outside the area. Pieces are laid end to end
and stretched a little to fit a side, so each is drawn to join its neighbours at both ends."""

import math
import random

from .svg import INK, Svg, darker, lighter, mix, num, rounded_poly_path

LENGTH, DEPTH = 3, 3.5
SHADOW, RIM = 0.45, 0.9  # where the shadow ends and the rim ends, from the inner side
PPC = 96
EDGE = 0.05


def _piece(draw, look, side=False):
    """The piece along the bottom; with `side`, the same turned a quarter clockwise to stand along the
    left side with its inner side to the right, so the game never turns a sprite to draw it."""
    if side:
        s = Svg(DEPTH, LENGTH, round(DEPTH * PPC), LENGTH * PPC)
        s.group(f"translate({num(DEPTH)} 0) rotate(90)")
    else:
        s = Svg(LENGTH, DEPTH, LENGTH * PPC, round(DEPTH * PPC))
    draw(s, random.Random(f"edge_{look}"))
    # The shadow falls on the ground inside the area, darkest at the wall's foot.
    s.rect(0, 0, LENGTH, SHADOW, s.linear([(0, "#000000", 0), (1, "#000000", 0.5)]), stroke=None)
    if side:
        s.end()
    return s.text()


def _rim(s, colour, joints=1.0, top=SHADOW, bottom=RIM):
    """The wall's top edge, the line the player must not cross: a lit band in a bold outline, cut into
    stones (or boards, or panels) so it reads as a thing and not a line."""
    s.rect(-0.1, top, LENGTH + 0.2, bottom - top, s.linear([(0, lighter(colour, 0.35)), (1, darker(colour, 0.1))]),
           stroke=None)
    if joints:
        for i in range(int(LENGTH / joints) + 1):
            x = i * joints
            s.line(x, top + 0.04, x, bottom - 0.02, stroke=darker(colour, 0.45), width=EDGE)
    s.line(-0.1, top + 0.07, LENGTH + 0.1, top + 0.07, stroke=lighter(colour, 0.6), width=0.04, opacity=0.9)
    s.line(-0.1, top, LENGTH + 0.1, top, stroke=INK, width=EDGE * 2)
    s.line(-0.1, bottom, LENGTH + 0.1, bottom, stroke=darker(colour, 0.5), width=EDGE * 1.2)


def _bumps(s, colour, r, top=SHADOW):
    """A rim of rounded tops (boulders, a hedge), each outlined: a soft wall still stops the hero."""
    n = round(LENGTH / (2 * r))
    step = LENGTH / n
    s.rect(-0.1, top + r * 0.6, LENGTH + 0.2, RIM - top - r * 0.6 + 0.05, darker(colour, 0.2), stroke=None)
    for i in range(n + 1):
        cx = i * step
        s.ellipse(cx, top + r, step * 0.55, r, s.shade(colour), width=EDGE * 1.8)


def _water(s, rng, top, colour="#3f8fc0"):
    s.rect(-0.1, top, LENGTH + 0.2, DEPTH - top + 0.1, s.linear([(0, darker(colour, 0.1)), (1, darker(colour, 0.35))]),
           stroke=None)
    for i in range(6):
        y = top + 0.35 + i * (DEPTH - top) / 6
        x = (i * 0.7) % LENGTH
        s.path(f"M{num(x - 0.4)},{num(y)}Q{num(x)},{num(y - 0.12)} {num(x + 0.4)},{num(y)}", "none",
               stroke=lighter(colour, 0.45), width=0.05, opacity=0.8)


def _boulders(s, rng, top, bottom, colour, per_row=3):
    rows = 2
    h = (bottom - top) / rows
    for j in range(rows):
        for i in range(per_row + 1):
            cx = (i + (0.5 if j else 0)) * LENGTH / per_row
            cy = top + h * (j + 0.5)
            r = min(h, LENGTH / per_row) * 0.62
            pts = [(cx + r * rng.uniform(0.85, 1.05) * math.cos(a), cy + r * rng.uniform(0.8, 1.0) * math.sin(a))
                   for a in [2 * math.pi * k / 8 for k in range(8)]]
            tone = mix(colour, lighter(colour, 0.3), rng.random())
            s.path(rounded_poly_path(pts, r * 0.4), s.shade(tone), width=EDGE * 1.3)
            s.path(f"M{num(cx - r * 0.4)},{num(cy - r * 0.3)}Q{num(cx)},{num(cy - r * 0.6)} {num(cx + r * 0.3)},{num(cy - r * 0.35)}",
                   "none", stroke=lighter(tone, 0.5), width=0.05)


def _breakwater(s, rng):
    _water(s, rng, 2.2, "#4aa8d8")
    for i in range(7):
        s.ellipse(i * 0.5, 2.35, 0.3, 0.08, "#ffffff", stroke=None, opacity=0.7)
    _boulders(s, rng, RIM - 0.05, 2.45, "#9aa3ad")
    _bumps(s, "#b4bcc4", 0.25)


def _hedge(s, rng):
    s.rect(-0.1, RIM, LENGTH + 0.2, DEPTH, "#2f6e2c", stroke=None)
    for j in range(4):
        for i in range(7):
            x = i * 0.5 + (0.25 if j % 2 else 0)
            y = RIM + 0.35 + j * 0.62
            s.circle(x, y, 0.36, s.shade(mix("#3f8f3a", "#4fa548", rng.random())), width=EDGE)
    for _ in range(10):
        s.circle(rng.uniform(0.1, 2.9), rng.uniform(RIM + 0.2, 3.2), 0.05, "#ffffff", stroke=None, opacity=0.8)
    _bumps(s, "#4fa548", 0.24)


def _quay(s, rng):
    _water(s, rng, 1.7, "#2f6f9a")
    for i in range(3):
        tone = mix("#a9a49a", "#948f86", rng.random())
        s.rect(i + 0.03, RIM, 0.94, 0.9, tone, r=0.05, width=EDGE)
    s.rect(-0.1, 1.7, LENGTH + 0.2, 0.12, "#000000", stroke=None, opacity=0.3)
    _rim(s, "#d8d3c6", joints=1.0)
    # One bollard on every piece, on the quay's edge.
    s.ellipse(1.5, 1.28, 0.26, 0.22, s.shade("#3a3f52"), width=EDGE)
    s.ellipse(1.5, 1.2, 0.16, 0.12, "#5a607a", stroke=None)


def _kerb(s, rng):
    s.rect(-0.1, RIM, LENGTH + 0.2, DEPTH, "#6b8f4a", stroke=None)
    for j in range(3):
        for i in range(-1, 7):
            x = i * 0.5 + (0.25 if j % 2 else 0)
            tone = mix("#c9553d", "#b0472f", rng.random())
            s.rect(x + 0.02, RIM + 0.04 + j * 0.36, 0.46, 0.32, tone, r=0.03, stroke=darker(tone, 0.4), width=0.03)
    s.rect(-0.1, RIM + 1.12, LENGTH + 0.2, 0.14, "#000000", stroke=None, opacity=0.3)
    for _ in range(12):
        x, y = rng.uniform(0, 3), rng.uniform(2.2, 3.4)
        s.ellipse(x, y, 0.18, 0.07, "#557a3a", stroke=None)
    _rim(s, "#c8c4ba", joints=0.75)


def _logs(s, rng):
    s.rect(-0.1, RIM, LENGTH + 0.2, DEPTH, "#3f5f2a", stroke=None)
    for j in range(3):
        y = RIM + 0.05 + j * 0.5
        tone = mix("#9a6a3a", "#86592e", rng.random())
        s.rect(-0.1, y, LENGTH + 0.2, 0.44, s.linear([(0, lighter(tone, 0.2)), (1, darker(tone, 0.2))]), stroke=INK,
               width=EDGE)
        for _ in range(3):
            x = rng.uniform(0.2, 2.8)
            s.line(x, y + 0.12, x + 0.5, y + 0.14, stroke=darker(tone, 0.35), width=0.04)
    for _ in range(8):
        s.circle(rng.uniform(0.1, 2.9), rng.uniform(2.5, 3.4), rng.uniform(0.15, 0.3), "#2f4f22", stroke=None)
    _rim(s, "#b07a44", joints=0)
    for x in (0.4, 1.3, 2.2):
        s.line(x, SHADOW + 0.2, x + 0.45, SHADOW + 0.22, stroke="#6e4424", width=0.04)


def _barrier(s, rng):
    s.rect(-0.1, RIM, LENGTH + 0.2, DEPTH, "#4a4d55", stroke=None)
    s.rect(-0.1, RIM, LENGTH + 0.2, 0.6, "#b8bcc4", stroke=None)
    s.line(-0.1, RIM + 0.6, LENGTH + 0.1, RIM + 0.6, stroke=INK, width=EDGE)
    s.rect(-0.1, RIM + 0.62, LENGTH + 0.2, 0.15, "#000000", stroke=None, opacity=0.35)
    for i in range(3):
        s.rect(i + 0.1, 2.6, 0.5, 0.1, "#ffffff", stroke=None, opacity=0.5)
    # The top of the barrier in hazard stripes, the plainest "do not cross" a factory has.
    top, bottom = SHADOW, RIM
    s.rect(-0.1, top, LENGTH + 0.2, bottom - top, "#ffcc1a", stroke=None)
    for i in range(-1, 7):
        x = i * 0.5
        s.poly([(x, top), (x + 0.25, top), (x + 0.25 + (bottom - top), bottom), (x + (bottom - top), bottom)],
               "#2d2942", stroke=None)
    s.line(-0.1, top, LENGTH + 0.1, top, stroke=INK, width=EDGE * 2)
    s.line(-0.1, bottom, LENGTH + 0.1, bottom, stroke=INK, width=EDGE)


def _bank(s, rng):
    _water(s, rng, 2.0, "#4f8fa8")
    s.rect(-0.1, RIM, LENGTH + 0.2, 1.25, "#6e5436", stroke=None)
    _boulders(s, rng, RIM, 2.1, "#8e8a80", per_row=4)
    for _ in range(9):
        x = rng.uniform(0.1, 2.9)
        s.line(x, 2.3, x + rng.uniform(-0.1, 0.1), 1.9, stroke="#4f8a2e", width=0.06)
    _bumps(s, "#9a8f7c", 0.22)


def _chainlink(s, rng):
    s.rect(-0.1, RIM, LENGTH + 0.2, DEPTH, "#8c6a44", stroke=None)
    for _ in range(10):
        s.ellipse(rng.uniform(0, 3), rng.uniform(1.5, 3.4), 0.25, 0.09, "#7a5b3a", stroke=None)
    top, bottom = RIM, 1.9
    s.rect(-0.1, top, LENGTH + 0.2, bottom - top, "#c9d0d8", stroke=None, opacity=0.25)
    step = 0.25
    for i in range(-8, 20):
        x = i * step
        s.line(x, top, x + (bottom - top), bottom, stroke="#aab2bc", width=0.035)
        s.line(x, bottom, x + (bottom - top), top, stroke="#aab2bc", width=0.035)
    s.rect(-0.1, bottom - 0.05, LENGTH + 0.2, 0.1, "#8a929c", stroke=INK, width=0.03)
    s.rect(-0.1, bottom + 0.05, LENGTH + 0.2, 0.14, "#000000", stroke=None, opacity=0.3)
    for x in (0, 1.5, 3):
        s.rect(x - 0.08, top, 0.16, bottom - top + 0.1, s.linear([(0, "#9aa3ad"), (1, "#6e7680")], 0, 0, 1, 0),
               stroke=INK, width=EDGE)
    _rim(s, "#aab2bc", joints=0)
    for x in (0, 1.5, 3):
        s.circle(x, (SHADOW + RIM) / 2, 0.14, s.shade("#8a929c"), width=EDGE)


EDGES = {"breakwater": _breakwater, "hedge": _hedge, "quay": _quay, "kerb": _kerb, "logs": _logs,
         "barrier": _barrier, "bank": _bank, "chainlink": _chainlink}


def edge_svg(look, side=False):
    draw = EDGES.get(look)
    if not draw:
        raise SystemExit(f"make_art: no edge picture for {look!r}; add one to tools/art/edges.py")
    return _piece(draw, look, side)


def obstacle_shadow_svg():
    """Soft at its rim, stretched over a block of any size like the block's own picture."""
    s = Svg(1, 1, 128, 128)
    for inset, opacity in ((0.0, 0.12), (0.05, 0.14), (0.1, 0.16)):
        s.rect(inset, inset, 1 - 2 * inset, 1 - 2 * inset, "#000000", r=0.2, stroke=None, opacity=opacity)
    return s.text()
