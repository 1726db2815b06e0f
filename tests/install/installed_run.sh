#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays a headless bot run with the installed binary
# from an unrelated working folder, with no variable pointing anywhere: everything it needs must
# come through the prefix.
#   installed_run.sh CMAKE BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
cmake=$1 build=$2 source=$3 work=$4
prefix=$work/prefix

rm -rf "$work"
mkdir -p "$work/elsewhere"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; echo "cmake --install failed" >&2; exit 1; }

assets=share/games/munchfire/assets
for file in games/munchfire $assets/player_stats.json $assets/fonts/DejaVuSans.ttf \
  $assets/fonts/DejaVuSans-Bold.ttf $assets/fonts/LICENSE share/applications/munchfire.desktop \
  share/metainfo/org.munchfire.munchfire.metainfo.xml share/icons/hicolor/scalable/apps/munchfire.svg \
  share/icons/hicolor/16x16/apps/munchfire.png share/icons/hicolor/512x512/apps/munchfire.png \
  share/man/man6/munchfire.6.gz share/doc/munchfire/copyright \
  share/doc/munchfire/changelog.Debian.gz; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The manual page is made from --help: it must name the controls and the options.
manual=$(gzip -dc "$prefix/share/man/man6/munchfire.6.gz")
for part in '.TH MUNCHFIRE "6"' 'WASD' 'left stick' '\-\-size'; do
  grep -qF -- "$part" <<<"$manual" || { echo "the manual page lacks $part" >&2; exit 1; }
done
if grep -qF "$source" "$prefix/games/munchfire"; then
  echo "the installed binary holds the source folder $source" >&2
  exit 1
fi

cd "$work/elsewhere"
status=0
env -u MUNCHFIRE_ASSETS -u MUNCHFIRE_FONT_DIR -u DISPLAY -u WAYLAND_DISPLAY \
  XDG_STATE_HOME="$work/state" \
  "$prefix/games/munchfire" --headless --bot --frames 3000 --fixed-dt 0.0166667 \
  --data-dir "$work/data" --verbose >"$work/out.txt" 2>"$work/err.txt" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/err.txt" >&2
  echo "the installed binary exited with $status" >&2
  exit 1
fi
grep -q "^frames=3000 level=[0-9]* money=[0-9]* bought=[1-9]" "$work/out.txt" ||
  { cat "$work/out.txt" "$work/err.txt" >&2; echo "no summary of a played run" >&2; exit 1; }
grep -qF "assets from $prefix/$assets," "$work/err.txt" ||
  { cat "$work/err.txt" >&2; echo "the assets did not come from the prefix" >&2; exit 1; }
[ -f "$work/data/savesPlayerStats" ] || { echo "the run saved nothing" >&2; exit 1; }
grep -q "^\[info\] ran 3000 frames" "$work/state/munchfire/munchfire.log" ||
  { echo "the run left no log file in \$XDG_STATE_HOME/munchfire" >&2; exit 1; }
echo "installed run: $(cat "$work/out.txt")"
