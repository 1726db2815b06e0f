#!/usr/bin/env bash
# Fails when a layer's map (engine/, toolkit/ and game/ README.md) and its tree disagree: every
# folder of the layer must be named in the map as `folder/` (or `layer/folder/`), and every
# folder the map names in backticks must exist (in the layer, or from the top of the tree), and
# every header it names must exist in the layer; and the layers include GL, SDL, OpenAL and Bullet
# only in the engine's folders that wrap them.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
for layer in engine toolkit game; do
  map="$layer/README.md"
  while IFS= read -r dir; do
    rel=${dir#"$layer"/}
    if ! grep -qF "\`$rel/\`" "$map" && ! grep -qF "\`$dir/\`" "$map"; then
      echo "check-maps: $map does not name the folder \`$rel/\`" >&2
      status=1
    fi
  done < <(find "$layer" -mindepth 1 -type d | sort)
  while IFS= read -r named; do
    if [ ! -d "$layer/$named" ] && [ ! -d "$named" ]; then
      echo "check-maps: $map names \`$named/\`, which is not a folder of $layer/" >&2
      status=1
    fi
  done < <(grep -o '`[a-z_/]*/`' "$map" | tr -d '`' | sed 's|/$||' | sort -u)
  while IFS= read -r header; do
    if [ -z "$(find "$layer" -name "$header" -print -quit)" ]; then
      echo "check-maps: $map names \`$header\`, which is not a header of $layer/" >&2
      status=1
    fi
  done < <(grep -o '`[a-z_]*\.h`' "$map" | tr -d '`' | sort -u)
done

# The third-party libraries stay behind the engine: each is included only by the engine's folders
# that wrap it, and GL is called only from engine/render/gl/ (benchmarks and tests may reach
# further, to wait for the GPU or to drive a device; the example games may not). One line per
# library: its name, the folders allowed, then the include pattern.
layers=(engine toolkit game app examples)
third_party=(
  "GL|engine/render/gl/|#include [<\"](epoxy/|GL/|GLES[0-9]*/|EGL/)"
  "SDL|engine/input/ engine/platform/ engine/render/gl/|#include [<\"]SDL[_a-z0-9]*\.h"
  "AL|engine/audio/|#include [<\"](AL/|al\.h|alc\.h)"
  "Bullet|engine/physics/|#include [<\"](bt[A-Z]|Bullet|LinearMath)"
)
for entry in "${third_party[@]}"; do
  IFS='|' read -r name allowed pattern <<<"$entry"
  excluded=()
  for folder in $allowed; do excluded+=(":!$folder"); done
  while IFS= read -r stray; do
    echo "check-maps: $stray includes $name outside ${allowed// / or }" >&2
    status=1
  done < <(git grep -nE "$pattern" -- "${layers[@]}" "${excluded[@]}" 2>/dev/null || true)
done
while IFS= read -r stray; do
  echo "check-maps: $stray calls GL outside engine/render/gl/" >&2
  status=1
done < <(git grep -nE '\bgl[A-Z][A-Za-z0-9]*[[:space:]]*\(' -- "${layers[@]}" \
  ':!engine/render/gl/' 2>/dev/null || true)
exit "$status"
