"""The trash kinds in number order, read from the game's own enumeration (src/game/common/trash_type.h)
so the tools cannot fall out of step with it. A kind's number is its key in the saved wallet, so a new
kind is appended before `Count`, never inserted."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "src", "game", "common", "trash_type.h")


def read_kinds(path=HEADER):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"enum class TrashType\b[^{]*\{([^}]*)\}", text)
    if not body:
        raise ValueError(f"{path}: no enum class TrashType")
    kinds = []
    for name, value in re.findall(r"(\w+)\s*=\s*(\d+)", body.group(1)):
        if int(value) != len(kinds):
            raise ValueError(f"{path}: {name} is {value}, not {len(kinds)}: kinds are numbered 0, 1, ...")
        if name == "Count":
            return kinds
        kinds.append(name)
    raise ValueError(f"{path}: TrashType ends without Count")


KINDS = read_kinds()
