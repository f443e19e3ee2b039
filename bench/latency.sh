#!/usr/bin/env bash
# Input-to-pixels latency in the SDL window under Xvfb (XTest in, XDamage out) beside the work
# of the same actions in a headless run (bench/latency.c), for each action of the table.
#
# usage: bench/latency.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
exe=$(realpath "$build/src/atlas16")
command -v Xvfb >/dev/null || { echo "latency: skipped, Xvfb not installed"; exit 0; }
work=$(mktemp -d)
trap 'kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
if ! cc -O2 -Wall -o "$work/latency" "$(dirname "$0")/latency.c" -lX11 -lXtst -lXdamage \
  2>"$work/cc.log"; then
  echo "latency: skipped, cannot build the tool (libx11-dev, libxtst-dev, libxdamage-dev?)"
  cat "$work/cc.log" >&2
  exit 0
fi
cp -r "$build/atlas" "$work/atlas"
# The window's size and place are not taken from, nor left in, the user's settings.
export XDG_CONFIG_HOME=$work/config
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"
"$work/latency" "$exe" "$work/atlas" "$rounds"
