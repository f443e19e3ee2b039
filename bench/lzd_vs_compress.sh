#!/usr/bin/env bash
# Decoding throughput of lzd against ncompress's decoder on the same inputs: 50 MB of text and
# 50 MB of map-like planar data (long runs of 0x00 and 0xFF), each decoded whole to /dev/null.
# Ours is `atlas16-zoo x` (LZW decoding, CRC, output) on the member atlas16-zoo packed; theirs
# `compress -dc` on two files: what `compress -b 13` packed (each packer's own file), and the
# member's code stream rewritten for compress by zoo_to_z (one code stream: the same codes and
# strings for both decoders). Prints the output MB/s of each (median of RUNS runs, taken in
# turns) and the ratios; the goal is twice compress's speed. SIZE sets the bytes of each input.
#
# usage: bench/lzd_vs_compress.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-7}
tool=$build/tools/atlas16-zoo
to_z=$build/bench/zoo_to_z
size=${SIZE:-50000000}
[[ -x $tool && -x $to_z ]] || { echo "no $tool or $to_z: build first" >&2; exit 1; }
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

printf '%-7s %10s %10s %10s %16s %6s %16s %6s\n' input zoo-bytes Z-bytes "lzd MB/s" \
  "compress MB/s" ratio "same-stream MB/s" ratio
for input in text planar; do
  src=$work/$input.bin
  "$tool" a "$work/$input.zoo" "$src" >/dev/null
  compress -b 13 -c "$src" >"$work/$input.Z"
  "$to_z" "$work/$input.zoo" >"$work/$input.same.Z"
  "$tool" x "$work/$input.zoo" "$input.bin" | cmp -s - "$src" || { echo "lzd: $input differs" >&2; exit 1; }
  for z in "$input.Z" "$input.same.Z"; do
    compress -dc "$work/$z" | cmp -s - "$src" || { echo "compress: $z differs" >&2; exit 1; }
  done
  bytes=$(stat -c %s "$src")
  : >"$work/ours" && : >"$work/theirs" && : >"$work/same"
  for ((i = 0; i < runs; i++)); do
    t0=$(now_us); "$tool" x "$work/$input.zoo" "$input.bin" >/dev/null; t1=$(now_us)
    compress -dc "$work/$input.Z" >/dev/null; t2=$(now_us)
    compress -dc "$work/$input.same.Z" >/dev/null; t3=$(now_us)
    echo $((t1 - t0)) >>"$work/ours"
    echo $((t2 - t1)) >>"$work/theirs"
    echo $((t3 - t2)) >>"$work/same"
  done
  ours=$(median <"$work/ours")
  theirs=$(median <"$work/theirs")
  same=$(median <"$work/same")
  awk -v n="$input" -v b="$bytes" -v o="$ours" -v t="$theirs" -v s="$same" \
    -v zb="$(stat -c %s "$work/$input.zoo")" -v Zb="$(stat -c %s "$work/$input.Z")" \
    'BEGIN { printf "%-7s %10d %10d %10.0f %16.0f %6.2f %16.0f %6.2f\n",
             n, zb, Zb, b / o, b / t, t / o, b / s, s / o }' |
    tee -a "$work/rows"
done
awk '{ printf "goal: lzd %s %.0f MB/s | compress -dc, its own file, %.0f MB/s | ours/peer %.2f (goal >= 2.00) %s\n",
       $1, $4, $5, $6, ($6 >= 2 ? "met" : "MISSED")
       printf "goal: lzd %s %.0f MB/s | compress -dc, one code stream, %.0f MB/s | ours/peer %.2f (goal >= 2.00) %s\n",
       $1, $4, $7, $8, ($8 >= 2 ? "met" : "MISSED") }' "$work/rows"
