#!/usr/bin/env bash
# make test-web: builds the web page and drives it in headless Chromium (page_test.mjs), beside a
# headless run of the program with the same steps. Skips with a message when emscripten or
# Chromium is not installed.
#   run.sh BUILD PAGE_DIR JOBS
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-build}" page="${2:-build/web}" jobs="${3:-4}"
cd "$repo"
if ! command -v emcc >/dev/null; then
  echo "web test skipped: emscripten (emcc) is not installed"
  exit 0
fi
if ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
  echo "web test skipped: Chromium is not installed"
  exit 0
fi
make --no-print-directory web BUILD="$build" WEB_OUT="$page" JOBS="$jobs" >/dev/null

# puppeteer-core as the lock file pins it, in the build tree; it downloads no browser.
modules="$build/web-test"
if ! cmp -s tests/web/package-lock.json "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  npm ci --ignore-scripts --no-audit --no-fund --silent --prefix "$modules"
fi
cp tests/web/page_test.mjs "$modules/"

# The labels' middles, as the builder wrote them into the maps' macros.
label() {
  "$build/tools/atlas16-zoo" x "$build/atlas/maps.zoo" "$1" |
    awk -v name="$2" '$1 == "label" { n = $0; sub(/^label +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +/, "", n);
      gsub(/"/, "", n); if (n == name) { printf "%d,%d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit } }'
}
texas="$(label usa.mac Texas)" austin="$(label tx.mac "Austin, TX")"

out="$build/web-test/out"
rm -rf "$out" && mkdir -p "$out"
node "$modules/page_test.mjs" "$page" tests/e2e/golden "$out" "$texas" "$austin"

# The desktop program's headless run of the same steps, for the times beside the page's.
ty="${texas#*,}" tx="${texas%,*}" ay="${austin#*,}" ax="${austin%,*}"
cat > "$out/events.txt" <<STEPS
key Enter
wait 10
move $tx $ty
click $tx $ty
wait 2
move $ax $ay
click $ax $ay
wait 2
key Esc
wait 2
move 125 7
wait 1
type Seattle
key Enter
wait 2
STEPS
start=$(date +%s%N)
(cd "$out" && "$repo/$build/src/atlas16" --headless --events events.txt -A"$repo/$build/atlas" 'maps\start.mac' >/dev/null)
echo "desktop headless run of the same steps: $(( ($(date +%s%N) - start) / 1000000 )) ms"

# The page's print to Disk is the file the program writes on the desktop.
mkdir -p "$out/print"
printf 'wait 5\nkey Enter\nwait 10\nkey P\nkey Enter\nwait 2\nkey g\nwait 1\nkey Enter\nwait 2\n' > "$out/print/events.txt"
(cd "$out/print" && "$repo/$build/src/atlas16" --headless --events events.txt -A"$repo/$build/atlas" 'maps\start.mac' >/dev/null)
cmp "$out/print/USA.HPL" "$out/downloads/USA.HPL"
echo "web page: the print to Disk downloaded is the desktop program's"
