#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages.
# Idempotent and non-interactive; returns quickly when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format clang-14 libclang-rt-14-dev dpkg-dev
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev libstb-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri fonts-dejavu-core
  librsvg2-bin help2man lintian desktop-file-utils appstream
  mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system-runtime-serialization4.0-cil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
