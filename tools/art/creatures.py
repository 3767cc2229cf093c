"""The figures: the three heroes (raccoon, fox, bear) and one recycling monster per trash kind, posed
for each frame of their animations. A pose is a few numbers (stride, bob, breath, eating, hop); the
model turns them into parts, and figure3d draws the parts from any heading."""

import math

from .figure3d import Ball, Decal, Ellipsoid, Flat, disc, eye, mouth, on_sphere, pyramid, render
from .svg import INK, darker, lighter
from .symbols import COLOUR, PATHS


class Pose:
    def __init__(self, stride=0.0, bob=0.0, breath=0.0, eat=0.0, jaw=0.0, blink=False, hop=0.0, arms=0.0,
                 joy=False):
        self.stride, self.bob, self.breath = stride, bob, breath
        self.eat, self.jaw, self.blink = eat, jaw, blink
        self.hop, self.arms, self.joy = hop, arms, joy


def pose(animation, frame, count):
    """The pose of one frame. Looping animations go round a full cycle; the others play once."""
    p = 2 * math.pi * frame / count
    t = frame / max(1, count - 1)
    if animation == "Walk":
        return Pose(stride=math.sin(p), bob=0.03 * abs(math.cos(p)))
    if animation == "Idle":
        return Pose(breath=math.sin(p), blink=count >= 4 and frame == count - 1)
    if animation == "Eat":
        dip = math.sin(math.pi * t)
        return Pose(eat=dip, jaw=abs(math.sin(math.pi * t * 2.5)), arms=0.8 * dip)
    if animation == "Random":
        up = math.sin(math.pi * t)
        return Pose(hop=0.14 * up, arms=1.6 * up, joy=0.25 < t < 0.75, jaw=0.6 * up)
    raise SystemExit(f"make_art: no poses for the animation {animation!r}; add them to tools/art/creatures.py")


def _limbs(parts, q, fur, paw, body_z, width):
    step = 0.1 * q.stride
    for side in (-1, 1):
        y = step * side
        lift = 0.04 * max(0.0, q.stride * side)
        parts.append(Ellipsoid((0.12 * side, y + 0.03, 0.06 + lift + q.hop), (0.085, 0.12, 0.06), paw))
        swing = -30 * q.stride * side - 70 * q.arms
        arm_c = (width * side, 0.02 + 0.05 * q.arms, body_z + 0.06 + 0.05 * q.arms)
        parts.append(Ellipsoid(arm_c, (0.065, 0.065, 0.13), fur, pitch=swing))


def _face_eyes(parts, head, r, q, size, yaw=27, pitch=12, white="#ffffff"):
    for side in (-1, 1):
        at, n = on_sphere(head, r, yaw * side, pitch)
        look = eye(0 if q.blink or q.joy else 1.0, white=white)
        if q.joy:
            look = eye(0)
        parts.append(Decal(at, n, size, look))


