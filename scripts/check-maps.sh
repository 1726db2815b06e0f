#!/usr/bin/env bash
# Fails when a layer's map (engine/, toolkit/, game/ and app/ README.md) and its tree disagree: every
# folder of the layer must be named in the map as `folder/` (or `layer/folder/`), and every
# folder the map names in backticks must exist (in the layer, or from the top of the tree), and
# every header it names must exist in the layer; and of the layers' sources only engine/render/gl/
# includes the GL loader.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
for layer in engine toolkit game app; do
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

# The engine's map puts the GL backend in render/gl/: no other source of the layers includes the
# GL loader (benchmarks may, to wait for the GPU).
while IFS= read -r stray; do
  echo "check-maps: $stray includes the GL loader outside engine/render/gl/" >&2
  status=1
done < <(git grep -l '#include <epoxy/' -- engine toolkit game app ':!engine/render/gl/' \
  2>/dev/null || true)
exit "$status"
