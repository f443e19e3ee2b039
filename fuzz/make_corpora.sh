#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from a build's tools:
#   fuzz/make_corpora.sh BUILD_DIR CORPUS_DIR
# Archives come from atlas16-zoo, map images from atlas16-img, both over small made-up files;
# the seeds under fuzz/corpus/ are copied as they are. CORPUS_DIR/NAME is target NAME's corpus,
# so inputs a fuzzer adds there stay for its next run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
zoo=$build/tools/atlas16-zoo
img=$build/tools/img/atlas16-img
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for f in "$here"/*_fuzz.cpp; do mkdir -p "$out/$(basename "$f" _fuzz.cpp)"; done
for d in "$here"/corpus/*/; do cp "$d"* "$out/$(basename "$d")/"; done

# Printer output: a band and text for the dot-matrix printer, raster rows and text in PCL.
printf '\x1b2\x18\n\n\x1bJ\x10\x1bZ\x03\x00\x81\x42\x24\rHello\r\n\x0c' >"$out/printview/epson.prn"
printf '\x1b&l6D\x1b&k0S\x1b*t300R\x1b*r1A\x1b*b2W\xf0\x0f\x1b*rB\r\nText\r\n\x0c' \
  >"$out/printview/laserjet.prn"
printf '\x1b*r1280S\x1b*rA\r\n\x1b*b3W\x00\xff\x81\x1b*rB\r\n' >"$out/printview/thinkjet.prn"

# Members: text that packs well, bytes that do not, a long repetition whose output outruns the
# decoder's history window, and one byte over and over, whose strings grow to the longest the
# packer makes (one more character overflows the decoder's stack).
m=$work/members
mkdir -p "$m"
: >"$m/empty.txt"
printf 42 >"$m/t.txt"
printf abababa >"$m/ab7.txt"
LC_ALL=C awk 'BEGIN { srand(1); split("map state county river the of lake north 1990 city", w)
  for (n = 0; n < 3000; n += length(w[i]) + 1) { i = int(rand() * 10) + 1; printf "%s ", w[i] } }' \
  >"$m/words.txt"
LC_ALL=C awk 'BEGIN { srand(2); for (n = 0; n < 1500; n++) printf "%c", int(rand() * 256) }' \
  >"$m/noise.bin"
