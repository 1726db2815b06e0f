#!/usr/bin/env bash
# Plays one seeded bot run of GAME (the built munchfire binary) from an empty data folder and
# compares its summary line and the save files it leaves with tests/expected/bot_run/; with
# `update` it stores them there instead. A deliberate change of behaviour updates them in the same
# commit (scripts/update-expected.sh), saying why in the commit message.
#   bash scripts/expected-run.sh GAME check|update
set -euo pipefail
cd "$(dirname "$0")/.."

game=$1
mode=${2:-check}
expected=tests/expected/bot_run
files=(summary.txt savesPlayerStats savesLevels savesGDPR save.sav)

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --bot --seed 7 --frames 9000 --fixed-dt 0.0166667 --data-dir "$data" \
  >"$data/summary.txt" 2>"$data/log.txt" || {
  cat "$data/log.txt" >&2
  echo "expected-run: the bot run failed" >&2
  exit 1
}

if [ "$mode" = update ]; then
  mkdir -p "$expected"
  for f in "${files[@]}"; do
    cp "$data/$f" "$expected/$f"
  done
  echo "expected-run: stored $(cat "$data/summary.txt")"
  exit 0
fi

status=0
for f in "${files[@]}"; do
  if ! cmp -s "$data/$f" "$expected/$f"; then
    echo "expected-run: $f differs from $expected/$f" >&2
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "expected: $(cat "$expected/summary.txt" 2>/dev/null)" >&2
  echo "this run: $(cat "$data/summary.txt")" >&2
  echo "expected-run: if the change of behaviour is deliberate, run scripts/update-expected.sh" >&2
fi
exit "$status"
