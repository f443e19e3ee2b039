#!/usr/bin/env bash
# CPU use of the program waiting for input in its SDL window under Xvfb: the share of one core
# it takes over a few seconds once start-up is over. The goal is below 1 %.
#
# usage: bench/idle.sh [PROGRAM] [SECONDS]
set -euo pipefail
exe=$(realpath "${1:-build/src/atlas16}")
seconds=${2:-3}
work=$(mktemp -d)
trap 'kill ${app:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"
# The opening screen ends on its own after its minimum time; then the main loop waits.
(cd "$work" && exec "$exe" >/dev/null 2>&1) &
app=$!
sleep 2
ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  p = 100 * d / (hz * s)
  printf "goal: idle in the SDL window %.2f %% of a core (goal < 1) %s\n", p, p < 1 ? "met" : "MISSED" }'
