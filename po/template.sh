#!/usr/bin/env bash
# Draws the template translators work from: the marked texts of the sources with the comments
# written for them, the desktop entry's and the metainfo's texts.
#   template.sh SOURCE_DIR APP_ID METAINFO_ITS VERSION OUTPUT
# APP_ID names the desktop entry's and the metainfo's templates in src/resources; METAINFO_ITS
# is AppStream's rules of what in a metainfo file is translated.
set -euo pipefail
source_dir=$1 app_id=$2 its=$3 version=$4 output=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output=$(realpath "$output")
cd "$source_dir"
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
common=(--from-code=UTF-8 --add-location=file --sort-by-file --package-name=Quindle
  --package-version="$version")
# Only the program's own marks: gettext's own calls in the translation module mark no text.
xgettext "${common[@]}" --language=C++ -k --keyword=Tr --keyword=TrC:1c,2 --keyword=TrN:1,2 \
  --keyword=TrMark --keyword=TrCMark:1c,2 --flag=Format:1:c-format \
  --add-comments=TRANSLATORS: -o "$work/code.pot" "${sources[@]}"
# The desktop entry's name is the game's own in every language: the catalogues do not hold it.
xgettext "${common[@]}" --language=Desktop -k -kGenericName -kComment -kKeywords \
  -o "$work/desktop.pot" "src/resources/$app_id.desktop.in"
xgettext "${common[@]}" --its="$its" -o "$work/metainfo.pot" \
  "src/resources/$app_id.metainfo.xml.in"
msgcat --use-first --add-location=file -o "$output" "$work/code.pot" "$work/desktop.pot" \
  "$work/metainfo.pot"
