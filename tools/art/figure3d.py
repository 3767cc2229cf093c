"""Figures built from ellipsoids, flat shapes and surface decals in 3D, turned to a heading and drawn
from a camera above and in front, painter's order. Every view direction of a figure comes out of one
model, so the eight directions always agree with each other.

Frame of a figure: x to its right, y forward, z up. World: x right on the screen, y up the screen
(away from the viewer), z up. A heading is degrees clockwise from up the screen, as the game's."""

import math

from .svg import INK, LINE, Svg, mix, num

ELEVATION = math.radians(50)  # the camera looks down at this angle
_SIN_E, _COS_E = math.sin(ELEVATION), math.cos(ELEVATION)
TO_CAMERA = (0.0, -_COS_E, _SIN_E)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def _scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    length = math.sqrt(_dot(a, a)) or 1
    return _scale(a, 1 / length)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def rot_x(v, degrees):
    """Pitch about the figure's x axis: positive tips the front (+y) down."""
    a = math.radians(-degrees)
    c, s = math.cos(a), math.sin(a)
    return (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)


def rot_z(v, degrees):
    """Yaw about the up axis: positive turns clockwise seen from above, as headings do."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c + v[1] * s, -v[0] * s + v[1] * c, v[2])


def rot_y(v, degrees):
    """Roll about the figure's forward axis: positive lifts its left side."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c)


class View:
    def __init__(self, heading, scale, centre, origin_z):
        self.heading = heading
        self.k = scale
        self.cx, self.cy = centre
        self.oz = origin_z

    def world(self, p):
        return rot_z(p, self.heading)

    def screen(self, p):
        w = self.world(p)
        return (self.cx + w[0] * self.k, self.cy - (w[1] * _SIN_E + (w[2] - self.oz) * _COS_E) * self.k)

    def screen_vec(self, v):
        w = self.world(v)
        return (w[0] * self.k, -(w[1] * _SIN_E + w[2] * _COS_E) * self.k)

    def depth(self, p):
        w = self.world(p)
        return w[1] * _COS_E - w[2] * _SIN_E

    def facing(self, normal):
        return _dot(self.world(normal), TO_CAMERA)


class Part:
    bias = 0.0  # nudges the painter's order of parts that would tie

    def key(self, view):
        return view.depth(self.anchor) - self.bias


class Ellipsoid(Part):
    """Semi-axes along the figure's axes, pitched by `pitch` degrees (see rot_x) then yawed by `yaw`."""

    def __init__(self, centre, axes, colour, pitch=0, yaw=0, outline=True, bias=0.0, shade=True, width=LINE):
        self.anchor = centre
        self.axes, self.colour = axes, colour
        self.pitch, self.yaw = pitch, yaw
        self.outline, self.bias, self.shaded, self.width = outline, bias, shade, width

    def draw(self, svg, view):
        # The outline of an ellipsoid seen along a direction is an ellipse: project its shape matrix.
        cols = []
        for i, a in enumerate(self.axes):
            e = [0.0, 0.0, 0.0]
            e[i] = a
            v = rot_z(rot_x(tuple(e), self.pitch), self.yaw)
            cols.append(view.screen_vec(v))
        sxx = sum(c[0] * c[0] for c in cols)
        syy = sum(c[1] * c[1] for c in cols)
        sxy = sum(c[0] * c[1] for c in cols)
        tr, det = sxx + syy, sxx * syy - sxy * sxy
        disc = math.sqrt(max(0.0, tr * tr / 4 - det))
        l1, l2 = tr / 2 + disc, max(1e-9, tr / 2 - disc)
        angle = math.degrees(math.atan2(l1 - sxx, sxy)) if abs(sxy) > 1e-9 else (0 if sxx >= syy else 90)
        x, y = view.screen(self.anchor)
        fill = svg.shade(self.colour) if self.shaded else self.colour
        svg.ellipse(x, y, math.sqrt(l1), math.sqrt(l2), fill, stroke=INK if self.outline else None,
                    width=self.width, rotate=angle)


def Ball(centre, r, colour, **kw):
    return Ellipsoid(centre, (r, r, r), colour, **kw)


class Flat(Part):
    """A flat polygon in the figure's frame (an ear, a leaf, a spike). `back` colours its far side."""

    def __init__(self, points, colour, back=None, bias=0.0, outline=True, cull=False, width=LINE):
        self.points, self.colour, self.back, self.cull = points, colour, back or colour, cull
        self.width = width
        n = len(points)
        self.anchor = tuple(sum(p[i] for p in points) / n for i in range(3))
        self.normal = _norm(_cross(_sub(points[1], points[0]), _sub(points[2], points[0])))
        self.bias, self.outline = bias, outline

    def draw(self, svg, view):
        facing = view.facing(self.normal)
        if self.cull and facing < 0:
            return
        colour = self.colour if facing >= 0 else self.back
        svg.poly([view.screen(p) for p in self.points], colour, stroke=INK if self.outline else None,
                 width=self.width)


