#!/bin/sh
# Fails when a layer's library uses a symbol that only a library above it defines: the link-time
# side of the include check. Usage: link-layers.sh LIB... (the layers' static libraries, lowest
# first).
set -eu
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
n=0
for lib in "$@"; do
  n=$((n + 1))
  nm --defined-only --extern-only --format=posix "$lib" 2>/dev/null |
    awk 'NF >= 2 && $2 != "U" { print $1 }' | sort -u >"$tmp/def.$n"
  nm --undefined-only --format=posix "$lib" 2>/dev/null | awk '{ print $1 }' | sort -u >"$tmp/und.$n"
done
bad=0
i=0
for lib in "$@"; do
  i=$((i + 1))
  j=$((i + 1))
  while [ "$j" -le "$n" ]; do
    upper="$(eval echo "\${$j}")"
    comm -12 "$tmp/und.$i" "$tmp/def.$j" | while read -r symbol; do
      echo "$(basename "$lib") uses $(echo "$symbol" | c++filt) from the layer above it, $(basename "$upper")"
    done >"$tmp/up"
    if [ -s "$tmp/up" ]; then
      cat "$tmp/up"
      bad=1
    fi
    j=$((j + 1))
  done
done
exit $bad
