#!/usr/bin/env bash
# The game started with less than it needs, in a private Xvfb + openbox session. With any of
# its standard streams closed, as a launcher may start it, its window opens all the same (with
# standard error closed, Qt's X connection would take its number, and what is written to
# standard error would go into the X stream). With too few file descriptors, too little memory,
# too few threads or a platform plugin that cannot be loaded, it says why on one line, Qt's own
# reason where Qt gave up, and exits with 1 within a few seconds: "cannot open display" is only
# for a display that failed.
#   resources_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
xs_require prlimit
xs_start
name=$(basename "$game")

# --- Closed standard streams -----------------------------------------------------------------

# Each: the streams closed, as the shell's redirections. Without XDG_RUNTIME_DIR, Qt writes a
# line to standard error as it starts.
for closed in '2>&-' '<&- >&- 2>&-' '<&-' '>&-'; do
  (
    unset XDG_RUNTIME_DIR
    exec </dev/null >/dev/null 2>"$XS_TMP/streams.log"
    eval "exec \"\$game\" $closed"
  ) &
  pid=$!
  xs_track "$pid"
  wid=$(xs_wait_window "$pid" '^Quindle' 20) || {
    fail "with $closed no window appeared"
    continue
  }
  xs_key "$wid" ctrl+x
  xs_wait_exit "$pid" || fail "with $closed the game did not end within 5 s of Ctrl+X"
done

# --- What the process may not have -----------------------------------------------------------

# Runs the command given with only the standard streams open, whatever this script was given.
bare() {
  local fd
  for fd in /proc/self/fd/*; do
    fd=${fd##*/}
    if ((fd > 2)); then eval "exec $fd>&-"; fi
  done
  exec "$@"
}
# Runs the game under the limits or environment given (a command to run it with: "prlimit
# --nofile=5", "env NAME=VALUE"), and checks that it exits with 1 within 10 seconds after one
# line on stderr that matches the extended regular expression $1 after "$name: ".
refused() {
  local want=$1 status=0 said
  shift
  said=$(bare timeout 10 "$@" "$game" 2>&1 </dev/null >/dev/null) || status=$?
  if ((status != 1)) || [ "$(wc -l <<<"$said")" != 1 ] || ! grep -qE "^$name: $want\$" <<<"$said"
  then
    fail "with $* the game exited with $status and said:"$'\n'"$said"
  fi
}
few_files='cannot start: too few files may be open at once \([0-9]+ more; the game needs 32\)'
for limit in 4 5 6 7 8 9 10 20 34; do
  refused "$few_files" prlimit --nofile="$limit"
done
# AddressSanitizer reserves terabytes of address space for itself: a limit stops it first.
if ! ldd "$game" | grep -q libasan; then
  for limit in AS=100M AS=200M DATA=100M; do
    size=${limit#*=}
    refused "cannot start: too little memory may be taken \\(${size%M} MiB; the game needs 256 MiB\\)" \
      prlimit --"$(tr '[:upper:]' '[:lower:]' <<<"${limit%=*}")"="$((${size%M} * 1048576))"
  done
fi
# Too few threads: run as a user of its own (nobody) with a limit on that user's processes, whose
# threads count, the display check cannot make its thread, or Qt one it would wait for.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
built=$game
if ((EUID == 0)) && command -v setpriv >/dev/null; then
  chmod o+x "$XS_TMP"
  # Where nobody may not reach the game as built (a clone in a private directory), a copy of it
  # is run, from the session's directory.
  if ! "${nobody[@]}" env "$game" --version >/dev/null 2>&1; then
    mkdir -m 755 "$XS_TMP/game"
    cp "$game" "$XS_TMP/game/$name"
    game=$XS_TMP/game/$name
  fi
fi
if ((EUID == 0)) && command -v setpriv >/dev/null && "${nobody[@]}" env "$game" --version >/dev/null 2>&1
then
  # Its own runtime directory, where Qt finds nothing to say.
  mkdir -m 700 "$XS_TMP/nobody"
  chown 65534:65534 "$XS_TMP/nobody"
  # (LeakSanitizer, where the game has it, would want a thread of its own at the end.)
  for limit in 1 2; do
    refused 'cannot start: (no thread to connect on|QThread::start: Thread creation error) \(Resource temporarily unavailable\)' \
      "${nobody[@]}" env XDG_RUNTIME_DIR="$XS_TMP/nobody" ASAN_OPTIONS=detect_leaks=0 \
      prlimit --nproc="$limit"
  done
else
  echo "not checked: too few threads (needs root, setpriv, and a game that nobody may run)"
fi
game=$built
# Qt's X11 plugin needs a library of its own, which the game does not: one that is no library
# keeps the plugin from loading.
mkdir "$XS_TMP/broken"
: >"$XS_TMP/broken/libQt6XcbQpa.so.6"
refused 'cannot start: Could not load the Qt platform plugin "xcb" in "" even though it was found\. \(Cannot load library .*libqxcb\.so: \(.*libQt6XcbQpa\.so\.6: file too short\)\)' \
  env LD_LIBRARY_PATH="$XS_TMP/broken"

((failures == 0)) || exit 1
echo "all checks passed: a window with each standard stream closed; one line and status 1 at" \
  "low descriptor, memory and thread limits and for a platform plugin that does not load"
