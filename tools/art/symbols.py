"""Each trash kind's colour and symbol. The symbol, not the colour, is what tells the kinds apart: a
leaf, a written page, a bottle, a goblet, a hex nut, a lightning bolt and the hazard trefoil. Symbols
are drawn in a unit box (-1..1, y down) and placed with a transform."""

import math

from .kinds import KINDS  # noqa: F401 (the other art modules take the kinds from here)
from .svg import INK, num

COLOUR = {
    "Organic": "#58c144",
    "Paper": "#3f8ee8",
    "Plastic": "#ffc21a",
    "Glass": "#2ec5c9",
    "Metal": "#8d9aab",
    "E_waste": "#9b5de5",
    "Toxic": "#f2553d",
}


def _trefoil():
    d = []
    for i in range(3):
        a0 = math.radians(-90 + i * 120 - 30)
        a1 = math.radians(-90 + i * 120 + 30)
        r0, r1 = 0.32, 0.95
        d.append(
            f"M{num(r0 * math.cos(a0))},{num(r0 * math.sin(a0))}"
            f"L{num(r1 * math.cos(a0))},{num(r1 * math.sin(a0))}"
            f"A{r1},{r1} 0 0 1 {num(r1 * math.cos(a1))},{num(r1 * math.sin(a1))}"
            f"L{num(r0 * math.cos(a1))},{num(r0 * math.sin(a1))}"
            f"A{r0},{r0} 0 0 0 {num(r0 * math.cos(a0))},{num(r0 * math.sin(a0))}Z"
        )
    d.append("M0.2,0A0.2,0.2 0 1 1 -0.2,0A0.2,0.2 0 1 1 0.2,0Z")
    return "".join(d)


def _hex_nut():
    outer = [(0.92 * math.cos(math.radians(a)), 0.92 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    d = "M" + "L".join(f"{num(x)},{num(y)}" for x, y in outer) + "Z"
    return d + "M0.4,0A0.4,0.4 0 1 0 -0.4,0A0.4,0.4 0 1 0 0.4,0Z"


# Paths in the unit box; the even-odd rule cuts the holes (page lines, the nut's bore).
PATHS = {
    "Organic": "M-0.55,0.75C-0.9,0 -0.45,-0.8 0.85,-0.85C0.8,0.35 0.1,0.9 -0.55,0.75Z"
    "M-0.75,0.95L-0.55,0.75L-0.45,0.62L-0.62,0.82Z",
    "Paper": "M-0.62,-0.9L0.3,-0.9L0.68,-0.52L0.68,0.9L-0.62,0.9Z"
    "M-0.4,-0.35L0.42,-0.35L0.42,-0.17L-0.4,-0.17Z"
    "M-0.4,0.05L0.42,0.05L0.42,0.23L-0.4,0.23Z"
    "M-0.4,0.45L0.2,0.45L0.2,0.63L-0.4,0.63Z",
    "Plastic": "M-0.2,-0.95L0.2,-0.95L0.2,-0.7L0.28,-0.62C0.28,-0.45 0.55,-0.35 0.55,-0.05L0.55,0.75"
    "Q0.55,0.95 0.35,0.95L-0.35,0.95Q-0.55,0.95 -0.55,0.75L-0.55,-0.05C-0.55,-0.35 -0.28,-0.45 -0.28,-0.62"
    "L-0.2,-0.7Z",
    "Glass": "M-0.62,-0.92L0.62,-0.92C0.66,-0.2 0.4,0.12 0.12,0.18L0.12,0.68L0.5,0.78L0.5,0.95L-0.5,0.95"
    "L-0.5,0.78L-0.12,0.68L-0.12,0.18C-0.4,0.12 -0.66,-0.2 -0.62,-0.92Z",
    "Metal": _hex_nut(),
    "E_waste": "M0.18,-0.98L-0.62,0.12L-0.06,0.12L-0.26,0.98L0.62,-0.18L0.06,-0.18Z",
    "Toxic": _trefoil(),
}

# A kind added to the game without its colour and symbol here would only fail deep inside the art.
_missing = [k for k in KINDS if k not in COLOUR or k not in PATHS]
if _missing:
    raise ValueError(f"tools/art/symbols.py: no colour or symbol for {', '.join(_missing)}")


def symbol(svg, kind, transform, fill="#ffffff"):
    """The kind's symbol under an SVG transform that maps the unit box into place."""
    svg.raw(f'<path transform="{transform}" d="{PATHS[kind]}" fill="{fill}" fill-rule="evenodd"/>')


def badge(svg, kind, cx, cy, r):
    """The kind's round badge: its colour, an outline and its white symbol."""
    svg.circle(cx, cy, r, COLOUR[kind], width=r * 0.18)
    s = r * 0.62
    symbol(svg, kind, f"translate({num(cx)} {num(cy)}) scale({num(s)})")

