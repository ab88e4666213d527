#!/usr/bin/env bash
# Installs the build under a scratch prefix and checks it as the desktop will find it: exactly
# the program, its manual page, its desktop entry, its metainfo and its icons (scalable, and in
# PNG from 16 to 256 pixels), each where the freedesktop conventions look for it; the entry and
# the metainfo pass the distribution's validators and carry every shipped language's words; the
# catalogues are where gettext looks for them. Each PNG icon is the program's own design:
# at 16 pixels the small one, at 32 the 32-pixel one, at its multiples the same enlarged pixel
# by pixel, at 48 the 32-pixel design drawn in whole pixels, its outlines one pixel wide; the
# window's icon pictures at 48, 64 and 128 pixels are the same as those PNGs.
#   install_layout.sh <cmake> <build directory> <src/resources>
set -euo pipefail
cmake=$1
build=$2
resources=$3
id=io.github.quindle.Quindle

scratch=$(mktemp -d)
# `cmake --install` records what it installed in install_manifest.txt of the build directory:
# that record is put back as it was, or removed if there was none.
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$scratch/manifest"
cleanup() {
  if [ -e "$scratch/manifest" ]; then cp -p "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

prefix=$scratch/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  exit 1
fi

expected="bin/quindle
share/applications/$id.desktop
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/locale/ar/LC_MESSAGES/quindle.mo
share/locale/de/LC_MESSAGES/quindle.mo
share/locale/es/LC_MESSAGES/quindle.mo
share/locale/fr/LC_MESSAGES/quindle.mo
share/locale/he/LC_MESSAGES/quindle.mo
share/locale/it/LC_MESSAGES/quindle.mo
share/locale/ja/LC_MESSAGES/quindle.mo
share/locale/nl/LC_MESSAGES/quindle.mo
share/locale/pl/LC_MESSAGES/quindle.mo
share/locale/pt_BR/LC_MESSAGES/quindle.mo
share/locale/ru/LC_MESSAGES/quindle.mo
share/locale/uk/LC_MESSAGES/quindle.mo
share/locale/zh_CN/LC_MESSAGES/quindle.mo
share/man/man6/quindle.6
share/metainfo/$id.metainfo.xml"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed") || true)"
[ -x "$prefix/bin/quindle" ] || fail "bin/quindle is not executable"

desktop=$prefix/share/applications/$id.desktop
if [ -f "$desktop" ]; then
  # Its hints and warnings count too: the validator only fails on errors.
  if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate $desktop:
$out"
  fi
fi
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
  appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/validate.log" 2>&1 ||
    fail "appstreamcli validate $metainfo:
$(cat "$scratch/validate.log")"
  # The tree as a whole: the metainfo's launchable is the desktop entry installed beside it.
  appstreamcli validate-tree --no-net "$prefix" >"$scratch/validate.log" 2>&1 ||
    fail "appstreamcli validate-tree $prefix:
$(cat "$scratch/validate.log")"
fi

# Every shipped language has its words in the entry and the metainfo.
while read -r lang; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=" "$desktop" || fail "the desktop entry has no $key[$lang]"
  done
  grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no summary in $lang"
done <"$resources/../../po/LINGUAS"

icon() { echo "$prefix/share/icons/hicolor/$1x$1/apps/$id.png"; }
for size in 16 32 48 64 128 256; do
  [ -f "$(icon $size)" ] || exit 1
  format=$(identify -format '%m %wx%h' "$(icon $size)")
  [ "$format" = "PNG ${size}x$size" ] || fail "$(icon $size) is $format, not a ${size}x$size PNG"
done

# Whether two pictures have the same pixels, transparency included.
same_pixels() {
  compare -metric AE "$1" "$2" null: 2>/dev/null
}
same_pixels "$resources/mainicon16.xpm" "$(icon 16)" || fail "the 16-pixel icon is not mainicon16.xpm"
same_pixels "$resources/mainicon.xpm" "$(icon 32)" || fail "the 32-pixel icon is not mainicon.xpm"
for size in 64 128 256; do
  convert "$resources/mainicon.xpm" -sample "${size}x$size" "$scratch/enlarged.png"
  same_pixels "$scratch/enlarged.png" "$(icon $size)" ||
    fail "the $size-pixel icon is not mainicon.xpm enlarged pixel by pixel"
done
for size in 48 64 128; do
  same_pixels "$resources/mainicon$size.xpm" "$(icon $size)" ||
    fail "mainicon$size.xpm and the $size-pixel PNG icon differ"
done

png=$(icon 48)
xpm=$resources/mainicon.xpm

# A picture reduced to its design: runs of equal rows and of equal columns each become one,
# fully transparent pixels all alike. Prints the run lengths down and across, then the design.
design() {
  convert "$1" -depth 8 txt:- | awk '
    NR == 1 { split($5, dims, ","); w = dims[1]; h = dims[2]; next }
    {
      split($1, at, "[,:]")
      match($0, /#[0-9A-Fa-f]+/)
      colour = toupper(substr($0, RSTART, RLENGTH))
      if (length(colour) == 9) colour = substr(colour, 8, 2) == "00" ? "none" : substr(colour, 1, 7)
      pixel[at[1], at[2]] = colour
    }
    END {
      nrows = 0
      for (y = 0; y < h; ++y) {
        line = ""
        for (x = 0; x < w; ++x) line = line " " pixel[x, y]
        if (y > 0 && line == previous) { ++down[nrows]; continue }
        row[++nrows] = y; down[nrows] = 1; previous = line
      }
      ncols = 0
      for (x = 0; x < w; ++x) {
        line = ""
        for (r = 1; r <= nrows; ++r) line = line " " pixel[x, row[r]]
        if (x > 0 && line == previous) { ++across[ncols]; continue }
        col[++ncols] = x; across[ncols] = 1; previous = line
      }
      printf "down:"; for (r = 1; r <= nrows; ++r) printf " %d", down[r]; print ""
      printf "across:"; for (c = 1; c <= ncols; ++c) printf " %d", across[c]; print ""
      for (r = 1; r <= nrows; ++r) {
        line = ""
        for (c = 1; c <= ncols; ++c) line = line " " pixel[col[c], row[r]]
        print line
      }
    }'
}
small=$(design "$xpm")
large=$(design "$png")
[ "$(tail -n +3 <<<"$large")" = "$(tail -n +3 <<<"$small")" ] ||
  fail "the 48-pixel icon is not the 32-pixel design in whole pixels:
$large"
# Down: the empty margin, then each block's one-pixel outline and six rows of colour, every
# block as tall as the next, standing on the last row. Across: two-pixel margins, one-pixel
# outlines, each block stepping in two pixels from the one below, the top one twelve wide.
[ "$(sed -n 1p <<<"$large")" = "down: 5 1 6 1 6 1 6 1 6 1 6 1 6 1" ] ||
  fail "uneven rows in the 48-pixel icon: $(sed -n 1p <<<"$large")"
[ "$(sed -n 2p <<<"$large")" = "across: 2 1 2 1 2 1 2 1 2 1 2 1 12 1 2 1 2 1 2 1 2 1 2 1 2" ] ||
  fail "uneven columns in the 48-pixel icon: $(sed -n 2p <<<"$large")"

exit $status
