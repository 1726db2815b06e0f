#!/usr/bin/env bash
# The test command: installs what is missing, checks the layout of the sources and that the
# layers' maps name their folders, builds the release preset and runs every test (the seeded bot
# run against the stored expected one among them).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/check-maps.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)" "$@"
