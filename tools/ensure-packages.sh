#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing; as a user other than root it
# prints the command to run instead.
set -euo pipefail

# clang and libclang-rt-14-dev (its libFuzzer and sanitizer runtimes) build the fuzz targets;
# poppler-utils' pdftotext reads back the printing test's PDF.
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev fonts-dejavu-core xvfb xauth python3 imagemagick poppler-utils
          desktop-file-utils appstream dpkg-dev file lintian clang libclang-rt-14-dev
          # CFITSIO reads FITS spectra; pysynphot brings real ones (HST CALSPEC) for the import's tests
          libcfitsio-dev python3-pysynphot
          strace  # watches the system calls of a whole-file save and a log append
          # Qt's SVG generator and renderer for exported figures; rsvg-convert shows them in the tests
          qt6-svg-dev librsvg2-bin
          # the classification windows' tests on a real desktop: openbox on Xvfb, read and driven
          # with xprop (x11-utils), xdotool and wmctrl
          openbox
          x11-utils xdotool wmctrl
          libxcb1-dev  # the window manager's stacking order, read by the Qt host on X11
          # the accessibility-bus test: a D-Bus session, the AT-SPI bus and its Python client
          dbus dbus-x11 at-spi2-core python3-pyatspi
          )

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi
echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
