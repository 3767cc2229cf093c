#!/usr/bin/env python3
"""Writes every picture the game shows as an SVG file under assets/sprites/, one file per sprite name:
sprites/<name>.svg. The names come from the content data (trash sprites, every frame of every
animation set, level grounds and obstacles at their sizes, the walls along their edges, level icons, unlock item pictures) and from
the fixed interface set. Files no longer named are removed, so the folder holds exactly the output.

Run it after changing the content data or the drawings: python3 tools/make_art.py"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import arena, bonus, creatures, edges, icons, ui  # noqa: E402
from art.symbols import KINDS  # noqa: E402
from art.trash import trash_sprite  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "content", "data")
OUT = os.path.join(ROOT, "assets", "sprites")
DIRECTIONS = ["Back", "RightBack", "Right", "RightFront", "Front", "LeftFront", "Left", "LeftBack"]


def load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f)


def format_name(pattern, *args):
    """The game's composite format: "{i}" is argument i, "{i:00}" pads an integer to two digits."""
    def field(m):
        value = args[int(m.group(1))]
        width = len(m.group(2) or "")
        return f"{value:0{width}d}" if width and isinstance(value, int) else str(value)
    return re.sub(r"\{(\d)(?::(0+))?\}", field, pattern)


def pictures():
    out = {}
    for record in load("trash_sprites.json"):
        out[record["name"]] = lambda r=record: trash_sprite(r["name"], KINDS[r["kind"]])
    for animation_set in load("animation_sets.json"):
        set_name = animation_set["name"]
        for a in animation_set["animations"]:
            for d, direction in enumerate(DIRECTIONS):
                for frame in range(a["frameCount"]):
                    name = format_name(animation_set["pattern"], set_name, a["name"], direction, frame)
                    out[name] = lambda s=set_name, a=a, d=d, f=frame: creatures.frame_svg(
                        s, a["name"], d * 45, f, a["frameCount"])
    out["hero_segment"] = lambda: arena.segment_svg(arena.HERO_SEGMENT_COLOUR)
    out["obstacle_shadow"] = edges.obstacle_shadow_svg
    for kind in KINDS:
        out[f"monster_{kind}"] = lambda k=kind: icons.monster_portrait(k)
        out[f"monster_{kind}_segment"] = lambda k=kind: arena.monster_segment_svg(k)
    for level in load("levels.json"):
        out[level["Icon"]] = lambda n=level["Icon"]: icons.icon_svg(n)
        if level.get("kind") == "bonus":
            backdrop = "bonus_" + level["name"].lower()
            out[backdrop] = lambda n=backdrop: bonus.backdrop_svg(n)
        layout = level.get("layout")
        if not layout:
            continue
        c, r = layout["columns"], layout["rows"]
        out[f"{layout['background']}@{c}x{r}"] = lambda b=layout["background"], c=c, r=r: arena.ground_svg(b, c, r)
        look = layout.get("edge", "kerb")
        out[f"edge_{look}"] = lambda k=look: edges.edge_svg(k)
        out[f"edge_{look}_side"] = lambda k=look: edges.edge_svg(k, side=True)
        for o in layout.get("obstacles", []):
            sprite, oc, orows = o.get("sprite", "rock"), o.get("columns", 1), o.get("rows", 1)
            out[f"{sprite}@{oc}x{orows}"] = lambda s=sprite, c=oc, r=orows: arena.obstacle_svg(s, c, r)
    for item in load("unlock_items.json"):
        out[item["RecycleIcon"]] = lambda n=item["RecycleIcon"]: icons.icon_svg(n)
    for name in bonus.names():
        out[name] = lambda n=name: bonus.picture(n)
    for name in ui.names():
        out[name] = lambda n=name: ui.ui_svg(n)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = pictures()
    written = 0
    for name, make in sorted(wanted.items()):
        path = os.path.join(OUT, name + ".svg")
        text = make()
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            written += 1
    stale = [f for f in os.listdir(OUT) if f.endswith(".svg") and f[:-4] not in wanted]
    for f in stale:
        os.remove(os.path.join(OUT, f))
    print(f"make_art: {len(wanted)} pictures, {written} written, {len(stale)} removed")


if __name__ == "__main__":
    main()
