#!/usr/bin/env bash
# Builds the game and stores what the seeded bot run now leaves as the expected run
# (tests/expected/bot_run/). Commit the result together with the change of behaviour, with a
# line in the commit message saying why it changed.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release --target munchfire
bash scripts/expected-run.sh build/release/app/munchfire update
