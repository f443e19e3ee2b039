#!/usr/bin/env bash
# Instruction counts (callgrind) of the hot paths on fixed inputs, beside the counts recorded in
# bench/instructions.txt: unlike times, they hardly move on a busy machine, so a change of more
# than 2 % shows a regression (or a gain to record). With --update the file is rewritten.
#
# usage: bench/count.sh [BUILD_DIR] [--update]
set -euo pipefail
build=${1:-build}
update=${2:-}
here=$(dirname "$0")
recorded=$here/instructions.txt
command -v valgrind >/dev/null || { echo "count: valgrind not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Counts depend on the compiler's flags: only those of one build type are compared.
built=$(tr -s ' ' <"$build/bench/build-type.txt" | sed 's/ $//')
if [[ $update != --update && -f $recorded ]]; then
  was=$(sed -n 's/^# build: //p' "$recorded")
  if [[ $was != "$built" ]]; then
    echo "count: counts recorded in a build of \"$was\"; $build is \"$built\": not compared" >&2
    echo "count: \`make bench-count\` measures the package's build type" >&2
    exit 1
  fi
fi

# Instructions spent inside FUNCTION (a callgrind name pattern) by COMMAND, over RUNS calls.
count() {
  local name=$1 function=$2 runs=$3
  shift 3
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --collect-atstart=no \
    --toggle-collect="$function" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  local ir
  ir=$(callgrind_annotate "$work/cg" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
  printf '%s\t%d\n' "$name" $((ir / runs)) >>"$work/now"
}

# A megabyte of words in lines, the same on every machine, packed by our packer.
perl -e 'srand(16); my @w = qw(map state county river the of lake 1990 road city);
  my $out = ""; while (length($out) < 1 << 20) { my $line = "";
  $line .= $w[int(rand(@w))] . " " while length($line) < 40 + int(rand(30)); $out .= "$line\r\n"; }
  print substr($out, 0, 1 << 20);' >"$work/text.txt"
(cd "$work" && "$OLDPWD/$build/tools/atlas16-zoo" a text.zoo text.txt >/dev/null)

: >"$work/now"
# Each of the 1,000 runs of MapSwitch decodes the image twice: in the switch and alone.
count "map switch by label click" 'SwitchGrp(*' 1000 \
  "$build/bench/switch_bench" --benchmark_filter=MapSwitch
count "DecodeImage of the map image" 'DecodeImage(*' 2000 \
  "$build/bench/switch_bench" --benchmark_filter=MapSwitch
count "lzd of 1 MB of text" 'LzdDecode(*' 1 "$build/tools/atlas16-zoo" x "$work/text.zoo" text.txt
count "CRC-16 of 1 MB of text" 'Crc16Update(*' 1 "$build/tools/atlas16-zoo" x "$work/text.zoo" text.txt
count "FindFile of member 200 of 200" 'FindFile(*' 1 \
  "$build/bench/findfile_bench" --benchmark_filter=FindMember/199 --benchmark_min_time=0
count "PaintRect of the whole screen" 'PaintRect(*' 1 \
  "$build/bench/kit_bench" --benchmark_filter='BM_PaintRect$' --benchmark_min_time=0

if [[ $update == --update || ! -f $recorded ]]; then
  { echo "# Instructions per run of each hot path (bench/count.sh; valgrind's callgrind)."
    echo "# build: $built"
    cat "$work/now"; } >"$recorded"
  echo "recorded in $recorded:"
  cat "$work/now"
  exit 0
fi
printf '%-34s %14s %14s %8s\n' "hot path" recorded now change
awk -F'\t' 'NR == FNR { if ($0 !~ /^#/) was[$1] = $2; next }
  { c = was[$1] ? 100 * ($2 - was[$1]) / was[$1] : 0
    # Parenthesised: a bare ">" among the arguments of printf would redirect its output.
    printf("%-34s %14s %14d %+7.1f%% %s\n", $1, was[$1] ? was[$1] : "-", $2, c,
      c > 2 ? "REGRESSION" : (c < -2 ? "gain: record it (--update)" : "")) }' \
  "$recorded" "$work/now"
