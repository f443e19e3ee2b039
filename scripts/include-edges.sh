#!/bin/sh
# Lists the #include edges between the folders of src/ ("from -> to  count"); with --check, fails
# on every include that the layer table below does not allow, naming the file and the rule.
#
# The folders form layers; each may include itself and the layers below it, never one above it
# (docs/layers.md says why, and what to do when a lower folder must reach up).
set -eu
src="$(cd "$(dirname "$0")/../src" && pwd)"

# The layers from the ground up.
#   platform  the kit, the planar screen, DOS and BIOS services, the backends
#   state     what every subsystem shares: work buffers, search paths, screen rectangles,
#             runFlag and the pointer, the text buffer
#   image     the map image format and its decoder
#   ui        windows, Hotspots and the current ones, dialogs, menu titles and pull-downs
#   archive   zoo archives, lzd, the file search through archives
#   text      the text window, texts and text items, the place-name index window
#   script    the command language, map groups, labels, image commands
#   print     printers, image files and the print dialog
#   core      the main loop, the menu bar's table, start-up; main.cpp above it
layers="platform state image ui archive text script print core"

# The folders a folder may include: those below it.
allowed() {
  below=""
  for layer in $layers "(src)"; do
    if [ "$layer" = "$1" ]; then
      echo "$below"
      return
    fi
    below="${below:+$below }$layer"
  done
  echo "?"
}

# "file folder target" for every include of another folder.
includes() {
  cd "$src"
  grep -rHoE '^#include "[a-z_]+/' --include='*.cpp' --include='*.h' . |
    sed -E 's#^\./(([a-z_]+)/[^:]*):\#include "([a-z_]+)/#\1 \2 \3#; s#^\./([^/:]*):\#include "([a-z_]+)/#\1 (src) \2#' |
    awk '$2 != $3'
}

# CMake's list of the layers' libraries (ATLAS16_LAYERS, given by the IncludeLayers test) must be
# this table.
if [ -n "${ATLAS16_LAYERS:-}" ] && [ "platform $ATLAS16_LAYERS" != "$layers" ]; then
  echo "the layers of CMake's ATLAS16_LAYERS (platform $ATLAS16_LAYERS) differ from the table in scripts/include-edges.sh ($layers)"
  exit 1
fi

if [ "${1:-}" != "--check" ]; then
  includes | awk '{ print $2, $3 }' | sort | uniq -c | awk '{ printf "%-9s -> %-9s %d\n", $2, $3, $1 }'
  exit 0
fi
includes | {
  bad=0
  while read -r file from to; do
    rule="$(allowed "$from")"
    if [ "$rule" = "?" ]; then
      echo "src/$file: the folder $from is in no layer (layer table in scripts/include-edges.sh)"
      bad=1
      continue
    fi
    case " $rule " in
      *" $to "*) ;;
      *)
        echo "src/$file includes $to/: $from may include only ${rule:-itself} (layer table in scripts/include-edges.sh)"
        bad=1
        ;;
    esac
  done
  exit $bad
}
