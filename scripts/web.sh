#!/usr/bin/env bash
# The browser version: installs what it needs, builds SDL2 and Bullet for WebAssembly once into a
# cache outside the checkout, and builds the game into build/web/.
#   bash scripts/web.sh           build the site build/web/ (page, worker, manifest, icons, the
#                                 game's hashed .js, .wasm and packed assets, each with a .gz
#                                 and a .br beside it)
#   bash scripts/web.sh serve     build, then serve it on http://127.0.0.1:${PORT:-8080}/ with the
#                                 compression and caching headers of a real host
#   bash scripts/web.sh test      build, then play it in headless Chromium (screenshots in
#                                 build/web-test/)
#   bash scripts/web.sh bench     build, then measure the download, the first frame on slow 4G and
#                                 the frame times at pixel densities 1, 2 and 3 in Chromium
#   bash scripts/web.sh deps      only install the tools and build the cached libraries
# MUNCHFIRE_WEB_CACHE overrides the cache folder (default ~/.cache/munchfire-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cache=${MUNCHFIRE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/munchfire-web}
jobs=${MUNCHFIRE_WEB_JOBS:-$(nproc)}
# Debian's emscripten finds its JavaScript optimiser's parser (acorn) among Debian's node
# modules, which a Node.js from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcc checks its toolchain on every call unless it can note the result in its cache, which
# Debian's package keeps read-only: that check is half the time of each of SDL2's configure tests.
export EMCC_SKIP_SANITY_CHECK=1

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

log() { echo "web: [${SECONDS}s] $*" >&2; }

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

install_tools() {
  local missing=()
  for p in emscripten chromium dpkg-dev npm nodejs python3 gzip fonttools brotli; do
    # Another Node.js may provide node and npm; then Debian's packages are not needed.
    if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
    if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
    installed "$p" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Debian's source packages: enables deb-src for the release the machine runs, once.
enable_sources() {
  local list=/etc/apt/sources.list.d/munchfire-deb-src.sources
  if [ -f "$list" ] || grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  log "enabling Debian source packages for $codename"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks Debian's source package $1 into $cache/src/ and prints its folder.
fetch_source() {
  local package=$1 folder
  mkdir -p "$cache/src"
  folder=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  if [ -z "$folder" ]; then
    enable_sources
    (cd "$cache/src" && apt-get source -qq "$package" >/dev/null 2>&1) || {
      # The lists may predate the deb-src entry.
      "${sudo_cmd[@]}" apt-get update -qq
      (cd "$cache/src" && apt-get source -qq "$package" >/dev/null)
    }
    folder=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  fi
  [ -n "$folder" ] || { log "no source folder for $package"; exit 1; }
  echo "$folder"
}

# Runs a build step of library $1 with its output appended to the library's log, which is shown
# in its last lines when the step fails.
logged() {
  local log_file="$cache/build/$1.log"
  shift
  mkdir -p "$cache/build"
  "$@" >>"$log_file" 2>&1 || { tail -n 30 "$log_file"; exit 1; }
}

build_sdl() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  local src
  src=$(fetch_source libsdl2 libsdl2)
  log "building SDL2 from $src"
  rm -rf "$cache/build/sdl2" "$cache/build/sdl2.log"
  logged sdl2 emcmake cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_HIDAPI=OFF
  logged sdl2 cmake --build "$cache/build/sdl2" -j "$jobs"
  logged sdl2 cmake --install "$cache/build/sdl2"
}

build_bullet() {
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return
  local src
  src=$(fetch_source bullet bullet)
  log "building Bullet from $src"
  rm -rf "$cache/build/bullet" "$cache/build/bullet.log"
  logged bullet emcmake cmake -S "$src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
  logged bullet cmake --build "$cache/build/bullet" -j "$jobs" --target LinearMath BulletCollision \
    BulletDynamics
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$cache/build/bullet/src/LinearMath/libLinearMath.a" \
    "$cache/build/bullet/src/BulletCollision/libBulletCollision.a" "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  cp "$cache/build/bullet/src/BulletDynamics/libBulletDynamics.a" "$prefix/lib/"
}

# The header-only libraries the game uses are the desktop's own Debian packages.
link_headers() {
  mkdir -p "$prefix/include"
  for h in glm nlohmann stb; do
    ln -sfn "/usr/include/$h" "$prefix/include/$h"
  done
}

deps() {
  # The header-only libraries and the fonts are the desktop's.
  bash "$root/scripts/setup.sh"
  install_tools
  emscripten_version=$(emcc -dumpversion)
  # A new recipe (the flags below) gets a folder of its own, so no stale build is reused.
  prefix="$cache/emscripten-$emscripten_version-sdl2-bullet-2"
  mkdir -p "$prefix" "$cache/build"
  build_sdl
  build_bullet
  link_headers
}

config="$root/build/web-cmake"
# What the build makes, before web/publish.py turns it into the site.
built="$config/out"
# Debian's Python, which has Debian's fonttools (another python3 may come first on PATH).
debian_python=/usr/bin/python3

# A copy of the assets whose fonts keep only the glyphs the game's texts need; the desktop build
# and its tarball keep the whole fonts. Files are replaced only when they change, so that an
# unchanged tree does not relink.
stage_assets() {
  "$debian_python" "$root/web/fonts.py" stage "$root" "$config/assets"
}

build_game() {
  log "building the game for the browser"
  stage_assets
  # Configured every time, so that a tree made against another cache follows this one.
  emcmake cmake -S "$root" -B "$config" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMUNCHFIRE_WEB_PREFIX="$prefix" -DMUNCHFIRE_WEB_OUTPUT="$built" \
    -DMUNCHFIRE_WEB_ASSETS="$config/assets" -DMUNCHFIRE_TESTS=OFF -DMUNCHFIRE_BENCH=OFF \
    -DMUNCHFIRE_TOOLS=OFF -DMUNCHFIRE_PCH=OFF >/dev/null
  cmake --build "$config" -j "$jobs" --target munchfire_web
  "$debian_python" "$root/web/publish.py" "$built" "$root/build/web"
}

# Fails when a text the game ships needs a glyph the browser's fonts lack.
check_fonts() {
  "$debian_python" "$root/web/fonts.py" check "$root" "$config"/assets/fonts/*.ttf
}

node_modules() {
  local modules="$cache/node"
  if [ ! -d "$modules/node_modules/playwright-core" ]; then
    log "installing the browser driver (no browser: Debian's chromium is used)"
    mkdir -p "$modules"
    cp "$root/tests/web/package.json" "$modules/package.json"
    (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund \
      --loglevel=error >/dev/null)
  fi
  export NODE_PATH="$modules/node_modules:$NODE_PATH"
}

command=${1:-build}
case "$command" in
  deps)
    deps
    ;;
  build)
    deps
    build_game
    log "built build/web"
    ;;
  serve)
    deps
    build_game
    port=${PORT:-8080}
    log "serving build/web on http://127.0.0.1:$port/"
    exec python3 "$root/tests/web/serve.py" "$root/build/web" "$port"
    ;;
  test)
    deps
    build_game
    node_modules
    log "checking the fonts' glyphs"
    check_fonts
    log "playing it in headless Chromium"
    exec node "$root/tests/web/play_test.js" "$root/build/web" "$root/build/web-test" "$built"
    ;;
  bench)
    deps
    build_game
    node_modules
    node "$root/bench/web/load.js" "$root/build/web"
    exec node "$root/bench/web/frames.js" "$root/build/web" "${FRAMES:-600}"
    ;;
  *)
    echo "usage: bash scripts/web.sh [build|serve|test|bench|deps]" >&2
    exit 2
    ;;
esac
