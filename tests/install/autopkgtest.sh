#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests/start) on a game unpacked from the package: in a
# mount namespace of its own, where ROOT/usr/games is seen at /usr/games, and a private X
# session. Exits 77 (skipped) where no such namespace can be made or no X server started.
#   autopkgtest.sh ROOT SOURCE_DIRECTORY
set -euo pipefail
root=$1 source=$2
unshare -m true 2>/dev/null || {
  echo "SKIPPED: no mount namespace can be made here"
  exit 77
}
# shellcheck source-path=SCRIPTDIR/../support
source "$source/tests/support/xsession.sh"
xs_start
# shellcheck disable=SC2016  # expanded by the namespace's shell
unshare -m sh -c 'mount --bind "$1/usr/games" /usr/games && exec "$2"' autopkgtest "$root" \
  "$source/debian/tests/start"
