#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as apt would see it: its name and
# version, its section, its dependencies (the Qt libraries the program links, found by
# dpkg-shlibdeps, and the font it is drawn in), its files under /usr; then unpacks it and
# starts the game from there on the offscreen platform, where it must keep running quietly.
#   deb_package.sh <cpack> <build directory>
set -euo pipefail
cpack=$1
build=$2
id=io.github.quindle.Quindle

scratch=$(mktemp -d)
# CPack installs through the build directory's install script, which records what it
# installed in install_manifest.txt there: that record is put back as it was, or removed.
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$scratch/manifest"
game=
cleanup() {
  [ -z "$game" ] || kill -KILL "$game" 2>/dev/null || true
  if [ -e "$scratch/manifest" ]; then cp -p "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# CPack stages the installation in _CPack_Packages under -B, in the scratch too.
if ! (cd "$build" && "$cpack" -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake") \
  >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
deb=$scratch/out/quindle_1.0_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb") made:" >&2
  ls "$scratch/out" >&2
  exit 1
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quindle ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0 ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# The names alone, without versions or alternatives' bars.
names=" $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends" | tr -s ' ') "
for package in libqt6widgets6 fonts-wine; do
  [[ "$names" == *" $package "* ]] || fail "Depends lacks $package: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in bin/quindle share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png; do
  [ -f "$root/usr/$file" ] || fail "the package has no /usr/$file"
done
[ -x "$root/usr/bin/quindle" ] || exit 1

# Qt keeps its runtime files, caches and settings under these: all of them in the scratch.
home=$scratch/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
  XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen "$root/usr/bin/quindle" >"$scratch/game.log" 2>&1 &
game=$!
sleep 1
if kill -0 "$game" 2>/dev/null; then
  kill -TERM "$game"
  wait "$game" || true
else
  wait "$game" && code=0 || code=$?
  fail "the unpacked game ended by itself within a second, exit status $code"
fi
game=
[ ! -s "$scratch/game.log" ] || fail "the unpacked game wrote:
$(cat "$scratch/game.log")"

exit $status
