#!/usr/bin/env bash
# Builds the .deb as Debian builds its packages (the compiler and linker flags dpkg-buildflags
# gives, with every hardening feature), then checks what it ships: the desktop entry with
# desktop-file-validate, the AppStream metainfo with appstreamcli, and the package with lintian,
# which must find no error and no warning.
#   MUNCHFIRE_PACKAGE_CONTACT="Name <address>" bash scripts/package.sh [BUILD_DIR]
# The contact is the package's maintainer; BUILD_DIR defaults to build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
contact=${MUNCHFIRE_PACKAGE_CONTACT:-}
if [ -z "$contact" ]; then
  echo "package.sh: set MUNCHFIRE_PACKAGE_CONTACT=\"Name <address>\", the package's maintainer" >&2
  exit 2
fi

bash scripts/setup.sh
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go with the compiler's.
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS" LDFLAGS
# Build type None adds no flags of its own to those above, as Debian's CMake builds do.
cmake -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DMUNCHFIRE_TESTS=OFF -DMUNCHFIRE_BENCH=OFF \
  -DMUNCHFIRE_PACKAGE_CONTACT="$contact" >/dev/null
cmake --build "$build"
rm -f "$build"/munchfire_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/munchfire_*.deb)

desktop-file-validate packaging/munchfire.desktop
appstreamcli validate --no-net --explain "$build/desktop/org.munchfire.munchfire.metainfo.xml"
lintian -EvIL +pedantic --fail-on error,warning "$deb"
echo "package.sh: $deb"
