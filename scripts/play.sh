#!/usr/bin/env bash
# Runs the built game GAME as run.sh does once it is built: with the arguments given, in a window
# where there is a display, and otherwise as a headless bot run that prints its summary. The bot
# plays in a temporary data folder, removed afterwards, so that it never plays over the
# player's own progress.
set -euo pipefail
game=$1
shift

if [ $# -gt 0 ]; then
  exec "$game" "$@"
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi
data=$(mktemp -d "${TMPDIR:-/tmp}/munchfire-bot.XXXXXXXX")
trap 'rm -rf "$data"' EXIT
echo "No display: the built-in bot plays a headless run in the temporary folder $data," \
  "removed afterwards; your own saves are not touched."
"$game" --headless --bot --frames 9000 --fixed-dt 0.0166667 --data-dir "$data"
