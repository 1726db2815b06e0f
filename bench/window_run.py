#!/usr/bin/env python3
"""Start-up and memory of a windowed run under a virtual X server.

For each of RUNS processes: the time from the process start to the first presented frame (the
game prints it when the frame is up) and, after SETTLE seconds of the built-in player in the merge phase, the anonymous
and resident memory from /proc/PID/smaps_rollup. Prints median, min and max of each. The
anonymous figure counts the pages that libraries' relocations copy out of their files (libLLVM's
alone are 8 MiB); the line after it leaves those out: the heap, anonymous mappings and stacks.

usage: python3 bench/window_run.py [--maps] [--against OTHER] GAME [RUNS] [SETTLE] [-- GAME ARGUMENTS]

With --against, OTHER (another build of the game, say main's) runs RUNS processes too, each
right after one of GAME's, so that both meet the same load; the figures of each are printed, and
the load average at the start and the end.

With --maps it also prints, for the last run, where the anonymous and resident memory lie:
each library's file mappings, the heap, malloc's own mappings (blocks of 256 KiB and more, and
the arenas of other threads), thread stacks and the rest.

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


def classify(rows, index):
    row = rows[index]
    name = row["name"]
    if name.startswith("/"):
        return name.rsplit("/", 1)[-1]
    if name:
        return name
    # A thread's stack sits right above its guard page; other threads' malloc arenas start on a
    # 64 MiB boundary; anything else writable is malloc's mapping of one large block, or a
    # library's own mmap.
    previous = rows[index - 1] if index > 0 else None
    if previous and previous["perm"] == "---p" and previous["end"] == row["start"] and \
            row["end"] - row["start"] in (8 << 20, (8 << 20) + 4096):
        return "[thread stacks]"
    if row["start"] % (64 << 20) == 0:
        return "[malloc arenas of other threads]"
    if "x" in row["perm"]:
        return "[anonymous code]"
    return "[anonymous, large blocks and the rest]"


def mappings(pid):
    rows = []
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = re.match(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$", line)
            if head:
                rows.append({"start": int(head.group(1), 16), "end": int(head.group(2), 16),
                             "perm": head.group(3), "name": head.group(4).strip(), "kB": {}})
                continue
            field = re.match(r"(\w+):\s+(\d+) kB", line)
            if field and rows:
                rows[-1]["kB"][field.group(1)] = int(field.group(2))
    # The file is made as it is read: a mapping that changes between two reads (the heap as it
    # grows) can be listed twice. Keep the last listing of each start address.
    by_start = {row["start"]: row for row in rows}
    rows = [by_start[start] for start in sorted(by_start)]
    totals = {}
    for index, row in enumerate(rows):
        entry = totals.setdefault(classify(rows, index), [0, 0, 0])
        entry[0] += row["kB"].get("Rss", 0)
        entry[1] += row["kB"].get("Anonymous", 0)
        entry[2] += 1
    return totals


def print_mappings(totals):
    # Read a moment after smaps_rollup, while the game runs on: the sums may differ a little.
    rss = sum(entry[0] for entry in totals.values())
    anon = sum(entry[1] for entry in totals.values())
    print(f"last run, mapping by mapping: {rss / 1024:.1f} MiB resident, {anon / 1024:.1f} anonymous")
    print(f"{'resident':>10} {'anonymous':>10}  mappings  where (MiB)")
    for name, (rss, anon, count) in sorted(totals.items(), key=lambda item: -item[1][0]):
        if rss < 256:
            continue
        print(f"{rss / 1024:10.1f} {anon / 1024:10.1f}  {count:8d}  {name}")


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
        where = mappings(proc.pid)
        proc.terminate()
        proc.wait(timeout=10)
        outside = sum(anon for name, (_, anon, _) in where.items() if name.startswith("[")) / 1024
        return first, context, memory.get("Anonymous", 0.0), memory.get("Rss", 0.0), where, outside


def describe(name, values, unit):
    values = [v for v in values if v is not None]
    if not values:
        return
    print(f"{name:>26}: median {statistics.median(values):7.1f} {unit}"
          f"  (min {min(values):.1f}, max {max(values):.1f}, {len(values)} runs)")


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        raise SystemExit(__doc__)
    args = sys.argv[1:]
    show_maps = "--maps" in args[:1]
    if show_maps:
        args = args[1:]
    other = None
    if args[:1] == ["--against"] and len(args) > 1:
        other = args[1]
        args = args[2:]
    if not args:
        raise SystemExit(__doc__)
    extra = ["--verbose"]
    if "--" in args:
        extra = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    game = args[0]
    runs = int(args[1]) if len(args) > 1 else 7
    settle = float(args[2]) if len(args) > 2 else 4.0
    games = [game] if other is None else [game, other]
    results = {name: [] for name in games}
    load = os.getloadavg()[0]
    server, display = start_server()
    try:
        for _ in range(runs):
            for name in games:
                results[name].append(one_run(name, display, settle, extra))
    finally:
        server.terminate()
        server.wait()
    if other is not None:
        print(f"load average {load:.1f} at the start, {os.getloadavg()[0]:.1f} at the end")
    for name in games:
        if other is not None:
            print(name)
        found = results[name]
        describe("first frame from start", [r[0] for r in found], "ms")
        describe("of which the GL context", [r[1] for r in found], "ms")
        describe("anonymous memory", [r[2] for r in found], "MiB")
        describe("of which outside libraries", [r[5] for r in found], "MiB")
        describe("resident memory", [r[3] for r in found], "MiB")
    if show_maps and results[game]:
        print_mappings(results[game][-1][4])


if __name__ == "__main__":
    main()
