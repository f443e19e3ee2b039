#!/bin/sh
# Gathers the golden candidates that failing tests wrote: for each NAME-ACTUAL.png a difference
# picture NAME-DIFF.png beside its reference NAME.png, and each NAME-NEW.png (no reference yet).
# Accepting one is a rename after looking (tests/README.md). Usage: goldens.sh BUILD_DIR
set -eu
build=${1:-build}
diff="$build/tests/golden-diff"
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -x "$diff" ]; then
  echo "goldens: $diff is missing; build first" >&2
  exit 2
fi
found=0
for candidate in $(find "$root/tests" -path '*/golden/*' \( -name '*-ACTUAL.png' -o -name '*-NEW.png' \) | sort); do
  found=1
  dir=$(dirname "$candidate")
  base=$(basename "$candidate" .png)
  name=${base%-ACTUAL}
  name=${name%-NEW}
  reference="$dir/$name.png"
  shown=${reference#"$root"/}
  if [ -f "$reference" ]; then
    what=$("$diff" "$reference" "$candidate" "$dir/$name-DIFF.png" || true)
    echo "changed  $shown"
    echo "         candidate $base.png, difference $name-DIFF.png: $what"
  else
    echo "new      ${candidate#"$root"/} (no reference)"
  fi
done
if [ "$found" = 0 ]; then
  echo "no golden candidates"
  exit 0
fi
echo
echo "Look at each candidate (and its difference picture). To accept one, rename it:"
echo "  mv tests/AREA/golden/NAME-ACTUAL.png tests/AREA/golden/NAME.png"
echo "and name the accepted goldens in the commit message."
