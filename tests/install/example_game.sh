#!/usr/bin/env bash
# Installs the library's package (the install component "dev" alone) into a fresh prefix, builds
# the example game in examples/pool_arena against it as another game's build would, and plays it
# headless: twice, the second run finding the first one's save, then over a damaged save, which
# is kept aside. The game's own component must hold none of the package.
#   example_game.sh CMAKE BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
cmake=$1 build=$2 source=$3 work=$4
prefix=$work/prefix

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" --component dev >"$work/install.log"
"$cmake" --install "$build" --prefix "$work/game" --component game >>"$work/install.log"
if [ -n "$(find "$work/game" -name '*.h' -o -name '*.a' -o -name '*.cmake')" ]; then
  echo "the game's component carries the library's package" >&2
  exit 1
fi

"$cmake" -S "$source/examples/pool_arena" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; echo "the example does not configure" >&2; exit 1; }
"$cmake" --build "$work/build" -j 2 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; echo "the example does not build" >&2; exit 1; }

# play RUNS: one headless run, whose summary must count RUNS runs.
play() {
  local out
  out=$("$work/build/pool_arena" --frames 900 --data-dir "$work/data" 2>"$work/err.txt") ||
    { cat "$work/err.txt" >&2; echo "the example exited with an error" >&2; exit 1; }
  echo "example: $out"
  grep -qE "^frames=900 spawned=[1-9][0-9]* shot=[1-9][0-9]* hits=[0-9]+ clones=[1-9][0-9]* runs=$1 best=[1-9]" \
    <<<"$out" || { echo "not the summary of run $1" >&2; exit 1; }
}
play 1
play 2
echo "not a save" >"$work/data/savesPoolArenaBest"
play 1
[ -f "$work/data/savesPoolArenaBest.damaged" ] ||
  { echo "the damaged save was not kept aside" >&2; exit 1; }