class Decal(Part):
    """A flat mark lying on a surface at `at` with outward `normal`: eyes, a mouth, a belly symbol.
    `draw_unit(svg, transform)` paints it in the unit box; it shows only while it faces the camera."""

    def __init__(self, at, normal, size, draw_unit, up=(0, 0, 1), bias=0.02, min_facing=0.3):
        self.anchor, self.normal = at, _norm(normal)
        self.size, self.draw_unit, self.bias, self.min_facing = size, draw_unit, bias, min_facing
        right = _cross(_norm(up), self.normal)
        if _dot(right, right) < 1e-6:
            right = (1, 0, 0)
        self.right = _norm(right)
        self.up = _cross(self.normal, self.right)

    def draw(self, svg, view):
        if view.facing(self.normal) < self.min_facing:
            return
        sx, sy = self.size if isinstance(self.size, tuple) else (self.size, self.size)
        a = view.screen_vec(_scale(self.right, sx))
        b = view.screen_vec(_scale(self.up, -sy))  # unit y points down
        x, y = view.screen(self.anchor)
        self.draw_unit(svg, f"matrix({num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])} {num(x)} {num(y)})")


def pyramid(apex, base, colour, shade_by=0.12, bias=0.0):
    """A solid spike: an apex over a base polygon (counter-clockwise seen from above). Faces turned away
    are culled, so the shape reads as solid from every heading."""
    parts = []
    n = len(base)
    for i in range(n):
        a, b = base[i], base[(i + 1) % n]
        side = Flat([a, b, apex], colour, bias=bias, cull=True, width=LINE * 0.6)
        # Faces lit from the upper left look lighter: the same cue as the shading of the balls.
        light = _dot(side.normal, _norm((-0.5, -0.3, 0.8)))
        side.colour = mix(colour, "#ffffff", max(0.0, light) * shade_by * 2) if light > 0 else mix(colour, "#000000", -light * shade_by)
        parts.append(side)
    return parts


def disc(colour, stroke=None):
    def draw(svg, transform):
        extra = f' stroke="{stroke}" stroke-width="0.25"' if stroke else ""
        svg.raw(f'<circle transform="{transform}" cx="0" cy="0" r="1" fill="{colour}"{extra}/>')
    return draw


def eye(open_amount=1.0, pupil=(0.0, 0.15), white="#ffffff"):
    """A cartoon eye; closed it is a lid line."""
    def draw(svg, transform):
        if open_amount <= 0.15:
            svg.raw(f'<path transform="{transform}" d="M-0.9,0.1Q0,0.6 0.9,0.1" fill="none" stroke="{INK}" '
                    f'stroke-width="0.35" stroke-linecap="round"/>')
            return
        h = open_amount
        svg.raw(f'<ellipse transform="{transform}" cx="0" cy="0" rx="1" ry="{num(h)}" fill="{white}" '
                f'stroke="{INK}" stroke-width="0.22"/>')
        svg.raw(f'<circle transform="{transform}" cx="{num(pupil[0])}" cy="{num(pupil[1] * h)}" '
                f'r="{num(0.55 * min(1, h + 0.2))}" fill="{INK}"/>')
        svg.raw(f'<circle transform="{transform}" cx="{num(pupil[0] - 0.2)}" cy="{num(pupil[1] * h - 0.25)}" '
                f'r="0.2" fill="#ffffff"/>')
    return draw


def mouth(open_amount, colour="#a3263a", teeth=False):
    def draw(svg, transform):
        if open_amount <= 0.1:
            svg.raw(f'<path transform="{transform}" d="M-0.8,-0.2Q0,0.6 0.8,-0.2" fill="none" stroke="{INK}" '
                    f'stroke-width="0.3" stroke-linecap="round"/>')
            return
        svg.raw(f'<ellipse transform="{transform}" cx="0" cy="0" rx="0.85" ry="{num(0.2 + 0.7 * open_amount)}" '
                f'fill="{colour}" stroke="{INK}" stroke-width="0.25"/>')
        if teeth:
            svg.raw(f'<path transform="{transform}" d="M-0.5,{num(-0.05 - 0.6 * open_amount)}L-0.3,'
                    f'{num(0.2 - 0.6 * open_amount)}L-0.1,{num(-0.05 - 0.6 * open_amount)}Z'
                    f'M0.1,{num(-0.05 - 0.6 * open_amount)}L0.3,{num(0.2 - 0.6 * open_amount)}L0.5,'
                    f'{num(-0.05 - 0.6 * open_amount)}Z" fill="#ffffff"/>')
    return draw


def on_sphere(centre, r, yaw, pitch, lift=0.0):
    """A point and normal on a sphere: `yaw` degrees round from the front, `pitch` degrees up."""
    n = rot_z(rot_x((0, 1, 0), -pitch), yaw)
    return _add(centre, _scale(n, r + lift)), n


def render(parts, heading, size=128, scale=70, origin_z=0.5, shadow=(0.32, 0.26), into=None):
    """One picture of the figure seen at `heading`. The point (0, 0, origin_z) lands in the middle.
    With `into`, the figure is drawn into that picture instead and nothing is returned."""
    svg = into or Svg(size, size)
    view = View(heading, scale * size / 128, (size / 2, size / 2), origin_z)
    if shadow:
        x, y = view.screen((0, 0, 0))
        svg.ellipse(x, y, shadow[0] * view.k, shadow[1] * view.k * _SIN_E, "#000000", stroke=None, opacity=0.2)
    for part in sorted(parts, key=lambda p: -p.key(view)):
        part.draw(svg, view)
    return None if into else svg.text()
