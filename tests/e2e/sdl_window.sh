#!/bin/sh
# Drives atlas16 in a real window on the X server in $DISPLAY, as a user would: Enter on the
# opening picture, a click at X Y, F12 for a screenshot in $XDG_PICTURES_DIR; then the window
# is closed. Prints the title the window manager shows. Usage: sdl_window.sh ATLAS16
# ATLAS-FOLDER X Y (under xvfb-run).
set -eu
exe=$1 atlas=$2 x=$3 y=$4
"$exe" --aspect off --scale 1 "-A$atlas" 'maps\start.mac' &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1)
sleep 1
xdotool key --window "$win" Return
# The start-up macro runs after the Enter; a window that idled in each of its polls took half
# a minute here, and the click below would land on the opening picture.
sleep 3
xdotool mousemove --window "$win" "$x" "$y" click --window "$win" 1
sleep 2
LC_ALL=C.UTF-8 xprop -notype -id "$win" _NET_WM_NAME
xdotool key --window "$win" F12
sleep 1
