#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz), makes their seed corpora and runs them, at
# most FUZZ_JOBS (default 4) at once, each for SECONDS (default 60):
#   fuzz/run.sh [SECONDS] [TARGET...]        TARGET: NAME of a fuzz/NAME_fuzz.cpp; all by default
# A crash, leak, sanitizer report or an input taking over 5 s fails the run; the reproducer is
# left in build-fuzz/artifacts/ beside the target's log. Inputs a fuzzer adds to its corpus
# (build-fuzz/corpus/TARGET) are kept for the next run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DATLAS16_FUZZ=ON -DATLAS16_WERROR=ON \
  -DATLAS16_BENCH=OFF >/dev/null
echo "building the fuzz targets in $build"
if ! cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]/%/_fuzz}" atlas16-zoo atlas16-img \
  >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  exit 1
fi
"$root/fuzz/make_corpora.sh" "$build" "$build/corpus"

artifacts=$build/artifacts
mkdir -p "$artifacts"
export UBSAN_OPTIONS=print_stacktrace=1
# Leaks inside system libraries' caches are not the program's.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
# At most FUZZ_JOBS targets (default 4) run at a time.
jobs=${FUZZ_JOBS:-4}
failed=0
report() {
  local t=$1 status=$2
  if [ "$status" -eq 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$artifacts/$t.log")
    echo "fuzz $t: ok, $runs runs in $seconds s"
  else
    failed=1
    echo "fuzz $t: FAILED (log: $artifacts/$t.log)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)|^artifact_prefix|Test unit written' \
      "$artifacts/$t.log" || tail -n 20 "$artifacts/$t.log"
  fi
}
declare -A running=()
wait_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  report "${running[$pid]}" "$status"
  unset "running[$pid]"
}
for t in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do wait_one; done
  dict=()
  if [ -f "$root/fuzz/$t.dict" ]; then dict=(-dict="$root/fuzz/$t.dict"); fi
  "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$t-" "${dict[@]}" "$build/corpus/$t" >"$artifacts/$t.log" 2>&1 &
  running[$!]=$t
done
while [ ${#running[@]} -gt 0 ]; do wait_one; done
exit $failed
