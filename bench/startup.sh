#!/usr/bin/env bash
# Start-up to the first presented frame: the SDL window under Xvfb (time until the window is
# mapped; the first frame follows at the first input poll) and the headless backend (a screenshot
# taken at the first input poll, then the end), each the median of several runs. The goal is
# below 100 ms.
set -euo pipefail
exe=${1:-build/src/atlas16}
runs=${RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now_ms() { date +%s%3N; }

printf 'screenshot %s/first.png\n' "$work" >"$work/events.txt"
for _ in $(seq "$runs"); do
  t0=$(now_ms)
  "$exe" --headless --events "$work/events.txt" >/dev/null
  echo $(($(now_ms) - t0))
done | median >"$work/headless"
printf 'goal: start-up, first frame and shutdown (headless) %s ms (goal < 100) %s\n' \
  "$(cat "$work/headless")" "$(awk '{ print $1 < 100 ? "met" : "MISSED" }' "$work/headless")"

if command -v Xvfb >/dev/null; then
  cc -O2 -o "$work/first_window" "$(dirname "$0")/first_window.c" -lX11
  . "$(dirname "$0")/xvfb.sh"
  start_xvfb "$work"
  for _ in $(seq "$runs"); do
    "$work/first_window" "$exe" 2>/dev/null || { echo "startup: no window from $exe" >&2; exit 1; }
  done | median >"$work/sdl"
  printf 'goal: start-up to the window shown (SDL, Xvfb) %s ms (goal < 100) %s\n' \
    "$(cat "$work/sdl")" "$(awk '{ print $1 < 100 ? "met" : "MISSED" }' "$work/sdl")"
fi
