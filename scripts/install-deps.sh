#!/usr/bin/env bash
# Installs the Debian packages that building and testing atlas16 need, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libpng-dev libfreetype-dev fonts-terminus-otb
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool unar ncompress libtiff-tools libtiff-dev imagemagick netpbm desktop-file-utils
  libgdal-dev libprotozero-dev gdal-bin gmt-gshhg-low
  libcairo2-dev libcups2-dev fonts-dejavu-core cups-daemon cups-client poppler-utils e2fsprogs
  openbox x11-utils dpkg-dev lintian appstream
)

# The web page's build and its browser test; without them only make web and make test-web
# cannot run (the test skips).
optional=(emscripten chromium)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# The atlas data comes through npm; a Node.js from elsewhere may already bring it.
command -v npm >/dev/null || missing+=(npm)
optional_missing=()
for p in "${optional[@]}"; do
  installed "$p" || optional_missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#optional_missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"
}
apt_get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#optional_missing[@]} -gt 0 ]; then
  echo "installing for the web page: ${optional_missing[*]}"
  apt_get install -y -qq --no-install-recommends "${optional_missing[@]}" ||
    echo "not installed: ${optional_missing[*]}; make web cannot run and the web test skips"
fi
