#!/usr/bin/env python3
"""The art tools' view of the trash kinds: read from the game's enumeration, and every per-kind table
of the art holding each of them."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import creatures, kinds, symbols  # noqa: E402


def header(body):
    f = tempfile.NamedTemporaryFile("w", suffix=".h", delete=False)
    f.write("namespace x {\nenum class TrashType : int {\n" + body + "\n};\n}\n")
    f.close()
    return f.name


class ReadKinds(unittest.TestCase):
    def test_kinds_stop_at_count(self):
        self.assertEqual(kinds.read_kinds(header("  A = 0,\n  B = 1,\n  Count = 2")), ["A", "B"])

    def test_a_header_the_tools_cannot_follow_is_refused(self):
        cases = {
            "a gap in the numbers": "  A = 0,\n  B = 2,\n  Count = 3",
            "no Count": "  A = 0,\n  B = 1",
        }
        for what, body in cases.items():
            with self.subTest(what), self.assertRaises(ValueError):
                kinds.read_kinds(header(body))

    def test_the_game_header_is_read(self):
        self.assertIn("Toxic", kinds.KINDS)
        self.assertEqual(len(set(kinds.KINDS)), len(kinds.KINDS))


class ArtTables(unittest.TestCase):
    def test_every_kind_has_its_colour_symbol_and_creature_colour(self):
        for kind in kinds.KINDS:
            with self.subTest(kind):
                self.assertIn(kind, symbols.COLOUR)
                self.assertIn(kind, symbols.PATHS)
                self.assertIn(kind, creatures.MONSTER_BODY)


if __name__ == "__main__":
    unittest.main()
