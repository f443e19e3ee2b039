#!/usr/bin/env bash
# Times the atlas builder on 2 cores making the whole demo atlas, and checks what it made with
# atlas16-check (every link leads somewhere, every map and text runs). A figure without a peer:
# no other tool does this work.
#   bench/atlas_build.sh [BUILD]
set -euo pipefail
build=${1:-build}
data=$build/atlas-data/node_modules
[ -d "$data" ] || { echo "atlas build: no atlas data in $data (make build fetches it)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

start=$(date +%s.%N)
taskset -c 0,1 "$build/tools/atlas16-atlas" --data "$data" --out "$out/atlas" --jobs 2 >"$out/log"
seconds=$(echo "$(date +%s.%N) - $start" | bc)
"$build/tools/atlas16-check" -A"$out/atlas" 'maps\start.mac' >"$out/check" 2>&1 ||
  { cat "$out/check" >&2; echo "atlas build: the atlas made does not check" >&2; exit 1; }
printf 'figure: atlas16-atlas, whole atlas (%s maps), checked: %.2f s\n' \
  "$(grep -c '^\[' "$out/log")" "$seconds"
