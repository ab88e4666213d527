#!/usr/bin/env bash
# Builds the Debian package as a distribution does (dpkg-buildpackage, offline, in a copy of the
# source tree: the source package, then the binary one, its headless and offscreen tests run by
# its build) and checks it: lintian finds no error and no warning in either, even pedantic; the
# package is the game in section games, maintained by someone with an e-mail address, depending
# on the Qt libraries the program links and the font it is drawn in; it holds exactly the
# program in /usr/games, its manual page, desktop entry, metainfo, icons, copyright and
# changelog; the program is hardened (position independent, bound now, stack protected). Then it
# starts the program unpacked from the package on the offscreen platform, where it must keep
# running quietly, and runs the package's autopkgtest on it. Exits 77 (skipped) where the
# package tools are not installed.
#   deb_package.sh <source directory>
set -euo pipefail
source=$1
id=io.github.quindle.Quindle

for tool in dpkg-buildpackage dh lintian readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh package)"
    exit 77
  fi
done

scratch=$(mktemp -d)
game=
cleanup() {
  [ -z "$game" ] || kill -KILL "$game" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# dpkg-buildpackage writes the package beside the tree it builds: a copy, without the build
# directories of the source tree.
tree=$scratch/quindle
mkdir "$tree"
tar -C "$source" --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=${QUINDLE_JOBS:-$(nproc)}" dpkg-buildpackage -us -uc) \
  >"$scratch/build.log" 2>&1; then
  tail -n 60 "$scratch/build.log" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/quindle_1.0_${arch}.deb
[ -f "$deb" ] || {
  echo "FAIL: no $(basename "$deb") made:" >&2
  ls "$scratch" >&2
  exit 1
}
if grep -n 'warning:' "$scratch/build.log" >&2; then fail "the package's build warned"; fi
# Its build ran the tests that need no display, and no other.
labels=$(sed -n '/^Label Time Summary:/,/^$/s/^\([a-z]*\) *=.*/\1/p' "$scratch/build.log" | sort | tr '\n' ' ')
[ "$labels" = "qt unit " ] && grep -q '^100% tests passed' "$scratch/build.log" ||
  fail "the package's build ran tests labelled '${labels}'"

if ! lintian --pedantic --display-info --fail-on error,warning "$scratch/quindle_1.0_${arch}.changes" \
  >"$scratch/lintian.log" 2>&1 || grep -E '^[EW]: ' "$scratch/lintian.log" >/dev/null; then
  fail "lintian:
$(cat "$scratch/lintian.log")"
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quindle ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ \<[^@\>]+@[^@\>]+\>$ ]] || fail "Maintainer without an e-mail address: $(field Maintainer)"
depends=$(field Depends)
# The names alone, without versions or alternatives' bars.
names=" $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends" | tr -s ' ') "
for package in libqt6widgets6 fonts-wine; do
  [[ "$names" == *" $package "* ]] || fail "Depends lacks $package: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
expected="usr/games/quindle
usr/share/applications/$id.desktop
usr/share/doc/quindle/changelog.gz
usr/share/doc/quindle/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/locale/ar/LC_MESSAGES/quindle.mo
usr/share/locale/de/LC_MESSAGES/quindle.mo
usr/share/locale/es/LC_MESSAGES/quindle.mo
usr/share/locale/fr/LC_MESSAGES/quindle.mo
usr/share/locale/he/LC_MESSAGES/quindle.mo
usr/share/locale/it/LC_MESSAGES/quindle.mo
usr/share/locale/ja/LC_MESSAGES/quindle.mo
usr/share/locale/nl/LC_MESSAGES/quindle.mo
usr/share/locale/pl/LC_MESSAGES/quindle.mo
usr/share/locale/pt_BR/LC_MESSAGES/quindle.mo
usr/share/locale/ru/LC_MESSAGES/quindle.mo
usr/share/locale/uk/LC_MESSAGES/quindle.mo
usr/share/locale/zh_CN/LC_MESSAGES/quindle.mo
usr/share/man/man6/quindle.6.gz
usr/share/metainfo/$id.metainfo.xml"
packaged=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$packaged" = "$expected" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$packaged") || true)"
program=$root/usr/games/quindle
[ -x "$program" ] || exit 1

dynamic=$(readelf --dynamic "$program")
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "the program is not position independent"
grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "the program is not bound now"
symbols=$(readelf --dyn-syms --wide "$program")
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"

# Qt keeps its runtime files, caches and settings under these: all of them in the scratch.
home=$scratch/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
  XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen "$program" >"$scratch/game.log" 2>&1 &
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

# The package's autopkgtest, on the game unpacked from it.
bash "$(dirname "$0")/autopkgtest.sh" "$root" "$source" >"$scratch/autopkgtest.log" 2>&1 &&
  code=0 || code=$?
[ $code -eq 0 ] || [ $code -eq 77 ] || fail "the autopkgtest:
$(cat "$scratch/autopkgtest.log")"

[ $status -ne 0 ] || echo "the package builds, passes lintian --pedantic, its game starts and its autopkgtest passes"
exit $status
