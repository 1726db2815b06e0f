#!/usr/bin/env bash
# Rewrites the reference save files in tests/data/nrbf with Mono's BinaryFormatter, through the
# checker's `write` verb. Run it after changing the graphs in NrbfCheck.cs; the tests then hold
# our reader and writer to the new bytes.
#   bash tools/nrbf-check/regenerate.sh [DIR]    (default: tests/data/nrbf)
set -euo pipefail
cd "$(dirname "$0")/../.."

out=${1:-tests/data/nrbf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mcs -warnaserror+ -target:exe "-out:$work/Munchfire.exe" tools/nrbf-check/NrbfCheck.cs
mono "$work/Munchfire.exe" write "$out"
