#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game. Where there is no
# display the built-in bot plays a headless run and prints its summary; extra arguments go to
# the game (see `munchfire --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target munchfire

game=build/release/app/munchfire
if [ $# -gt 0 ]; then
  exec "$game" "$@"
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
else
  exec "$game" --headless --bot --frames 9000 --fixed-dt 0.0166667
fi