def hero(species, q):
    fur, light, dark = {
        "Raccoon": ("#8e96a6", "#e7e9ee", "#3d4152"),
        "Fox": ("#ff8a2b", "#fff3e3", "#5a2f1e"),
        "Bear": ("#a8713f", "#f1cf9c", "#5b3a20"),
    }[species]
    parts = []
    bz = 0.36 + q.bob + q.hop
    bulk = 1.15 if species == "Bear" else 1.0
    body = (0, 0, bz)
    parts.append(Ellipsoid(body, (0.23 * bulk, 0.2 * bulk, 0.27 * (1 + 0.035 * q.breath)), fur))
    at, n = on_sphere(body, 0.2 * bulk, 0, -5)
    parts.append(Decal(at, n, (0.14 * bulk, 0.17), disc(light), bias=0.01))
    _limbs(parts, q, fur, dark if species != "Bear" else fur, bz, 0.24 * bulk)

    head = (0, 0.02 + 0.08 * q.eat, 0.8 + q.bob + q.hop - 0.08 * q.eat + 0.012 * q.breath)
    hr = 0.31 if species != "Bear" else 0.32
    parts.append(Ball(head, hr, fur))
    pitch = -25 * q.eat
    snout_len = {"Raccoon": 0.11, "Fox": 0.17, "Bear": 0.12}[species]
    snout_c = (head[0], head[1] + hr * 0.86, head[2] - 0.08)
    snout = Ellipsoid(snout_c, (0.12, snout_len, 0.09), light if species != "Bear" else "#e2b57a", pitch=pitch)
    parts.append(snout)
    tip = (snout_c[0], snout_c[1] + snout_len * 0.9, snout_c[2] + 0.03)
    parts.append(Ball(tip, 0.045, INK, bias=0.05, shade=False))
    mouth_at = (snout_c[0], snout_c[1] + snout_len * 0.6, snout_c[2] - 0.07)
    parts.append(Decal(mouth_at, (0, 0.6, -0.8), 0.06, mouth(q.jaw), bias=0.06))

    if species == "Raccoon":
        for side in (-1, 1):
            at, n = on_sphere(head, hr, 30 * side, 12)
            parts.append(Decal(at, n, (0.12, 0.075), disc(dark), bias=0.005))
    _face_eyes(parts, head, hr, q, 0.07 if species != "Bear" else 0.06)

    for side in (-1, 1):
        x = 0.19 * side
        if species == "Fox":
            base, y = head[2] + 0.19, head[1] - 0.02
            parts += pyramid((x * 1.35, y - 0.01, base + 0.27),
                             _square(x, y, base, 0.1, 0.05), fur)
            front = Flat([(x - 0.06, y + 0.055, base + 0.02), (x + 0.06, y + 0.055, base + 0.02),
                          (x * 1.3, y + 0.01, base + 0.2)], dark, bias=0.01, outline=False, cull=True)
            parts.append(front)
        elif species == "Bear":
            parts.append(Ball((x * 1.1, head[1] - 0.02, head[2] + 0.24), 0.1, fur))
        else:
            parts.append(Ellipsoid((x * 1.05, head[1] - 0.02, head[2] + 0.24), (0.1, 0.045, 0.11), fur))

    tail = (0, -0.2 * bulk, bz - 0.12)
    swing = 18 * q.stride
    if species == "Raccoon":
        for i in range(4):
            y, z = tail[1] - 0.08 * i, tail[2] + 0.05 * i
            x = math.sin(math.radians(swing)) * 0.08 * i
            parts.append(Ellipsoid((x, y, z), (0.08, 0.07, 0.08), dark if i % 2 else fur))
    elif species == "Fox":
        parts.append(Ellipsoid((0.05 * math.sin(math.radians(swing)), tail[1] - 0.18, tail[2] + 0.06), (0.13, 0.22, 0.12),
                               fur, pitch=25, yaw=swing))
        parts.append(Ball((0.09 * math.sin(math.radians(swing)), tail[1] - 0.36, tail[2] + 0.16), 0.08, light))
    else:
        parts.append(Ball((0, tail[1] - 0.02, tail[2]), 0.07, fur))
    return parts


def _square(x, y, z, half_x, half_y):
    """A spike's base, counter-clockwise seen from above."""
    return [(x - half_x, y - half_y, z), (x + half_x, y - half_y, z), (x + half_x, y + half_y, z),
            (x - half_x, y + half_y, z)]


def _symbol_decal(kind):
    colour = COLOUR[kind]

    def draw(svg, transform):
        svg.raw(f'<circle transform="{transform}" cx="0" cy="0" r="1.15" fill="{lighter(colour, 0.75)}" '
                f'stroke="{INK}" stroke-width="0.18"/>')
        svg.raw(f'<path transform="{transform} scale(0.72)" d="{PATHS[kind]}" fill="{darker(colour, 0.35)}" '
                f'fill-rule="evenodd"/>')
    return draw


MONSTER_BODY = {
    "Organic": (0.34, 0.3, 0.34),
    "Paper": (0.38, 0.27, 0.31),
    "Plastic": (0.27, 0.26, 0.4),
    "Glass": (0.3, 0.29, 0.36),
    "Metal": (0.37, 0.33, 0.29),
    "E_waste": (0.32, 0.3, 0.34),
    "Toxic": (0.35, 0.33, 0.33),
}


