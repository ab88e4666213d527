#!/usr/bin/env bash
# Installs the Debian packages Quindle needs and that this machine lacks.
#   setup.sh play   what it takes to build and run the game
#   setup.sh test   that, and what the tests drive and check it with
#   setup.sh bench  what the play benchmark (bench/play.sh) builds its driver with and runs in
set -euo pipefail

play=(cmake make g++ qt6-base-dev fonts-wine)
bench=(xvfb openbox xdotool imagemagick x11-utils dbus strace python3 libx11-dev libxtst-dev
  libxdamage-dev libxfixes-dev)
test=(libgtest-dev clang-format xvfb openbox xdotool imagemagick x11-utils tesseract-ocr valgrind dpkg-dev desktop-file-utils appstream)

case "${1:-play}" in
  play) wanted=("${play[@]}") ;;
  test) wanted=("${play[@]}" "${test[@]}") ;;
  bench) wanted=("${play[@]}" "${bench[@]}") ;;
  *) echo "usage: $0 [play|test|bench]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
