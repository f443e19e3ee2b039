#!/usr/bin/env bash
# Times the atlas builder on 2 cores beside ogr2ogr converting the same TopoJSON (the counties
# file, every layer) to the country map's projection, in the same run.
#   bench/atlas_vs_ogr2ogr.sh [BUILD]
set -euo pipefail
build=${1:-build}
data=$build/atlas-data/node_modules
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

start=$(date +%s.%N)
taskset -c 0,1 "$build/tools/atlas16-atlas" --data "$data" --out "$out/atlas" --jobs 2 > "$out/log"
atlas=$(echo "$(date +%s.%N) - $start" | bc)
grep -E '^\[|drawn|written|built' "$out/log"

start=$(date +%s.%N)
for layer in counties states nation; do
  taskset -c 0,1 ogr2ogr -f GeoJSON -s_srs EPSG:4269 -t_srs EPSG:5070 "$out/$layer.json" \
    "$data/us-atlas/counties-10m.json" "$layer"
done
ogr=$(echo "$(date +%s.%N) - $start" | bc)

printf 'atlas16-atlas, whole atlas (%s maps): %.2f s\n' "$(grep -c '^\[' "$out/log")" "$atlas"
printf 'ogr2ogr, counties-10m.json to EPSG:5070: %.2f s\n' "$ogr"
printf 'ratio: %.2f\n' "$(echo "$atlas / $ogr" | bc -l)"
