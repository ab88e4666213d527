#!/bin/sh
# Runs a program of the game under valgrind's memcheck, on Qt's offscreen platform, and fails if
# valgrind finds a memory error or a block definitely lost. What Qt and the libraries under it
# leave behind of their own is suppressed by qt.supp, each entry with its reason.
#   memcheck.sh PROGRAM [ARGUMENT...]      (VALGRIND may name the valgrind to use)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
: "${QT_QPA_PLATFORM:=offscreen:configfile=$here/../qt/offscreen.json}"
export QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME=
exec "${VALGRIND:-valgrind}" --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
  --error-exitcode=1 --num-callers=40 --suppressions="$here/qt.supp" "$@"
