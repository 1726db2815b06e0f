#!/usr/bin/env bash
# The save format's speed against Mono's BinaryFormatter, measured in one run on the very same
# bytes (tests/data/nrbf/player_stats.bin, which Mono itself wrote): our typed Decode and Encode
# of the stats record from nrbf_bench, then Mono's Deserialize and Serialize, taken in turns
# ROUNDS times (default 3) so that both see the same moments of a shared machine. Prints each
# round's times and ratios. Needs the release build (with Mono found, for the checker assembly).
#   bash bench/mono_peer.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
build=build/release
checker=$build/tools/nrbf-check/Munchfire.exe
stream=tests/data/nrbf/player_stats.bin
if [ ! -f "$checker" ] || [ ! -x "$build/bench/nrbf_bench" ]; then
  echo "mono_peer: build the release preset first (with mono and mcs installed)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$checker" "$work/"
mcs -warnaserror+ -r:"$work/Munchfire.exe" -out:"$work/StatsTiming.exe" bench/mono/StatsTiming.cs

ours() {
  "$build/bench/nrbf_bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$1\"" '$1 == name { printf "%.0f", $3 }'
}

for round in $(seq 1 "$rounds"); do
  decode=$(ours GoldenStatsDecode)
  encode=$(ours GoldenStatsEncode)
  mono=$(mono "$work/StatsTiming.exe" "$stream")
  mono_decode=$(awk '$1 == "deserialize_ns" { print $2 }' <<<"$mono")
  mono_encode=$(awk '$1 == "serialize_ns" { print $2 }' <<<"$mono")
  awk -v r="$round" -v d="$decode" -v e="$encode" -v md="$mono_decode" -v me="$mono_encode" \
    'BEGIN { printf "round %d: decode %d ns, Mono %d ns (%.1fx); encode %d ns, Mono %d ns (%.1fx)\n",
             r, d, md, md / d, e, me, me / e }'
done
