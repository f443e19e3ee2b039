#!/usr/bin/env bash
# Decoding throughput of lzd against ncompress's decoder on the same inputs: 50 MB of text and
# 50 MB of map-like planar data (long runs of 0x00 and 0xFF), packed by atlas16-zoo and by
# `compress -b 13`, each decoded whole to /dev/null. Ours is `atlas16-zoo x` (LZW decoding, CRC,
# output); theirs `compress -dc`. Prints the output MB/s of each (median of RUNS runs, taken in
# turns) and the ratio; the goal is twice compress's speed. SIZE sets the bytes of each input.
#
# usage: bench/lzd_vs_compress.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-7}
tool=$build/tools/atlas16-zoo
size=${SIZE:-50000000}
[[ -x $tool ]] || { echo "no $tool: build first" >&2; exit 1; }
command -v compress >/dev/null || { echo "compress (ncompress) not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Text: the C headers of this machine, repeated to the size.
find /usr/include -name '*.h' -type f | sort >"$work/headers"
[[ -s $work/headers ]] || { echo "no C headers in /usr/include" >&2; exit 1; }
: >"$work/text.bin"
while (($(stat -c %s "$work/text.bin") < size)); do xargs cat <"$work/headers" >>"$work/text.bin"; done
truncate -s $size "$work/text.bin"

# Planar data: 1-bit planes of 640 x 350 in rows of 80 bytes, filled between edges that drift
# from row to row like region borders on a map.
perl -e '
  srand(16);
  open(my $fh, ">", $ARGV[0]) or die; binmode $fh;
  for (my $n = 0; $n < $ARGV[1]; $n += 28000) {
    my @edges = sort { $a <=> $b } map { int(rand(640)) } 1 .. 2 * int(1 + rand(4));
    for my $row (0 .. 349) {
      @edges = sort { $a <=> $b }
        map { my $e = $_ + int(rand(5)) - 2; $e < 0 ? 0 : $e > 639 ? 639 : $e } @edges;
      my $bits = "0" x 640;
      for (my $i = 0; $i + 1 < @edges; $i += 2) {
        my $len = $edges[$i + 1] - $edges[$i];
        substr($bits, $edges[$i], $len) = "1" x $len;
      }
      print $fh pack("B*", $bits);
    }
  }' "$work/planar.bin" $size

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-7s %10s %10s %12s %16s %6s\n' input zoo-bytes Z-bytes "lzd MB/s" "compress MB/s" ratio
for input in text planar; do
  src=$work/$input.bin
  "$tool" a "$work/$input.zoo" "$src" >/dev/null
  compress -b 13 -c "$src" >"$work/$input.Z"
  "$tool" x "$work/$input.zoo" "$input.bin" | cmp -s - "$src" || { echo "lzd: $input differs" >&2; exit 1; }
  compress -dc "$work/$input.Z" | cmp -s - "$src" || { echo "compress: $input differs" >&2; exit 1; }
  bytes=$(stat -c %s "$src")
  : >"$work/ours" && : >"$work/theirs"
  for ((i = 0; i < runs; i++)); do
    t0=$(now_us); "$tool" x "$work/$input.zoo" "$input.bin" >/dev/null; t1=$(now_us)
    compress -dc "$work/$input.Z" >/dev/null; t2=$(now_us)
    echo $((t1 - t0)) >>"$work/ours"
    echo $((t2 - t1)) >>"$work/theirs"
  done
  ours=$(median <"$work/ours")
  theirs=$(median <"$work/theirs")
  awk -v n="$input" -v b="$bytes" -v o="$ours" -v t="$theirs" \
    -v zb="$(stat -c %s "$work/$input.zoo")" -v Zb="$(stat -c %s "$work/$input.Z")" \
    'BEGIN { printf "%-7s %10d %10d %12.0f %16.0f %6.2f\n", n, zb, Zb, b / o, b / t, t / o }' |
    tee -a "$work/rows"
done
awk '{ printf "goal: lzd %s %.0f MB/s | compress -dc %.0f MB/s | ours/peer %.2f (goal >= 2.00) %s\n",
       $1, $4, $5, $6, ($6 >= 2 ? "met" : "MISSED") }' "$work/rows"
