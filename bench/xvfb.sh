# Sourced by the benchmarks that need an X server: start_xvfb DIR starts Xvfb on a display no
# other server holds, waits until it accepts clients, and exports DISPLAY; its pid is in xvfb.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb not installed" >&2; return 1; }
  Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$1/display" >/dev/null 2>&1 &
  xvfb=$!
  # The server writes its display number once it is ready.
  for _ in $(seq 200); do
    if [ -s "$1/display" ]; then
      DISPLAY=:$(head -n1 "$1/display")
      export DISPLAY
      return 0
    fi
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  echo "Xvfb did not start" >&2
  return 1
}