awk 'BEGIN { for (n = 0; n < 400000; n += 21) print "the map of the state" }' >"$m/rep.txt"
head -c 3000000 /dev/zero | tr '\0' a >"$m/aaa.txt"
touch -d 1990-01-01 "$m"/*  # the same archives on every run

z=$work/zoo
mkdir -p "$z"
all=("$m/t.txt" "$m/ab7.txt" "$m/words.txt" "$m/noise.bin" "$m/empty.txt")
"$zoo" a "$z/packed.zoo" "${all[@]}"
"$zoo" a -s "$z/stored.zoo" "${all[@]}"
for f in ab7.txt words.txt noise.bin rep.txt aaa.txt; do "$zoo" a "$z/${f%.*}.zoo" "$m/$f"; done
cp "$z"/*.zoo "$out/zoo/"
shared=$here/../../shared/testdata/zoo210-stored.zoo
if [ -f "$shared" ]; then install -m 644 "$shared" "$out/zoo/"; fi

# lzd: the stream of each one-member archive, from the data position in its first entry
# (the header is 34 bytes, the position 10 bytes into the entry).
for f in ab7 words noise rep aaa; do
  at=$(od -An -tu4 -j44 -N4 "$z/$f.zoo" | tr -d ' ')
  tail -c +$((at + 1)) "$z/$f.zoo" >"$out/lzd/$f.lzw"
done

# FindFile: "NAME\nSEARCH PATH\n" and the archive; the target puts it in F: as arc.zoo.
seed() { { printf '%s\n%s\n' "$2" "$3"; cat "${4:-/dev/null}"; } >"$out/findfile/$1"; }
seed member 'arc\t.txt' 'F:' "$z/packed.zoo"
seed wildcard 'arc\w*' 'x;F:sub\' "$z/stored.zoo"
seed missing 'arc\none.txt' ';F:;F:sub' "$z/packed.zoo"
seed loose 'loose.txt' 'F:dir;F:'
seed absolute 'F:\loose.txt' ''

# Map images: a flat picture, shapes with straight and round edges, thin lines; packed, and
# one raw. Plus the five-word tree of the format notes coding four planes of 0xFF runs.
p=$work/pictures
mkdir -p "$p"
convert -size 640x350 xc:'#0000AA' "PNG24:$p/flat.png"
convert -size 640x350 xc:'#0000AA' +antialias \
  -fill '#00AA00' -draw 'polygon 40,40 500,60 560,300 80,320' \
  -fill '#FFFFFF' -draw 'rectangle 0,0 639,13' \
  -fill '#AA0000' -draw 'circle 300,180 340,200' "PNG24:$p/shapes.png"
convert -size 640x350 xc:'#000000' +antialias -stroke '#FFFF55' \
  -draw 'line 0,0 639,349' -draw 'line 0,349 639,0' -draw 'line 320,0 320,349' \
  -stroke '#55FFFF' -draw 'line 0,175 639,175' "PNG24:$p/lines.png"
for f in flat shapes lines; do "$img" encode "$p/$f.png" "$out/image/$f.map"; done
"$img" encode "$p/shapes.png" "$out/image/raw.map" --raw
{
  printf '\x80\x01\x02\x03\x04\x05\x14\x07\x38\x39\x3a\x3b\x3c\x3d\x3e\x3f'
  printf '\x05\x00\x02\x00\x55\x10\x02\x00\x00\x10\xff\x10'
  # 110 runs of 256 0xFF bytes fill a plane of 28,000: the codes 00 00 each, 55 bytes of 0.
  for _ in 1 2 3 4; do printf '\x37\x00'; head -c 55 /dev/zero; done
} >"$out/image/runs.map"

# Macros: the text seeds in corpus/macro, and macros with a data file after a NUL: a map image
# to show and an archive to take a macro from.
printf 'loadg in.dat\npalette image\nlabel 10 10 200 40 Ohio\nloadopen in.dat\n\0' |
  cat - "$out/image/shapes.map" >"$out/macro/image"
printf '@begin\npalette set 2 3F\n' >"$m/inner.mac"
"$zoo" a "$z/macros.zoo" "$m/inner.mac"
printf 'macro in\\inner.mac\ngroup A in\\inner.mac\ncurgroup A\nloadg in\\nothere.map\n\0' |
  cat - "$z/macros.zoo" >"$out/macro/archive"

# PNG pictures: RGB ones as drawn, and indexed ones as the converter writes them.
cp "$p"/*.png "$out/png/"
for f in shapes lines; do "$img" decode "$out/image/$f.map" "$out/png/$f-indexed.png"; done

# Host options: arguments separated by NUL.
h=$out/host_options
printf 'atlas16\0--headless\0--events\0in.txt\0--screenshot=out.png\0-A\0/E:4' >"$h/headless"
printf 'atlas16\0--scale\0003\0--fullscreen\0--aspect=off\0--drive\0D=/tmp\0--\0--lpt\0' >"$h/window"
printf 'atlas16\0--lpt\0002=/dev/null\0--com=1=out.txt\0--drive=x=.\0map.scr' >"$h/ports"

# The host's files: an installed atlas's atlas.start, the window's window.conf.
h=$out/host_files
printf '# the demo atlas\r\nAPATH=.;maps;;/opt/x\r\nMPATH=macros\nmacro=maps\\start.mac\n' >"$h/atlas.start"
printf '# atlas16 window\nwidth=1280\nheight=960\nfullscreen=1\n' >"$h/window.conf"
