#!/usr/bin/env python3
"""Frame times of a windowed bot run at 540 x 960 under a virtual X server of its own.

Each run first lets the built-in player clear the first level headless (--prelude frames, a
fraction of a second with nothing drawn), then plays on from those saves in a window on a fixed
frame time (so frames follow each other as fast as the machine draws them) and has the game write
every frame's wall time and phase (--frame-times). The second and third levels send crowds of 14,
so the timed run holds merge phases and busy arenas; the seeded bot plays them the same way in
every run and in every tree whose game plays the same. For each phase it
prints the median, p95 and p99 of every run and their spread over the runs, with the load
average before and after, since the machine may be shared.

usage: python3 bench/frame_times.py GAME [--runs N] [--frames N] [--prelude N] [--seed N]
                                         [--cores LIST] [--crowd N] [-- GAME ARGUMENTS]

--cores 0,1 pins the game to those cores (taskset) and gives Mesa's llvmpipe as many threads
(LP_NUM_THREADS); --crowd is the least number of enemies out for an arena frame to count as
busy (default 10). Arguments after -- go to the game, e.g. -- --msaa 4.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_run import start_server  # noqa: E402


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def one_run(game, display, args, extra):
    with tempfile.TemporaryDirectory() as data:
        times = os.path.join(data, "frames.txt")
        subprocess.run([game, "--headless", "--bot", "--seed", str(args.seed), "--frames",
                        str(args.prelude), "--fixed-dt", "0.0166667", "--data-dir", data],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        env = dict(os.environ, DISPLAY=display)
        command = [game, "--data-dir", data, "--size", "540x960", "--bot", "--seed", str(args.seed),
                   "--frames", str(args.frames), "--fixed-dt", "0.0166667", "--frame-times", times,
                   *extra]
        if args.cores:
            env["LP_NUM_THREADS"] = str(len(args.cores.split(",")))
            command = ["taskset", "-c", args.cores, *command]
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        phases = {"merge": [], "arena": [], "busy arena": []}
        with open(times) as f:
            for line in f:
                ms, phase, enemies = line.split()
                if phase in phases:
                    phases[phase].append(float(ms))
                if phase == "arena" and int(enemies) >= args.crowd:
                    phases["busy arena"].append(float(ms))
        return phases


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("game")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--frames", type=int, default=2500)
    parser.add_argument("--prelude", type=int, default=1500)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--cores", default="")
    parser.add_argument("--crowd", type=int, default=10)
    args = parser.parse_args(argv)

    before = os.getloadavg()
    server, display = start_server()
    try:
        runs = [one_run(args.game, display, args, extra) for _ in range(args.runs)]
    finally:
        server.terminate()
        server.wait()
    after = os.getloadavg()
    print(f"{args.runs} runs of {args.frames} frames after {args.prelude}, seed {args.seed}, cores "
          f"{args.cores or 'all'}, game arguments {' '.join(extra) or 'none'}; load average "
          f"{before[0]:.1f} before, {after[0]:.1f} after")
    for phase in ("merge", "arena", "busy arena"):
        stats = []
        for run in runs:
            values = run[phase]
            if values:
                stats.append((statistics.median(values), percentile(values, 0.95),
                              percentile(values, 0.99), len(values)))
        if not stats:
            print(f"{phase:>11}: no frames")
            continue
        line = f"{phase:>11}:"
        for name, index in (("median", 0), ("p95", 1), ("p99", 2)):
            values = [s[index] for s in stats]
            line += (f"  {name} {statistics.median(values):6.2f} ms"
                     f" ({min(values):.2f}-{max(values):.2f})")
        line += f"  frames/run {statistics.median([s[3] for s in stats]):.0f}"
        print(line)


if __name__ == "__main__":
    main()
