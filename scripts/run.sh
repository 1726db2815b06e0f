#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game. Where there is no
# display the built-in bot plays a headless run in a temporary data folder and prints its
# summary; extra arguments go to the game (see `munchfire --help`). scripts/play.sh chooses.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target munchfire

exec bash scripts/play.sh build/release/app/munchfire "$@"
