#!/bin/sh
# Opens atlas16 under a window manager on the X server in $DISPLAY with the window.conf in
# $XDG_CONFIG_HOME, then prints the frame's and the inside's geometry, one line each:
#   frame LEFT TOP RIGHT BOTTOM
#   inside WIDTH HEIGHT
# and ends the program as a session end would (SIGTERM). Usage: sdl_fit.sh ATLAS16 [ARGS...]
set -eu
exe=$1
shift
# The run hides the data folders from the program; the manager needs its themes.
XDG_DATA_DIRS=/usr/local/share:/usr/share openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break
  sleep 0.1
done
"$exe" "$@" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
# The manager frames and places the window; the program may then fit it once more.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
set -- $extents
echo "frame $((X - $1)) $((Y - $3)) $((X + WIDTH + $2)) $((Y + HEIGHT + $4))"
echo "inside $WIDTH $HEIGHT"
kill -TERM "$pid"
wait "$pid"
