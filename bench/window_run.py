#!/usr/bin/env python3
"""Start-up and memory of a windowed run under a virtual X server.

For each of RUNS processes: the time from the process start to the first presented frame (the
game prints it when the frame is up) and, after SETTLE seconds of the built-in player in the merge phase, the anonymous
and resident memory from /proc/PID/smaps_rollup. Prints median, min and max of each.

usage: python3 bench/window_run.py GAME [RUNS] [SETTLE] [-- GAME ARGUMENTS]

The game's arguments default to --verbose (which prints the first frame's line). With no sound
device the game plays silently and makes no music: run with ALSOFT_DRIVERS=null in the
environment to measure a run that plays its music to a device.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def start_server():
    for number in range(90, 140):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        if server.poll() is None:
            return server, f":{number}"
    raise SystemExit("no free display for Xvfb")


def rollup(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            match = re.match(r"(\w+):\s+(\d+) kB", line)
            if match:
                fields[match.group(1)] = int(match.group(2)) / 1024.0
    return fields


def one_run(game, display, settle, extra):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, DISPLAY=display)
        began = time.monotonic()
        proc = subprocess.Popen([game, "--data-dir", data, "--size", "540x960", "--bot", *extra],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        first = None
        context = None
        for line in proc.stderr:
            if "first frame after" in line:
                first = (time.monotonic() - began) * 1000.0
                found = re.search(r"GL context ([\d.]+) ms", line)
                context = float(found.group(1)) if found else None
                break
        time.sleep(settle)
        memory = rollup(proc.pid)
        proc.terminate()
        proc.wait(timeout=10)
        return first, context, memory.get("Anonymous", 0.0), memory.get("Rss", 0.0)


def describe(name, values, unit):
    values = [v for v in values if v is not None]
    if not values:
        return
    print(f"{name:>26}: median {statistics.median(values):7.1f} {unit}"
          f"  (min {min(values):.1f}, max {max(values):.1f}, {len(values)} runs)")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    args = sys.argv[1:]
    extra = ["--verbose"]
    if "--" in args:
        extra = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    game = args[0]
    runs = int(args[1]) if len(args) > 1 else 7
    settle = float(args[2]) if len(args) > 2 else 4.0
    server, display = start_server()
    try:
        results = [one_run(game, display, settle, extra) for _ in range(runs)]
    finally:
        server.terminate()
        server.wait()
    describe("first frame from start", [r[0] for r in results], "ms")
    describe("of which the GL context", [r[1] for r in results], "ms")
    describe("anonymous memory", [r[2] for r in results], "MiB")
    describe("resident memory", [r[3] for r in results], "MiB")


if __name__ == "__main__":
    main()
