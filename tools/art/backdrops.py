"""The menu screens' backdrops: square scenes drawn to be cropped. A screen covers itself with one, so a
portrait phone sees its middle columns and a landscape one its middle rows; whatever matters lies in
the middle 56 % each way."""

import math
import random

from .arena import HERO_SEGMENT_COLOUR
from .svg import Svg, darker, lighter, star_points
from .symbols import COLOUR

SIDE = 1024


def _cloud(s, x, y, k):
    for dx, dy, r in ((0, 0, 46), (50, -18, 56), (104, 0, 44), (52, 14, 50)):
        s.circle(x + dx * k, y + dy * k, r * k, "#ffffff", stroke=None, opacity=0.9)


def _eyes(s, x, y, r, look=(1, 0)):
    for side in (-1, 1):
        ex, ey = x + side * r * 0.42, y - r * 0.2
        s.circle(ex, ey, r * 0.28, "#ffffff", width=3)
        s.circle(ex + look[0] * r * 0.1, ey + look[1] * r * 0.1, r * 0.13, "#2d2942", stroke=None)


def _snake(s, x0, y0, links, colour):
    # The body trails behind the head along a gentle wave, smallest at the tail.
    points = [(x0 - i * 34, y0 + 26 * math.sin(i * 0.7)) for i in range(links)]
    for i, (x, y) in reversed(list(enumerate(points[1:], 1))):
        r = 30 - i * 0.9
        s.ellipse(x, y + r * 0.7, r, r * 0.35, "#000000", stroke=None, opacity=0.18)
        s.circle(x, y, r, s.shade(colour), width=5)
    x, y = points[0]
    s.ellipse(x, y + 30, 40, 12, "#000000", stroke=None, opacity=0.2)
    s.circle(x, y, 42, s.shade(colour), width=6)
    _eyes(s, x + 6, y, 40)
    s.path(f"M{x + 4},{y + 16}Q{x + 16},{y + 26} {x + 28},{y + 14}", "none", width=5)


def _monster(s, x, y, r, kind):
    colour = COLOUR[kind]
    s.ellipse(x, y + r * 0.85, r * 0.9, r * 0.25, "#000000", stroke=None, opacity=0.2)
    for side in (-1, 1):
        s.circle(x + side * r * 0.62, y - r * 0.7, r * 0.3, s.shade(darker(colour, 0.1)), width=5)
    s.circle(x, y, r, s.shade(colour), width=6)
    _eyes(s, x, y, r, (-1, 0.3))
    s.path(f"M{x - r * 0.3},{y + r * 0.35}Q{x},{y + r * 0.6} {x + r * 0.3},{y + r * 0.35}", "#8a2b3a", width=4)


def _bottle(s, x, y, colour, tilt):
    s.group(f"rotate({tilt} {x} {y})")
    s.rect(x - 14, y - 40, 28, 62, colour, r=10, width=4, opacity=0.95)
    s.rect(x - 7, y - 56, 14, 18, colour, r=3, width=4)
    s.rect(x - 8, y - 62, 16, 8, "#e84a5f", r=2, width=3)
    s.shine(x - 5, y - 16, 3, 14, rotate=0, opacity=0.6)
    s.end()


def _can(s, x, y, tilt):
    s.group(f"rotate({tilt} {x} {y})")
    s.rect(x - 16, y - 26, 32, 50, s.linear([(0, "#d7dde5"), (0.5, "#9aa7b6"), (1, "#c9d1dc")], 0, 0, 1, 0),
           r=5, width=4)
    s.rect(x - 16, y - 10, 32, 16, "#e84a5f", stroke=None)
    s.end()


def _core(s, x, y):
    s.path(f"M{x - 12},{y - 22}Q{x - 2},{y} {x - 12},{y + 22}L{x + 12},{y + 22}Q{x + 2},{y} {x + 12},{y - 22}Z",
           "#fff3d6", width=4)
    s.ellipse(x, y - 24, 16, 7, "#e84a5f", width=4)
    s.ellipse(x, y + 24, 16, 7, "#e84a5f", width=4)
    s.line(x, y - 31, x + 4, y - 42, width=4)


def _paper(s, x, y, tilt):
    s.group(f"rotate({tilt} {x} {y})")
    s.rect(x - 24, y - 18, 48, 36, "#f4f6fb", r=3, width=4)
    for k in range(3):
        s.line(x - 16, y - 8 + k * 9, x + 14, y - 8 + k * 9, stroke="#9fb3d9", width=3)
    s.end()


def _palm(s, x, y, k):
    s.path(f"M{x},{y}Q{x + 30 * k},{y - 160} {x + 10 * k},{y - 300}", "none", stroke="#8a5a32", width=26)
    s.path(f"M{x},{y}Q{x + 30 * k},{y - 160} {x + 10 * k},{y - 300}", "none", stroke="#b98a56", width=14)
    for a in (-160, -120, -70, -20, 20):
        r = math.radians(a)
        tx, ty = x + 10 * k + 150 * math.cos(r), y - 300 + 90 * math.sin(r) + 40
        s.path(f"M{x + 10 * k},{y - 300}Q{(x + 10 * k + tx) / 2},{y - 360} {tx},{ty}", "none", stroke="#2f7d32",
               width=30)
        s.path(f"M{x + 10 * k},{y - 300}Q{(x + 10 * k + tx) / 2},{y - 360} {tx},{ty}", "none", stroke="#58c144",
               width=16)


