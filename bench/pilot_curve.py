#!/usr/bin/env python3
"""Plays each pilot of the built-in player over a range of seeds and prints the difficulty curve:
per loop and level, how many seeds reached it, the share of first tries won, the tries needed to
win it (median and most), the median fight time and the earliest loss; then per loop the seeds
that lost a fight there, the most losses of one seed and the median fight time.

    python3 bench/pilot_curve.py [--game build/release/app/munchfire] [--seeds 1-12] [--jobs 6]
                                 [--assets DIR]

--assets plays the game on another copy of the content, so that a tuning can be tried without a
build.
"""

import argparse
import re
import statistics
import subprocess
import tempfile
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

PILOTS = ["skilled", "casual", "careless", "still"]
FIGHT = re.compile(r"fight: loop (\d+) level (\d+) (won|lost) after ([\d.]+) s")


def play(game, pilot, seed, frames, assets=None):
    """The fights of one run, in order: (loop, level, won, seconds)."""
    with tempfile.TemporaryDirectory() as data:
        command = [game, "--headless", f"--bot={pilot}", "--seed", str(seed), "--data-dir", data,
                   "--frames", str(frames), "--fixed-dt", "0.0166667", "--verbose"]
        if assets:
            command += ["--assets", assets]
        run = subprocess.run(command, capture_output=True, text=True, check=False)
    fights = []
    for match in FIGHT.finditer(run.stderr):
        loop, level, outcome, seconds = match.groups()
        fights.append((int(loop), int(level), outcome == "won", float(seconds)))
    return fights


def tries_by_level(fights):
    """Per (loop, level): the outcomes of its tries in order."""
    tries = defaultdict(list)
    for loop, level, won, seconds in fights:
        tries[(loop, level)].append((won, seconds))
    return tries


def level_row(key, runs):
    reached = [r[key] for r in runs if key in r]
    first = sum(1 for t in reached if t[0][0])
    needed = [next((i + 1 for i, (won, _) in enumerate(t) if won), None) for t in reached]
    won = [n for n in needed if n is not None]
    times = [s for t in reached for _, s in t]
    losses = [s for t in reached for w, s in t if not w]
    most = max(won) if won else "-"
    if len(won) < len(needed):
        most = f">{max(len(t) for t in reached)}"
    return (f"  {key[0]:>4} {key[1]:>5} {len(reached):>7} {100 * first / len(reached):>7.0f}% "
            f"{statistics.median(won) if won else '-':>6} {most:>5} "
            f"{statistics.median(times):>8.1f} "
            f"{f'{min(losses):.1f}' if losses else '-':>10}")


def loop_row(loop, runs):
    lost = [sum(1 for (lp, _), t in r.items() if lp == loop for w, _ in t if not w)
            for r in runs if any(lp == loop for lp, _ in r)]
    times = [s for r in runs for (lp, _), t in r.items() if lp == loop for _, s in t]
    if not times:
        return None
    return (f"  loop {loop}: {sum(1 for n in lost if n)} of {len(lost)} seeds lost a fight, "
            f"at most {max(lost)} on one seed, median fight {statistics.median(times):.1f} s")


def report(pilot, runs, loops):
    print(f"{pilot}")
    print("  loop level reached first-won tries  most median-s first-loss")
    for loop in range(1, loops + 1):
        for level in range(1, 9):
            if any((loop, level) in r for r in runs):
                print(level_row((loop, level), runs))
    for loop in range(1, loops + 1):
        if row := loop_row(loop, runs):
            print(row)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/release/app/munchfire")
    parser.add_argument("--seeds", default="1-12", help="first-last")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--frames", type=int, default=144000, help="60 a second of play")
    parser.add_argument("--loops", type=int, default=3, help="loops shown level by level")
    parser.add_argument("--pilots", default=",".join(PILOTS))
    parser.add_argument("--assets", help="the content folder to play instead of the game's own")
    args = parser.parse_args()
    first, last = (int(n) for n in args.seeds.split("-"))
    pilots = args.pilots.split(",")
    jobs = [(p, seed) for p in pilots for seed in range(first, last + 1)]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(
            pool.map(lambda j: play(args.game, j[0], j[1], args.frames, args.assets), jobs))
    for pilot in pilots:
        report(pilot, [tries_by_level(f) for (p, _), f in zip(jobs, results) if p == pilot],
               args.loops)


if __name__ == "__main__":
    main()
