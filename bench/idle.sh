#!/usr/bin/env bash
# CPU use of the program waiting for input in its SDL window under Xvfb: the share of one core
# it takes over a few seconds once start-up is over, on the U.S. map of the atlas given (Enter
# leaves its opening picture), else on the opening screen. The goal is below 1 %.
#
# usage: bench/idle.sh [PROGRAM] [SECONDS] [ATLAS_DIR]
set -euo pipefail
exe=$(realpath "${1:-build/src/atlas16}")
seconds=${2:-3}
atlas=${3:-}
work=$(mktemp -d)
trap 'kill ${app:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"
export XDG_CONFIG_HOME=$work/config
if [ -n "$atlas" ]; then
  cp -r "$atlas" "$work/atlas"
  (cd "$work/atlas" && exec "$exe" -A. 'maps\start.mac' >/dev/null 2>&1) &
  app=$!
  win=$(timeout 20 xdotool search --sync --pid "$app" | head -n 1)
  sleep 1
  xdotool key --window "$win" Return
  where="on the U.S. map"
else
  # The opening screen ends on its own after its minimum time; then the main loop waits.
  (cd "$work" && exec "$exe" >/dev/null 2>&1) &
  app=$!
  where="on the opening screen"
fi
sleep 2
# Nanoseconds on a CPU, of all the program's threads.
cpu_ns() { cat /proc/"$app"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }
t0=$(cpu_ns)
sleep "$seconds"
t1=$(cpu_ns)
awk -v d=$((t1 - t0)) -v s="$seconds" -v where="$where" 'BEGIN {
  p = 100 * d / (1e9 * s)
  printf "goal: idle in the SDL window %s %.2f %% of a core (goal < 1) %s\n", where, p,
    p < 1 ? "met" : "MISSED" }'
