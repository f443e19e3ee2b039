#!/bin/sh
# Lists the #include edges between the folders of src/ ("from -> to  count"), and with --check
# fails on any that points up: ui/ and platform/ include nothing of the subsystems above them.
set -eu
src="$(cd "$(dirname "$0")/../src" && pwd)"
edges() {
  cd "$src"
  grep -rHoE '^#include "[a-z_]+/' --include='*.cpp' --include='*.h' . |
    sed -E 's#^\./([a-z_]+)/[^:]*:\#include "([a-z_]+)/#\1 \2#; s#^\./[^/:]*:\#include "([a-z_]+)/#(src) \1#' |
    awk '$1 != $2' | sort | uniq -c | awk '{ printf "%-9s -> %-9s %d\n", $2, $3, $1 }'
}
if [ "${1:-}" != "--check" ]; then
  edges
  exit 0
fi
up="$(edges | awk '($1 == "ui" || $1 == "platform") && $3 != "ui" && $3 != "platform"')"
if [ -n "$up" ]; then
  echo "upward includes:"
  echo "$up"
  exit 1
fi
