#!/usr/bin/env python3
"""The balance report's sums and verdicts on made-up runs, then a small report by the real runner.

    python3 tools/balance_test.py PATH-TO-tidewell-sim"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import balance  # noqa: E402

# The runner, as the first argument; without it the real-runner case is skipped.
SIM = sys.argv.pop(1) if len(sys.argv) > 1 and __name__ == "__main__" else None


def run(total, stars=0, death="wall", seconds=10.0, trash=None, **extra):
    r = {"total": total, "stars": stars, "death": death, "seconds": seconds, "monsters_killed": 1,
         "trash": dict.fromkeys(balance.KINDS, 0) | (trash or {})}
    r.update(extra)
    return r


class Verdicts(unittest.TestCase):
    def level(self, name, totals):
        mean, error = balance.mean_and_error(totals)
        return {"name": name, "runs": len(totals), "total_mean": mean, "total_error": error}

    def test_a_change_counts_only_beyond_two_standard_errors(self):
        cases = [
            ("no change", [10, 12, 14], [10, 12, 14], "same"),
            ("within the noise", [10, 20, 30], [12, 22, 32], "same"),
            ("clearly more", [10, 11, 12], [30, 31, 32], "easier"),
            ("clearly less", [30, 31, 32], [10, 11, 12], "harder"),
            ("no spread, moved", [5, 5], [6, 6], "easier"),
        ]
        for name, before, after, verdict in cases:
            with self.subTest(name):
                rows = balance.compare({"levels": [self.level("L", after)]},
                                       {"levels": [self.level("L", before)]})
                self.assertEqual([r["verdict"] for r in rows], [verdict])

    def test_levels_in_only_one_report_are_left_out(self):
        rows = balance.compare({"levels": [self.level("New", [1, 2])]}, {"levels": [self.level("Old", [1, 2])]})
        self.assertEqual(rows, [])


class Sums(unittest.TestCase):
    LEVELS = [{"name": "A", "kind": "snake", "minStarTrash": [10, 20, 30]},
              {"name": "B", "kind": "snake", "Dependencies": ["Bench"]},
              {"name": "C", "kind": "bonus", "Dependencies": ["Crate"]}]
    ITEMS = [{"name": "Crate", "Cost": [5, 0, 0, 0, 0, 0, 0]},
             {"name": "Bench", "Cost": [20, 30, 0, 0, 0, 0, 0]}]

    def test_the_next_item_is_the_first_a_later_level_waits_for(self):
        self.assertEqual(balance.next_unlock_item(0, self.LEVELS, self.ITEMS)["name"], "Bench")
        self.assertEqual(balance.next_unlock_item(1, self.LEVELS, self.ITEMS)["name"], "Crate")
        self.assertIsNone(balance.next_unlock_item(2, self.LEVELS, self.ITEMS))

    def test_runs_to_afford_take_the_scarcest_kind(self):
        cases = [([20, 30, 0], [10, 10, 0], 3), ([20, 30, 0], [20, 40, 5], 1), ([0, 10, 0], [9, 0, 9], None),
                 ([0, 0, 0], [1, 1, 1], 0)]
        for cost, earned, want in cases:
            with self.subTest(cost=cost, earned=earned):
                self.assertEqual(balance.runs_to_afford(cost, earned), want)

    def test_a_snake_level_sums_stars_thresholds_deaths_and_refusals(self):
        runs = [run(5, 0, "wall", trash={"Organic": 5}), run(25, 2, "snake", trash={"Organic": 25}),
                run(35, 3, "snake", trash={"Organic": 35}), {"error": "tidewell-sim: locked"}]
        s = balance.summarise(self.LEVELS[0], 0, self.LEVELS, self.ITEMS, runs)
        self.assertEqual(s["runs"], 3)
        self.assertEqual(s["errors"], ["tidewell-sim: locked"])
        self.assertAlmostEqual(s["total_mean"], 65 / 3)
        self.assertEqual(s["reach"], [2 / 3, 2 / 3, 1 / 3])
        self.assertEqual(s["deaths"], {"snake": 2, "wall": 1})
        self.assertAlmostEqual(s["earned"][0], 65 / 3)
        self.assertEqual(s["next_item"]["name"], "Bench")
        self.assertIsNone(s["next_item"]["runs"], "the level earns no paper")

    def test_a_bonus_level_keeps_hits_misses_and_multipliers(self):
        runs = [run(6, hits=3, misses=2, best_multiplier=4), run(1, hits=1, misses=5, best_multiplier=2)]
        s = balance.summarise(self.LEVELS[2], 2, self.LEVELS, self.ITEMS, runs)
        self.assertEqual((s["hits"], s["misses"], s["best_multiplier"]), ([3, 1], [2, 5], [4, 2]))
        self.assertNotIn("deaths", s)


@unittest.skipIf(SIM is None, "needs the runner")
class RealRunner(unittest.TestCase):
    def test_a_report_and_then_a_second_compared_with_it(self):
        with tempfile.TemporaryDirectory() as out:
            args = ["--sim", SIM, "--out", out, "--seeds", "1", "--jobs", "2", "--levels", "Beach,Park"]
            self.assertEqual(balance.main(args), 0)
            report = open(os.path.join(out, "report.md"), encoding="utf-8").read()
            self.assertIn("## Beach (snake)", report)
            self.assertNotIn("Since the last report", report)
            for chart in ("overview.png", "stars.png", "Beach.png", "Park.png"):
                with open(os.path.join(out, chart), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", chart)
            first = json.load(open(os.path.join(out, "report.json"), encoding="utf-8"))
            self.assertEqual([s["runs"] for s in first["levels"]], [1, 1])

            self.assertEqual(balance.main(args), 0)
            report = open(os.path.join(out, "report.md"), encoding="utf-8").read()
            # The same seeds play the same runs: nothing has changed.
            self.assertIn("| Beach |", report)
            self.assertIn("| same |", report)
            self.assertNotIn("harder", report)
            self.assertNotIn("easier", report)


if __name__ == "__main__":
    unittest.main()
