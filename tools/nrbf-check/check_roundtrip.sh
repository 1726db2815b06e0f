#!/usr/bin/env bash
# Rewrites one golden stream with our reader and writer, then asks Mono to read both: the two
# object graphs, printed canonically, must be identical. A rewriter that passes the stream
# through a typed model, which may tidy it (a null slot read as an empty one), names the text
# Mono must print for the rewrite as EXPECTED_DUMP instead.
#   check_roundtrip.sh MONO CHECKER_EXE ROUNDTRIP_EXE GOLDEN_FILE WORK_DIR [EXPECTED_DUMP]
set -euo pipefail

if [ $# -ne 5 ] && [ $# -ne 6 ]; then
  echo "usage: $0 MONO CHECKER_EXE ROUNDTRIP_EXE GOLDEN_FILE WORK_DIR [EXPECTED_DUMP]" >&2
  exit 2
fi
mono=$1 checker=$2 roundtrip=$3 golden=$4 work=$5 expected=${6:-}

if [ ! -r "$golden" ]; then
  echo "test data file missing or unreadable: $golden" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"

# Each step names itself on failure, since set -e alone would end the test without a word.
"$mono" "$checker" dump "$golden" >"$work/golden.txt" ||
  { echo "Mono could not read the golden stream $golden" >&2; exit 1; }
"$roundtrip" "$golden" "$work/rewritten.bin" ||
  { echo "our reader or writer failed on $golden" >&2; exit 1; }
"$mono" "$checker" dump "$work/rewritten.bin" >"$work/rewritten.txt" ||
  { echo "Mono refused our rewrite of $golden ($work/rewritten.bin)" >&2; exit 1; }

if [ ! -s "$work/golden.txt" ]; then
  echo "the checker printed nothing for $golden" >&2
  exit 1
fi
if [ -n "$expected" ]; then
  diff -u --label "$expected" --label "Mono reading our rewrite" "$expected" "$work/rewritten.txt" ||
    { echo "our rewrite of $golden holds another object graph than expected" >&2; exit 1; }
  exit 0
fi
diff -u --label "Mono reading $golden" --label "Mono reading our rewrite" \
  "$work/golden.txt" "$work/rewritten.txt" ||
  { echo "our rewrite of $golden holds a different object graph" >&2; exit 1; }
