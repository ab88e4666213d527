#!/usr/bin/env bash
# The template translators work from is the one the sources draw: every marked text, with every
# comment written for translators on the lines before it.
#   template.sh TEMPLATE DRAW...
# DRAW... is the command that draws a template, given where to write it.
set -euo pipefail
template=$1
shift
drawn=$(mktemp)
trap 'rm -f "$drawn"' EXIT
"$@" "$drawn"
undated() { grep -v '^"POT-Creation-Date: ' "$1"; }
if ! difference=$(diff -u <(undated "$template") <(undated "$drawn")); then
  echo "FAIL: $template is not what the sources draw (the update-po target draws it again):" >&2
  echo "$difference" >&2
  exit 1
fi
echo "the template is what the sources draw"
