#!/usr/bin/env bash
# Every benchmark beside its peer in one run, then the figures and goals of all of them.
#
# usage: bench/run.sh [BUILD_DIR]
set -uo pipefail
build=${1:-build}
here=$(dirname "$0")
log=$(mktemp)
trap 'rm -f "$log"' EXIT

run() {
  echo "== $*"
  "$@" 2>&1 | tee -a "$log"
}

echo "== build: $(cat "$build/bench/build-type.txt")"
# Five repetitions of each benchmark in random order, so that a benchmark and its peer see the
# machine alike; each figure is the median.
for b in "$build"/bench/*_bench; do
  run "$b" --benchmark_min_time=0.1 --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
done
SIZE=${LZD_SIZE:-20000000} run "$here/lzd_vs_compress.sh" "$build" 9
run "$here/startup.sh" "$build/src/atlas16"
run "$here/growth.sh" "$build"
run "$here/atlas_build.sh" "$build"
run "$here/idle.sh" "$build/src/atlas16" 10 "$build/atlas"
run "$here/latency.sh" "$build" 5

echo
echo "== figures (ours | peer | ratio, goal)"
grep -E "^(goal|figure):" "$log" | sed -E 's/^(goal|figure): //'
