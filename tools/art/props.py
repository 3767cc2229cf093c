"""The small moving things of the map: the river's glints, a mill wheel, flags and gulls. Each animated
one is a few frames that an interface animation flips through; the wheel is one picture that turns."""

import math

from .svg import Svg, darker

FRAMES = 3


def _water(frame):
    def make():
        s = Svg(128, 128)
        for k in range(3):
            phase = (frame + k) % FRAMES
            x, y = 24 + k * 36, 40 + (k % 2) * 40
            w = 14 + phase * 6
            s.path(f"M{x - w},{y}Q{x},{y - 10} {x + w},{y}", "none", stroke="#ffffff", width=6,
                   opacity=0.9 - phase * 0.25)
        return s.text()
    return make


def _wheel():
    s = Svg(128, 128)
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 64 + 54 * math.cos(a), 64 + 54 * math.sin(a)
        s.line(64, 64, x, y, stroke="#6b4424", width=8)
        s.rect(x - 9, y - 9, 18, 18, "#b98a56", r=3, width=4, transform=f"rotate({i * 45} {x:.1f} {y:.1f})")
    s.circle(64, 64, 46, "none", stroke="#8a5a32", width=8)
    s.circle(64, 64, 12, "#c98e56", width=4)
    return s.text()


def _flag(frame):
    def make():
        s = Svg(128, 128)
        s.line(30, 12, 30, 120, stroke="#6b4424", width=7)
        s.circle(30, 12, 6, "#ffc21a", width=3)
        wave = (frame - 1) * 8
        s.path(f"M33,16C60,{8 + wave} 80,{30 - wave} 110,{20 + wave}L110,{62 + wave}"
               f"C80,{72 - wave} 60,{50 + wave} 33,{58}Z", "#e84a5f", width=4)
        s.path(f"M33,34C60,{26 + wave} 80,{48 - wave} 110,{38 + wave}", "none", stroke="#ffffff", width=6,
               opacity=0.8)
        return s.text()
    return make


def _bird(frame):
    def make():
        s = Svg(128, 128)
        lift = (1 - frame) * 22
        s.path(f"M14,{60 - lift}Q38,{44 - lift} 64,64Q90,{44 - lift} 114,{60 - lift}", "none", stroke="#2d2942",
               width=12)
        s.path(f"M14,{60 - lift}Q38,{44 - lift} 64,64Q90,{44 - lift} 114,{60 - lift}", "none", stroke="#ffffff",
               width=6)
        s.circle(64, 66, 7, darker("#ffffff", 0.1), width=3)
        return s.text()
    return make


def names():
    out = {"ui_prop_wheel": _wheel}
    for f in range(FRAMES):
        out[f"ui_prop_water_{f}"] = _water(f)
        out[f"ui_prop_flag_{f}"] = _flag(f)
        out[f"ui_prop_bird_{f}"] = _bird(f)
    return out
