#!/usr/bin/env python3
"""The balance report: every level played over many seeds by the runner's bots, summed up for a level
designer in build/balance/report.md with charts beside it.

    python3 tools/balance.py [--seeds N] [--sim PATH] [--out DIR] [--levels A,B] [--jobs N]

Each run is `tidewell-sim --json --unlock-all` on a preferences folder of its own, so runs neither see
nor disturb each other and the player's own store is never touched; the runs go on every core at once.
The report of the last call is kept beside the new one (report.previous.json), and a table says which
levels became harder or easier since then: run it, change content/data/levels.json, run it again."""

import argparse
import concurrent.futures
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art.kinds import KINDS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SIM = os.path.join(ROOT, "build", "release", "src", "apps", "sim", "tidewell-sim")
DEFAULT_OUT = os.path.join(ROOT, "build", "balance")
DATA = os.path.join(ROOT, "content", "data")
# A level's mean total that moves by more than this many standard errors of the difference has
# changed; less is what another hundred seeds could give as well.
SIGNIFICANT = 2.0


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# ---- playing ----------------------------------------------------------------------------------------

def run_one(sim, level, seed):
    """One run's summary as the runner prints it, or {"error": why} when the runner refused it."""
    with tempfile.TemporaryDirectory(prefix="tidewell-balance-") as prefs:
        cmd = [sim, "--level", level, "--seed", str(seed), "--json", "--unlock-all", "--prefs", prefs]
        done = subprocess.run(cmd, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        why = (done.stderr.strip().splitlines() or [f"exit status {done.returncode}"])[-1]
        return {"error": why}
    try:
        return json.loads(done.stdout)
    except json.JSONDecodeError as e:
        return {"error": f"unreadable summary: {e}"}


def play_all(sim, levels, seeds, jobs):
    """{level: [summary per seed, in seed order]}, every run on its own process, `jobs` at a time."""
    runs = {name: [None] * len(seeds) for name in levels}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(run_one, sim, name, seed): (name, i)
                   for name in levels for i, seed in enumerate(seeds)}
        for future in concurrent.futures.as_completed(futures):
            name, i = futures[future]
            runs[name][i] = future.result()
    return runs


# ---- summing up -------------------------------------------------------------------------------------

def mean_and_error(values):
    """The mean and its standard error; a single value has no spread to speak of."""
    if not values:
        return 0.0, 0.0
    m = statistics.fmean(values)
    se = statistics.stdev(values) / math.sqrt(len(values)) if len(values) > 1 else 0.0
    return m, se


def next_unlock_item(level_index, levels, items):
    """The first unlock item that a level after this one on the map waits for: what the player is saving
    up for while playing this level. None when nothing further on waits for an item."""
    by_name = {item["name"]: item for item in items}
    for later in levels[level_index + 1:]:
        for name in later.get("Dependencies", []):
            if name in by_name:
                return by_name[name]
    return None


def runs_to_afford(cost, earned):
    """Runs of the level that pay for `cost` at the mean wallet `earned` per run; None if never."""
    need = 0
    for c, e in zip(cost, earned):
        if c <= 0:
            continue
        if e <= 0:
            return None
        need = max(need, math.ceil(c / e))
    return need


def summarise(level, index, levels, items, runs):
    played = [r for r in runs if "error" not in r]
    errors = sorted({r["error"] for r in runs if "error" in r})
    totals = [r["total"] for r in played]
    total_mean, total_error = mean_and_error(totals)
    out = {
        "name": level["name"],
        "kind": level.get("kind", "snake"),
        "runs": len(played),
        "errors": errors,
        "totals": totals,
        "total_mean": total_mean,
        "total_error": total_error,
        "seconds": [r["seconds"] for r in played],
    }
    earned = [statistics.fmean([r["trash"][k] for r in played]) if played else 0.0 for k in KINDS]
    out["earned"] = earned
    item = next_unlock_item(index, levels, items)
    if item:
        out["next_item"] = {"name": item["name"], "cost": item["Cost"],
                            "runs": runs_to_afford(item["Cost"], earned)}
    if out["kind"] == "bonus":
        for key in ("hits", "misses", "best_multiplier"):
            out[key] = [r.get(key, 0) for r in played]
    else:
        thresholds = level.get("minStarTrash", [])
        out["thresholds"] = thresholds
        out["stars"] = [r.get("stars", 0) for r in played]
        out["reach"] = [sum(1 for t in totals if t >= th) / len(totals) if totals else 0.0
                        for th in thresholds]
        deaths = {}
        for r in played:
            deaths[r.get("death", "?")] = deaths.get(r.get("death", "?"), 0) + 1
        out["deaths"] = dict(sorted(deaths.items()))
        out["monsters_killed"] = [r.get("monsters_killed", 0) for r in played]
    return out


