#!/usr/bin/env python3
"""Pictures of the hero close to the wall on every snake level, for looking at the edges.

For each snake level and screen size the runner draws the first frame, a few seconds into the run,
with the hero's head within two cells of the play area's edge (`--near-wall`), as
OUTDIR/wall-<level>-<WxH>.png, on the first seed whose run comes that near. The run is the bot's own,
as without a picture.
Usage: tools/wall-shots.py RUNNER OUTDIR [--level-picture FILE] (Beach at 720x1280 also into FILE)."""

import json
import os
import subprocess
import sys
import tempfile

SIZES = ["720x1280", "1024x768", "1280x720"]
SEEDS = range(1, 21)
FROM_SECOND = 3
CELLS = 2


def shot(runner, level, size, picture, prefs):
    for seed in SEEDS:
        run = subprocess.run([runner, "--unlock-all", "--level", level, "--seed", str(seed), "--prefs",
                              f"{prefs}-{seed}", "--size", size, "--screenshot", picture, "--at-second",
                              str(FROM_SECOND), "--near-wall", str(CELLS)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
        if "never came that near the wall" not in run.stderr:
            print(f"{picture}: seed {seed}")
            return
    print(f"{picture}: no run of seeds {SEEDS.start}-{SEEDS.stop - 1} came near the wall; it shows the end")


def main():
    args = sys.argv[1:]
    level_picture = None
    if "--level-picture" in args:
        i = args.index("--level-picture")
        level_picture = args[i + 1]
        del args[i:i + 2]
    if len(args) != 2:
        raise SystemExit(__doc__)
    runner, outdir = args
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "content", "data", "levels.json"), encoding="utf-8") as f:
        levels = [level["name"] for level in json.load(f) if level.get("kind") == "snake"]
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for level in levels:
            for size in SIZES:
                shot(runner, level, size, os.path.join(outdir, f"wall-{level}-{size}.png"),
                     os.path.join(work, f"{level}-{size}"))
        if level_picture:
            shot(runner, levels[0], SIZES[0], level_picture, os.path.join(work, "level"))


if __name__ == "__main__":
    main()
