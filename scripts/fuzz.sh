#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes the save-file reader for SECONDS (default 60), seeded with the
# reference streams in tests/data/nrbf. Exits non-zero on any finding; the crashing input is left
# in build/fuzz/findings.
#   bash scripts/fuzz.sh [SECONDS]
# MUNCHFIRE_GOLDEN_DIR overrides where the seed streams are taken from.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
golden=${MUNCHFIRE_GOLDEN_DIR:-tests/data/nrbf}

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# A fresh corpus each run, so that one run's inputs never leak into the next.
corpus=build/fuzz/corpus/nrbf_reader
findings=build/fuzz/findings
rm -rf "$corpus"
mkdir -p "$corpus" "$findings"
if ! compgen -G "$golden/*.bin" >/dev/null; then
  echo "fuzz: no seed streams in $golden" >&2
  exit 1
fi
cp "$golden"/*.bin "$corpus"/

status=0
build/fuzz/tests/fuzz/nrbf_reader_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: nrbf_reader_fuzz reported a finding (exit $status); see $findings" >&2
fi
exit "$status"
