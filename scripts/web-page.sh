#!/usr/bin/env bash
# Writes an atlas as a static web page: the program's .js and .wasm (a web build), the page, and
# the atlas folder packaged as atlas-data.data, installed in the page under /usr/share/atlas16.
#   web-page.sh PROGRAM_DIR ATLAS_DIR OUT_DIR [MACRO]
# PROGRAM_DIR holds atlas16.js and atlas16.wasm; MACRO (default maps\start.mac) is the start-up
# macro of an atlas folder without its own atlas.start.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 PROGRAM_DIR ATLAS_DIR OUT_DIR [MACRO]" >&2
  exit 2
fi
program="$1" atlas="$2" out="$3" macro="${4:-maps\\start.mac}"
here="$(cd "$(dirname "$0")/.." && pwd)"
packager="${EMSCRIPTEN_ROOT:-/usr/share/emscripten}/tools/file_packager.py"
for f in "$program/atlas16.js" "$program/atlas16.wasm" "$packager"; do
  [ -f "$f" ] || { echo "$0: $f is missing" >&2; exit 1; }
done
[ -d "$atlas" ] || { echo "$0: no atlas folder $atlas" >&2; exit 1; }
atlas="$(cd "$atlas" && pwd)"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
cp "$program/atlas16.js" "$program/atlas16.wasm" "$here"/src/platform/web/page/* "$out/"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
extra=()
if [ ! -f "$atlas/atlas.start" ]; then
  printf 'APATH=.\nmacro=%s\n' "$macro" > "$stage/atlas.start"
  extra=("$stage/atlas.start@/usr/share/atlas16/atlas.start")
fi
# The packager takes paths relative to the current folder; a build tree's own files stay out.
cd "$atlas"
python3 "$packager" "$out/atlas-data.data" --preload ".@/usr/share/atlas16" "${extra[@]}" \
  --exclude '*/CMakeFiles' '*/Makefile' '*/cmake_install.cmake' '*/CTestTestfile.cmake' \
  --js-output="$out/atlas-data.js" 2>&1 >/dev/null | { grep -v '^Remember to build' || true; } >&2
echo "web page in $out ($(du -sk "$out" | cut -f1) KB)"
