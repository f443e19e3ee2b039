#!/usr/bin/env bash
# Start-up (headless, to the first input poll and the end) with the demo atlas's groups and the
# U.S. map's labels repeated 1, 2, 5 and 10 times: copy N of each group line gets names starting
# "N:" (its parent too), so lookups by name and parent grow with the table. Each figure is the
# median of several runs; the goal is 10 times the atlas within 12 times its start-up.
#
# usage: bench/growth.sh [BUILD_DIR] [PROGRAM...]   (more programs: measured in turns)
set -euo pipefail
build=${1:-build}
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$build/src/atlas16")
runs=${RUNS:-9}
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
  mkdir -p "$dir/m"
  cp -r "$atlas"/. "$dir/"
  cp "$work/members"/* "$dir/m/"
  # Copies go to macros of their own, as members must be small: copy N of grpK.mac is gK_N.mac,
  # run by cN.mac, which start.mac runs after the atlas's own group macros.
  copies=()
  for n in $(seq 2 "$times"); do
    for m in "$work"/members/grp*.mac; do
      base=g$(basename "$m" .mac | sed 's/^grp//')_$n
      copy_groups "$n" "$m" >"$work/copy"
      half=$((($(wc -l <"$work/copy") + 1) / 2))
      head -n "$half" "$work/copy" >"$dir/m/${base}a.mac"
      tail -n +"$((half + 1))" "$work/copy" >"$dir/m/${base}b.mac"
      copies+=("${base}a.mac" "${base}b.mac")
      printf 'macro maps\\%sa.mac\nmacro maps\\%sb.mac\n' "$base" "$base"
    done >"$dir/m/c$n.mac"
    copies+=("c$n.mac")
  done
  last=$(grep -n '^macro maps\\grp' "$work/members/start.mac" | tail -n1 | cut -d: -f1)
  { head -n "$last" "$work/members/start.mac"
    for n in $(seq 2 "$times"); do printf 'macro maps\\c%s.mac\n' "$n"; done
    tail -n +"$((last + 1))" "$work/members/start.mac"; } >"$dir/m/start.mac"
  grep '^label' "$work/members/usa.mac" >"$dir/m/labels.mac"
  [ "$times" -eq 1 ] || copies+=(labels.mac)
  for _ in $(seq 2 "$times"); do echo 'macro maps\labels.mac'; done >>"$dir/m/usa.mac"
  rm "$dir/maps.zoo"
  (cd "$dir/m" && "$zoo" a ../maps.zoo $members "${copies[@]}" >/dev/null)
  printf 'screenshot %s/first.png\n' "$dir" >"$dir/events.txt"
  groups=$(cat "$dir"/m/g*.mac | grep -c '^group')
  for p in "${programs[@]}"; do
    exe=$(realpath "$p")
    for _ in $(seq "$runs"); do
      t0=$(now_us)
      (cd "$dir" && "$exe" --headless --events events.txt -A. 'maps\start.mac' >/dev/null)
      echo $(($(now_us) - t0))
    done | median >"$work/t-$times-$(echo "$p" | md5sum | cut -c1-8)"
    us=$(cat "$work/t-$times-$(echo "$p" | md5sum | cut -c1-8)")
    printf 'figure: start-up at %2d times the atlas (%5d groups) %7.1f ms  %s\n' "$times" \
      "$groups" "$(awk -v u="$us" 'BEGIN { print u / 1000 }')" "$p"
  done
done
for p in "${programs[@]}"; do
  key=$(echo "$p" | md5sum | cut -c1-8)
  awk -v one="$(cat "$work/t-1-$key")" -v ten="$(cat "$work/t-10-$key")" -v p="$p" 'BEGIN {
    r = ten / one
    printf "goal: start-up at 10 times the atlas %.1f times that at 1 (goal <= 12) %s  %s\n", r,
      r <= 12 ? "met" : "MISSED", p }'
done
