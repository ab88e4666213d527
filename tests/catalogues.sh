#!/usr/bin/env bash
# Checks every language's catalogue as msgfmt does (placeholders, plural forms, one access
# letter where the English has one), that it holds a translation of every text of the template,
# none of them fuzzy, and that it spaces its punctuation as the language does: what a player of
# that language sees is all in that language.
#   catalogues.sh <po directory>
set -euo pipefail
po=$1
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
while read -r lang; do
  [ -n "$lang" ] && [ "${lang#\#}" = "$lang" ] || continue
  file=$po/$lang.po
  if ! stats=$(LC_ALL=C msgfmt --check --check-accelerators='&' --statistics -o /dev/null "$file" 2>&1); then
    fail "$lang.po: $stats"
    continue
  fi
  [[ "$stats" =~ ^[0-9]+\ translated\ messages\.$ ]] || fail "$lang.po: $stats"
  grep -q '^"Plural-Forms: nplurals=[0-9]; plural=' "$file" || fail "$lang.po has no plural forms"
  msgcmp "$file" "$po/quindle.pot" >/dev/null 2>&1 || fail "$lang.po lacks texts of quindle.pot:
$(msgcmp "$file" "$po/quindle.pot" 2>&1 | head -n 20)"
  # The language's own punctuation, not the English texts': no space before a colon or an
  # exclamation mark but in French, where it is a no-break space (U+00A0: the game's face has
  # no narrow one); none after 。 or ！; one space after a full stop. Read byte by byte.
  # Every translation but the header's, which msgexec gives first, one a line.
  texts=$(msgexec -i "$file" 0 | tail -z -n +2 | tr '\0' '\n')
  if [ "$lang" = fr ]; then
    misplaced='(?<!\xc2\xa0)[:!]|\xe2\x80\xaf'
  else
    misplaced='(\x20|\xc2\xa0|\xe2\x80\xaf)[:!]|(\xe3\x80\x82|\xef\xbc\x81)\x20|[.!?]\x20\x20'
  fi
  if wrong=$(LC_ALL=C grep -P -- "$misplaced" <<<"$texts"); then
    fail "$lang.po spaces its punctuation as another language does:
$wrong"
  fi
done <"$po/LINGUAS"
[ $status -ne 0 ] || echo "every catalogue is whole and checked"
exit $status
