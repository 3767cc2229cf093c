"""A small SVG writer for pictures that nanosvg (SDL2_image) renders: shapes, paths, transforms and
linear or radial gradients with plain attributes. No text, filters, CSS, masks or clip paths."""

import math

# One outline colour and weight (in pixels of a 128-pixel picture) for everything, so the pictures
# read as one set.
INK = "#2d2942"
LINE = 4.0


def num(v):
    """Short decimal form: two places at most, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{num(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def mix(a, b, t):
    """Blend two #rrggbb colours: t = 0 gives a, 1 gives b."""
    ca = [int(a[i : i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighter(c, t=0.45):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    return mix(c, "#000000", t)


class Svg:
    def __init__(self, width, height, px_width=None, px_height=None):
        self.w, self.h = width, height
        self.px_w = px_width or width
        self.px_h = px_height or height
        self.defs = []
        self.body = []
        self.ids = {}

    # Gradients are shared by their stops, so a picture that shades many parts alike stays small.
    def _gradient(self, kind, geometry, stops):
        key = (kind, geometry, tuple(stops))
        if key in self.ids:
            return f"url(#{self.ids[key]})"
        gid = f"g{len(self.ids)}"
        self.ids[key] = gid
        s = "".join(
            f'<stop offset="{num(o)}" stop-color="{c}"' + (f' stop-opacity="{num(a)}"' if a < 1 else "") + "/>"
            for o, c, a in ((st + (1,))[:3] for st in stops)
        )
        self.defs.append(f'<{kind} id="{gid}" {geometry}>{s}</{kind}>')
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        return self._gradient("linearGradient", f'x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"', stops)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        return self._gradient("radialGradient", f'cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"', stops)

    def shade(self, colour):
        """The ball shading used for every rounded body: a light spot high on the left."""
        return self.radial([(0, lighter(colour, 0.55)), (0.5, lighter(colour, 0.12)), (0.85, colour), (1, darker(colour, 0.15))],
                           0.4, 0.35, 0.75)

    def add(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(kw)}/>")

    def raw(self, text):
        self.body.append(text)

    def group(self, transform):
        self.body.append(f'<g transform="{transform}">')

    def end(self):
        self.body.append("</g>")

    # Shapes with the house outline unless told otherwise.
    def circle(self, cx, cy, r, fill, stroke=INK, width=LINE, **kw):
        self.add("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=width if stroke else None, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, width=LINE, rotate=0, **kw):
        t = f"rotate({num(rotate)} {num(cx)} {num(cy)})" if rotate else None
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke,
                 stroke_width=width if stroke else None, transform=t, **kw)

    def rect(self, x, y, w, h, fill, r=0, stroke=INK, width=LINE, **kw):
        self.add("rect", x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, fill=fill, stroke=stroke,
                 stroke_width=width if stroke else None, **kw)

    def poly(self, points, fill, stroke=INK, width=LINE, **kw):
        self.add("polygon", points=pts(points), fill=fill, stroke=stroke, stroke_width=width if stroke else None,
                 stroke_linejoin="round", **kw)

    def path(self, d, fill, stroke=INK, width=LINE, **kw):
        self.add("path", d=d, fill=fill, stroke=stroke, stroke_width=width if stroke else None,
                 stroke_linejoin="round", stroke_linecap="round", **kw)

    def line(self, x1, y1, x2, y2, stroke=INK, width=LINE, **kw):
        kw.setdefault("stroke_linecap", "round")
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, **kw)

    def polyline(self, points, stroke=INK, width=LINE, **kw):
        self.add("polyline", points=pts(points), fill="none", stroke=stroke, stroke_width=width,
                 stroke_linecap="round", stroke_linejoin="round", **kw)

    def shine(self, x, y, w, h, rotate=-30, opacity=0.7):
        """A white gloss streak, the cue for anything hard and shiny."""
        self.ellipse(x, y, w, h, "#ffffff", stroke=None, rotate=rotate, opacity=opacity)

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.px_w)}" height="{num(self.px_h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    out = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_poly_path(points, radius):
    """A closed path through `points` with each corner rounded, for soft cartoon silhouettes."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dy) or 1
            dist = min(dist, length / 2)
            return (a[0] + dx / length * dist, a[1] + dy / length * dist)
        a = towards(p1, p0, radius)
        b = towards(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])},{num(a[1])}")
        d.append(f"Q{num(p1[0])},{num(p1[1])} {num(b[0])},{num(b[1])}")
    return "".join(d) + "Z"