def _crown(kind, parts, top, colour):
    """What grows on a monster's head: the silhouette that names its kind."""
    x, y, z = top
    if kind == "Organic":
        parts.append(Ellipsoid((x, y, z + 0.05), (0.03, 0.03, 0.07), "#7a4a22"))
        parts.append(Flat([(x, y, z + 0.1), (x + 0.24, y + 0.04, z + 0.2), (x + 0.1, y, z + 0.02)], "#7fdc4e"))
        parts.append(Flat([(x, y, z + 0.1), (x - 0.2, y - 0.04, z + 0.24), (x - 0.1, y, z + 0.04)], "#6ccb3e"))
    elif kind == "Paper":
        for side in (-1, 1):
            bx = 0.2 * side
            parts += pyramid((bx + 0.1 * side, y, z + 0.2), _square(bx, y, z - 0.05, 0.09, 0.03), "#ffffff")
    elif kind == "Plastic":
        parts.append(Ellipsoid((x, y, z + 0.02), (0.13, 0.13, 0.06), lighter(colour, 0.4)))
        parts.append(Ellipsoid((x, y, z + 0.1), (0.11, 0.11, 0.06), "#2f7fe0"))
    elif kind == "Glass":
        for dx, dy, h in ((-0.14, 0.02, 0.2), (0.0, -0.02, 0.3), (0.14, 0.02, 0.18)):
            parts += pyramid((x + dx * 1.2, y + dy, z + h), _square(x + dx, y + dy, z - 0.05, 0.06, 0.06), "#b8f6f8")
    elif kind == "Metal":
        parts.append(Ellipsoid((x, y, z + 0.08), (0.02, 0.02, 0.1), "#5c6675"))
        parts.append(Ball((x, y, z + 0.2), 0.06, "#ffcc33"))
    elif kind == "E_waste":
        for side in (-1, 1):
            parts.append(Ellipsoid((x + 0.1 * side, y, z + 0.1), (0.018, 0.018, 0.12), "#5c6675", yaw=0))
            parts.append(Ball((x + 0.12 * side, y, z + 0.24), 0.055, "#ffe23d"))
    elif kind == "Toxic":
        for i in range(3):
            yy = y + 0.12 - 0.14 * i
            parts += pyramid((x, yy - 0.03, z + 0.16 - 0.03 * i), _square(x, yy, z - 0.06 - 0.02 * i, 0.05, 0.06),
                             "#ffd23d")


def monster(kind, q):
    colour = COLOUR[kind]
    ax, ay, az = MONSTER_BODY[kind]
    squash = 1 - 0.08 * q.eat + 0.03 * q.breath
    parts = []
    bz = az + 0.04 + q.bob + q.hop
    body = (0, 0, bz)
    parts.append(Ellipsoid(body, (ax * (1 + 0.04 * q.eat), ay, az * squash), colour))
    r = (ax + ay) / 2
    top = (0, 0, bz + az * squash)
    _crown(kind, parts, top, colour)

    for side in (-1, 1):
        at, n = on_sphere(body, r, 24 * side, 38)
        at = (at[0], at[1], body[2] + (at[2] - body[2]) * az / r * squash)
        parts.append(Decal(at, n, 0.095, eye(0 if q.blink or q.joy else 1.0)))
    at, n = on_sphere(body, ay, 0, 16)
    parts.append(Decal(at, n, (0.12, 0.085), mouth(q.jaw, teeth=True)))
    # Low on the belly but still turned to the camera, which looks down at the figure.
    at, n = on_sphere(body, ay, 0, -14)
    at = (at[0], at[1], body[2] + (at[2] - body[2]) * az / ay * squash)
    parts.append(Decal(at, n, 0.1, _symbol_decal(kind), bias=0.01))

    if kind == "Metal":
        for side in (-1, 1):
            parts.append(Ellipsoid((ax * side, 0, bz + 0.05), (0.04, 0.09, 0.09), "#c9d1dc"))
    if kind == "E_waste":
        parts.append(Ellipsoid((0, -ay - 0.08, bz - 0.18), (0.02, 0.12, 0.02), INK, pitch=0))
        parts.append(Ellipsoid((0, -ay - 0.2, bz - 0.18), (0.06, 0.04, 0.05), "#c9d1dc"))
    step = 0.08 * q.stride
    for side in (-1, 1):
        lift = 0.04 * max(0.0, q.stride * side)
        parts.append(Ellipsoid((0.15 * side, step * side + 0.05, 0.05 + lift + q.hop), (0.09, 0.11, 0.055),
                               darker(colour, 0.2)))
        swing = -30 * q.stride * side - 60 * q.arms
        parts.append(Ellipsoid((ax * 0.95 * side, 0.05, bz - 0.04 + 0.08 * q.arms), (0.06, 0.06, 0.11), colour,
                               pitch=swing))
    return parts


def frame_svg(figure, animation, direction_degrees, frame, count, size=128):
    q = pose(animation, frame, count)
    if figure.startswith("Monster_"):
        return render(monster(figure[len("Monster_"):], q), direction_degrees, size=size, scale=92, origin_z=0.5)
    return render(hero(figure, q), direction_degrees, size=size, scale=84, origin_z=0.62)


def portrait(figure, size=128):
    """The figure facing the viewer at rest: for pictures that show it outside the arena."""
    return frame_svg(figure, "Idle", 180, 0, 4, size)