def start_svg():
    """A shore at the water's edge: the hero snake and three monsters among the trash the tide left."""
    s = Svg(SIDE, SIDE)
    s.rect(0, 0, SIDE, 310, s.linear([(0, "#6cc6f0"), (1, "#c9efff")]), stroke=None)
    s.circle(770, 150, 70, "#fff2a8", stroke=None, opacity=0.9)
    _cloud(s, 120, 110, 1.0)
    _cloud(s, 560, 220, 0.7)
    s.rect(0, 300, SIDE, 220, s.linear([(0, "#2fa6d6"), (1, "#1c7fb0")]), stroke=None)
    rng = random.Random("start")
    for _ in range(26):
        x, y = rng.uniform(0, SIDE), rng.uniform(320, 470)
        s.path(f"M{x - 22},{y}Q{x},{y - 10} {x + 22},{y}", "none", stroke="#ffffff", width=4, opacity=0.55)
    s.path("M0,470C200,440 330,510 520,480C720,450 860,510 1024,475L1024,1024L0,1024Z", "#e8c474", stroke=None)
    s.path("M0,500C200,470 330,540 520,510C720,480 860,540 1024,505L1024,1024L0,1024Z",
           s.linear([(0, "#f6dc9b"), (1, "#f1cf85")]), stroke=None)
    for _ in range(40):
        x, y = rng.uniform(0, SIDE), rng.uniform(540, 1010)
        s.circle(x, y, rng.uniform(3, 6), "#d9b46a", stroke=None, opacity=0.7)
    # Between the title and the play control on every screen shape: the band from 430 to 690.
    _palm(s, 110, 760, 1)
    _palm(s, 940, 730, -1)
    _bottle(s, 290, 560, lighter(COLOUR["Plastic"], 0.2), -30)
    _can(s, 760, 560, 20)
    _core(s, 430, 680)
    _paper(s, 660, 540, -12)
    _bottle(s, 380, 880, lighter(COLOUR["Glass"], 0.1), 60)
    _paper(s, 700, 900, 18)
    _monster(s, 300, 640, 44, "Paper")
    _monster(s, 740, 650, 48, "Plastic")
    _monster(s, 520, 560, 36, "Glass")
    _snake(s, 640, 640, 9, HERO_SEGMENT_COLOUR)
    return s.text()


def _rays(s, colour):
    for i in range(9):
        a0, a1 = math.radians(i * 40), math.radians(i * 40 + 18)
        s.poly([(512, 512), (512 + 900 * math.cos(a0), 512 + 900 * math.sin(a0)),
                (512 + 900 * math.cos(a1), 512 + 900 * math.sin(a1))], colour, stroke=None, opacity=0.07)


def plant_svg():
    """The recycling plant's yard: its halls and chimney against the evening, bins in the kinds' colours."""
    s = Svg(SIDE, SIDE)
    s.rect(0, 0, SIDE, SIDE, s.linear([(0, "#1f6b5a"), (1, "#12453b")]), stroke=None)
    _rays(s, "#ffffff")
    for x, w, h in ((60, 220, 260), (300, 180, 340), (500, 260, 220), (780, 200, 300)):
        s.rect(x, 860 - h, w, h + 200, "#174c41", stroke="#0e3a31", width=6)
        for wx in range(x + 24, x + w - 30, 48):
            s.rect(wx, 880 - h, 26, 34, "#ffd88a", stroke=None, opacity=0.5)
    s.rect(700, 380, 44, 300, "#174c41", stroke="#0e3a31", width=6)
    for k, kind in enumerate(COLOUR):
        x = 150 + k * 112
        s.rect(x - 36, 900, 72, 90, s.shade(COLOUR[kind]), r=8, width=5, opacity=0.85)
        s.rect(x - 42, 890, 84, 18, darker(COLOUR[kind], 0.2), r=6, width=4, opacity=0.85)
    return s.text()


def achievements_svg():
    """A night sky of stars over a podium: where the trophies stand."""
    s = Svg(SIDE, SIDE)
    s.rect(0, 0, SIDE, SIDE, s.linear([(0, "#152a52"), (1, "#22407a")]), stroke=None)
    rng = random.Random("achievements")
    for _ in range(70):
        x, y, r = rng.uniform(0, SIDE), rng.uniform(0, SIDE), rng.uniform(4, 12)
        s.poly(star_points(x, y, r, r * 0.45), "#fff3a0", stroke=None, opacity=rng.uniform(0.25, 0.7))
    for _ in range(30):
        x, y = rng.uniform(0, SIDE), rng.uniform(0, SIDE)
        s.rect(x, y, 10, 18, rng.choice(list(COLOUR.values())), r=3, stroke=None, opacity=0.35,
               transform=f"rotate({rng.uniform(0, 180):.0f} {x:.0f} {y:.0f})")
    return s.text()


def settings_svg():
    """Under the waves: light from above, bubbles rising, weed along the floor."""
    s = Svg(SIDE, SIDE)
    s.rect(0, 0, SIDE, SIDE, s.linear([(0, "#2a8fb5"), (1, "#0f4a66")]), stroke=None)
    for i in range(6):
        x = 80 + i * 170
        s.poly([(x, 0), (x + 70, 0), (x + 200, SIDE), (x + 60, SIDE)], "#ffffff", stroke=None, opacity=0.05)
    rng = random.Random("settings")
    for _ in range(40):
        x, y, r = rng.uniform(0, SIDE), rng.uniform(0, SIDE), rng.uniform(6, 20)
        s.circle(x, y, r, "none", stroke="#d8f3ff", width=3, opacity=0.35)
    for i in range(14):
        x = 30 + i * 74
        s.path(f"M{x},{SIDE}Q{x - 30},{SIDE - 80} {x + 10},{SIDE - 150}", "none", stroke="#2f7d52", width=16,
               opacity=0.7)
    return s.text()


BACKDROPS = {"ui_backdrop_start": start_svg, "ui_backdrop_plant": plant_svg,
             "ui_backdrop_achievements": achievements_svg, "ui_backdrop_settings": settings_svg}