def compare(current, previous):
    """One row per level played in both reports: the mean totals before and after and the verdict."""
    rows = []
    before = {s["name"]: s for s in previous.get("levels", [])}
    for s in current["levels"]:
        old = before.get(s["name"])
        if not old or not s["runs"] or not old["runs"]:
            continue
        diff = s["total_mean"] - old["total_mean"]
        spread = math.hypot(s["total_error"], old["total_error"])
        if spread == 0:
            verdict = "same" if diff == 0 else ("easier" if diff > 0 else "harder")
        elif abs(diff) <= SIGNIFICANT * spread:
            verdict = "same"
        else:
            verdict = "easier" if diff > 0 else "harder"
        rows.append({"name": s["name"], "before": old["total_mean"], "after": s["total_mean"],
                     "verdict": verdict})
    return rows


# ---- writing ----------------------------------------------------------------------------------------

def charts(summary, out_dir):
    """One PNG per level and two over all levels; the file names, relative to out_dir."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    files = []
    for s in summary["levels"]:
        if not s["runs"]:
            continue
        fig, axes = plt.subplots(1, 4, figsize=(15, 3.2))
        axes[0].hist(s["totals"], bins=20, color="#3f7fd0")
        axes[0].set_title("total per run (star thresholds dashed)" if s.get("thresholds") else "total per run")
        for th in s.get("thresholds", []):
            axes[0].axvline(th, color="#f2a900", linestyle="--")
        axes[1].hist(s["seconds"], bins=20, color="#5fae4e")
        axes[1].set_title("seconds per run")
        if s["kind"] == "bonus":
            axes[2].hist([s["hits"], s["misses"]], bins=15, label=["hits", "misses"],
                         color=["#3fb3a3", "#d9534f"])
            axes[2].legend()
            axes[2].set_title("hits and misses per run")
            axes[3].hist(s["best_multiplier"], bins=15, color="#8e6cc0")
            axes[3].set_title("best multiplier per run")
        else:
            axes[2].bar(["0", "1", "2", "3"], [s["stars"].count(n) for n in range(4)], color="#f2c14e")
            axes[2].set_title("stars")
            axes[3].bar(list(s["deaths"].keys()), list(s["deaths"].values()), color="#8d9aa8")
            axes[3].set_title("deaths")
        fig.suptitle(s["name"])
        fig.tight_layout()
        name = f"{s['name']}.png"
        fig.savefig(os.path.join(out_dir, name), dpi=80)
        plt.close(fig)
        files.append(name)

    played = [s for s in summary["levels"] if s["runs"]]
    fig, ax = plt.subplots(figsize=(10, 3.6))
    ax.bar([s["name"] for s in played], [s["total_mean"] for s in played],
           yerr=[2 * s["total_error"] for s in played], color="#3f7fd0", capsize=3)
    ax.set_ylabel("mean total (bars: 2 std. errors)")
    ax.tick_params(axis="x", rotation=30)
    fig.tight_layout()
    fig.savefig(os.path.join(out_dir, "overview.png"), dpi=80)
    plt.close(fig)
    files.append("overview.png")

    snake = [s for s in played if s.get("reach")]
    if snake:
        fig, ax = plt.subplots(figsize=(10, 3.6))
        width = 0.27
        for star in range(3):
            ax.bar([i + (star - 1) * width for i in range(len(snake))],
                   [100 * s["reach"][star] if star < len(s["reach"]) else 0 for s in snake], width,
                   label=f"{star + 1} star" + ("s" if star else ""), color=["#f6d98b", "#f2c14e", "#d99a00"][star])
        ax.set_xticks(range(len(snake)), [s["name"] for s in snake], rotation=30)
        ax.set_ylabel("% of runs reaching")
        ax.set_ylim(0, 105)
        ax.legend(loc="lower right")
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, "stars.png"), dpi=80)
        plt.close(fig)
        files.append("stars.png")
    return files


def _pct(x):
    return f"{100 * x:.0f} %"


def _mean(values):
    return f"{statistics.fmean(values):.1f}" if values else "–"


def markdown(summary, comparison):
    lines = ["# Balance report", "",
             f"{summary['seeds']} seeds a level, {summary['runs']} runs in {summary['seconds']:.1f} s "
             f"on {summary['jobs']} jobs.", "", "![mean totals](overview.png)", "",
             "![runs reaching each star threshold](stars.png)", ""]
    if comparison is not None:
        lines += ["## Since the last report", ""]
        if comparison:
            lines += ["| level | mean total before | after | |", "| --- | ---: | ---: | --- |"]
            lines += [f"| {r['name']} | {r['before']:.1f} | {r['after']:.1f} | {r['verdict']} |"
                      for r in comparison]
        else:
            lines += ["No level was played in both reports."]
        lines += [""]
    for s in summary["levels"]:
        lines += [f"## {s['name']} ({s['kind']})", ""]
        if s["errors"]:
            lines += [f"Not played: {e}" for e in s["errors"]] + [""]
        if not s["runs"]:
            continue
        lines += [f"![{s['name']}]({s['name']}.png)", "",
                  f"- total: mean {s['total_mean']:.1f} ± {2 * s['total_error']:.1f}, "
                  f"range {min(s['totals'])}–{max(s['totals'])}; run length: mean {_mean(s['seconds'])} s"]
        if s["kind"] == "bonus":
            lines += [f"- hits: mean {_mean(s['hits'])}; misses: mean {_mean(s['misses'])}; "
                      f"best multiplier: mean {_mean(s['best_multiplier'])}, "
                      f"highest {max(s['best_multiplier'])}"]
        else:
            stars = [s["stars"].count(n) / s["runs"] for n in range(4)]
            lines += ["- stars: " + ", ".join(f"{n}: {_pct(p)}" for n, p in enumerate(stars)),
                      "- runs reaching each star threshold: " +
                      ", ".join(f"{th}: {_pct(p)}" for th, p in zip(s["thresholds"], s["reach"])),
                      "- deaths: " + ", ".join(f"{k} {v}" for k, v in s["deaths"].items()),
                      f"- monsters killed: mean {_mean(s['monsters_killed'])}"]
        earned = ", ".join(f"{k} {e:.1f}" for k, e in zip(KINDS, s["earned"]) if e > 0)
        lines += [f"- wallet per run: {earned or 'nothing'}"]
        if "next_item" in s:
            item = s["next_item"]
            cost = ", ".join(f"{k} {c}" for k, c in zip(KINDS, item["cost"]) if c > 0)
            runs = ("never, at this level's earnings" if item["runs"] is None else
                    f"{item['runs']} run" + ("" if item["runs"] == 1 else "s"))
            lines += [f"- next unlock item: {item['name']} ({cost}): {runs}"]
        lines += [""]
    return "\n".join(lines)


def write_report(summary, out_dir):
    """Writes report.md, its charts and report.json, keeping the last report.json as the previous one.
    The comparison with it, or None when there was none."""
    os.makedirs(out_dir, exist_ok=True)
    current_path = os.path.join(out_dir, "report.json")
    previous_path = os.path.join(out_dir, "report.previous.json")
    comparison = None
    if os.path.exists(current_path):
        shutil.copyfile(current_path, previous_path)
        comparison = compare(summary, load_json(previous_path))
    summary["charts"] = charts(summary, out_dir)
    with open(os.path.join(out_dir, "report.md"), "w", encoding="utf-8") as f:
        f.write(markdown(summary, comparison) + "\n")
    # Written last, so a report interrupted half way leaves the old one to compare against.
    with open(current_path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(summary, f)
    os.replace(current_path + ".tmp", current_path)
    return comparison


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=100, help="seeds a level, from 1 (default 100)")
    parser.add_argument("--sim", default=DEFAULT_SIM, help="the runner to play with")
    parser.add_argument("--out", default=DEFAULT_OUT, help="where the report goes")
    parser.add_argument("--levels", default="", help="comma-separated level names (default: all)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at once")
    parser.add_argument("--data", default=DATA, help="the content's data folder")
    args = parser.parse_args(argv)
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs take a positive number")
    if not os.access(args.sim, os.X_OK):
        parser.error(f"no runner at {args.sim}; build it first (make balance does)")

    levels = load_json(os.path.join(args.data, "levels.json"))
    items = load_json(os.path.join(args.data, "unlock_items.json"))
    wanted = [n for n in args.levels.split(",") if n] or [l["name"] for l in levels]
    unknown = sorted(set(wanted) - {l["name"] for l in levels})
    if unknown:
        parser.error("no level " + ", ".join(unknown))

    started = time.monotonic()
    seeds = list(range(1, args.seeds + 1))
    runs = play_all(args.sim, wanted, seeds, args.jobs)
    summary = {"seeds": args.seeds, "jobs": args.jobs, "runs": len(wanted) * len(seeds),
               "seconds": time.monotonic() - started,
               "levels": [summarise(l, i, levels, items, runs[l["name"]])
                          for i, l in enumerate(levels) if l["name"] in runs]}
    comparison = write_report(summary, args.out)
    changed = [r for r in comparison or [] if r["verdict"] != "same"]
    print(f"balance: {summary['runs']} runs in {summary['seconds']:.1f} s, report in "
          f"{os.path.join(args.out, 'report.md')}" +
          (f"; changed since the last report: " + ", ".join(f"{r['name']} {r['verdict']}" for r in changed)
           if changed else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
