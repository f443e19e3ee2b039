#!/usr/bin/env bash
# Start-up (headless, to the first input poll and the end) with the demo atlas's groups and the
# U.S. map's labels repeated 1, 2, 5 and 10 times: copy N of each group line gets names starting
# "N:" (its parent too), so lookups by name and parent grow with the table. Two layouts of the
# macros that change: packed into maps.zoo as a real atlas keeps them, so the archive grows with
# the table too, and loose in maps/, where they are found before the archive's members. Each
# start-up is checked to run without a message; each figure is the median of several runs, the
# programs taking turns. The goal is 10 times the atlas within 12 times its start-up.
#
# usage: bench/growth.sh [BUILD_DIR] [PROGRAM...]   (more programs: measured in turns)
# LAYOUTS="packed loose" chooses the layouts, RUNS the runs per figure, CPU a core to pin to.
set -euo pipefail
build=${1:-build}
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$build/src/atlas16")
exes=()
for p in "${programs[@]}"; do exes+=("$(realpath "$p")"); done
checked=${exes[0]}
runs=${RUNS:-9}
layouts=${LAYOUTS:-packed loose}
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")
atlas=$build/atlas
zoo=$(realpath "$build/tools/atlas16-zoo")
[ -f "$atlas/maps.zoo" ] || { echo "growth: no demo atlas in $atlas" >&2; exit 1; }
work=$(mktemp -d); [ -n "${KEEP:-}" ] && echo "work: $work"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now_us() { date +%s%6N; }

mkdir "$work/members"
members=$("$zoo" l "$atlas/maps.zoo" | awk 'NR > 1 { print $5 }')
for m in $members; do "$zoo" x "$atlas/maps.zoo" "$m" >"$work/members/$m"; done

# Copy N of the group lines of a macro: a name and a parent, quoted or not, get the prefix N:.
copy_groups() {
  sed -E -e "s/^group (-t )?(\"([^\"]*)\"|([^ \"]+)) ([^ ]+) (\"([^\"]*)\"|([^ \"]+))\r?\$/group \1\"$1:\3\4\" \5 \"$1:\7\8\"/" \
    -e 't' -e "s/^group (-t )?(\"([^\"]*)\"|([^ \"]+)) ([^ ]+)\r?\$/group \1\"$1:\3\4\" \5/" "$2"
}

for times in 1 2 5 10; do
  dir=$work/x$times
  cp -r "$atlas"/. "$dir/"
  mkdir -p "$dir/maps"
  # Copy N of grpK.mac is gK_Na.mac and gK_Nb.mac, run through a tree of small macros (as small
  # as archive members must be) that start.mac runs after the atlas's own group macros.
  : >"$work/lines"
  for n in $(seq 2 "$times"); do
    for m in "$work"/members/grp*.mac; do
      base=g$(basename "$m" .mac | sed 's/^grp//')_$n
      copy_groups "$n" "$m" >"$work/copy"
      half=$((($(wc -l <"$work/copy") + 1) / 2))
      head -n "$half" "$work/copy" >"$dir/maps/${base}a.mac"
      tail -n +"$((half + 1))" "$work/copy" >"$dir/maps/${base}b.mac"
      printf 'macro maps\\%sa.mac\nmacro maps\\%sb.mac\n' "$base" "$base" >>"$work/lines"
    done
  done
  level=0
  while [ "$(wc -l <"$work/lines")" -gt 1 ]; do
    level=$((level + 1))
    awk -v dir="$dir/maps" -v prefix="t${level}_" '
      { if (size + length($0) + 1 > 2000) { close(file); size = 0 }
        if (size == 0) { file = sprintf("%s/%s%d.mac", dir, prefix, ++n); print prefix n ".mac" > "/dev/stderr" }
        print > file; size += length($0) + 1 }' "$work/lines" 2>"$work/made" >/dev/null
    mapfile -t made <"$work/made"
    printf 'macro maps\\%s\n' "${made[@]}" >"$work/lines"
  done
  if [ "$times" -gt 1 ]; then
    last=$(grep -n '^macro maps\\grp' "$work/members/start.mac" | tail -n1 | cut -d: -f1)
    { head -n "$last" "$work/members/start.mac"
      cat "$work/lines"
      tail -n +"$((last + 1))" "$work/members/start.mac"; } >"$dir/maps/start.mac"
    grep '^label' "$work/members/usa.mac" >"$dir/maps/labels.mac"
    { cat "$work/members/usa.mac"
      for _ in $(seq 2 "$times"); do echo 'macro maps\labels.mac'; done; } >"$dir/maps/usa.mac"
  fi
  printf 'screenshot %s/first.png\n' "$dir" >"$dir/events.txt"
  groups=$(cat "$work"/members/grp*.mac "$dir"/maps/g*.mac 2>/dev/null | grep -c '^group' || true)
  for layout in $layouts; do
    run=$work/$layout$times
    cp -r "$dir" "$run"
    if [ "$layout" = packed ] && [ -n "$(ls "$run/maps")" ]; then
      "$zoo" a "$run/maps.zoo" "$run"/maps/*.mac >/dev/null
      rm -r "$run/maps"
    fi
    # Archives written within the file system's stamp step are read afresh each time.
    sleep 0.3
    # The start-up must run every line: a message is a failed line.
    (cd "$run" && "$checked" --headless --messages --events events.txt -A. \
      'maps\start.mac' >/dev/null 2>"$work/messages")
    if [ -s "$work/messages" ]; then
      echo "growth: start-up at $times times the atlas ($layout) fails:" >&2
      head -n 5 "$work/messages" >&2
      exit 1
    fi
    for _ in $(seq "$runs"); do
      for i in "${!programs[@]}"; do
        key=$(echo "${programs[$i]}" | md5sum | cut -c1-8)
        t0=$(now_us)
        (cd "$run" && "${pin[@]}" "${exes[$i]}" --headless --events events.txt -A. \
          'maps\start.mac' >/dev/null)
        echo $(($(now_us) - t0)) >>"$work/runs-$layout-$times-$key"
      done
    done
    for p in "${programs[@]}"; do
      key=$(echo "$p" | md5sum | cut -c1-8)
      median <"$work/runs-$layout-$times-$key" >"$work/t-$layout-$times-$key"
      printf 'figure: start-up at %2d times the atlas (%5d groups, %-6s) %7.1f ms  %s\n' \
        "$times" "$groups" "$layout" \
        "$(awk -v u="$(cat "$work/t-$layout-$times-$key")" 'BEGIN { print u / 1000 }')" "$p"
    done
    rm -rf "$run"
  done
done
for layout in $layouts; do
  for p in "${programs[@]}"; do
    key=$(echo "$p" | md5sum | cut -c1-8)
    awk -v one="$(cat "$work/t-$layout-1-$key")" -v ten="$(cat "$work/t-$layout-10-$key")" \
      -v p="$p" -v layout="$layout" 'BEGIN {
      r = ten / one
      printf "goal: start-up at 10 times the atlas %.1f times that at 1 (goal <= 12, %s) %s  %s\n",
        r, layout, r <= 12 ? "met" : "MISSED", p }'
  done
done
