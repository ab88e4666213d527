#!/usr/bin/env bash
# Installs the Debian packages Quindle needs and that this machine lacks.
#   setup.sh play      what it takes to build and run the game
#   setup.sh package   what it takes to build the Debian package (debian/control's
#                      Build-Depends) and check it with lintian
#   setup.sh test      all of that, and what the tests drive and check the game with
#   setup.sh bench     what the benchmarks (scripts/bench.sh) build their X driver with and run
#                      under
set -euo pipefail
cd "$(dirname "$0")/.."

play=(cmake make g++ qt6-base-dev libxcb1-dev qt6-wayland fonts-wine gettext qt6-translations-l10n)
package=(dpkg-dev debhelper lintian)
test=(libgtest-dev clang-format xvfb openbox xdotool imagemagick x11-utils x11-xserver-utils weston
  tesseract-ocr valgrind desktop-file-utils appstream dbus at-spi2-core python3-pyatspi orca
  speech-dispatcher locales fonts-dejavu-core fonts-vlgothic fonts-wqy-microhei fonts-nanum)
bench=(xvfb openbox xdotool imagemagick x11-utils dbus strace valgrind xtrace python3 libx11-dev
  libxtst-dev libxdamage-dev libxfixes-dev)

builddeps=no
case "${1:-play}" in
  play) wanted=("${play[@]}") ;;
  package) wanted=("${play[@]}" "${package[@]}") builddeps=maybe ;;
  test) wanted=("${play[@]}" "${package[@]}" "${test[@]}") builddeps=maybe ;;
  bench) wanted=("${play[@]}" "${bench[@]}") ;;
  *) echo "usage: $0 [play|package|test|bench]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
# The package's own list of what it is built with (debian/control), once the tools that read
# it are here.
if [ $builddeps = maybe ]; then
  builddeps=no
  if [ ${#missing[@]} -gt 0 ] || ! dpkg-checkbuilddeps -B >/dev/null 2>&1; then builddeps=yes; fi
fi
[ ${#missing[@]} -eq 0 ] && [ $builddeps = no ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ $builddeps = yes ]; then
  echo "Installing what debian/control names to build the package with"
  "${sudo[@]}" apt-get build-dep -y -q --no-install-recommends --arch-only ./
fi
