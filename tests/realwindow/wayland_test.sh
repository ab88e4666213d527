#!/usr/bin/env bash
# The game on Wayland, natively: under a private headless weston, with no X display to fall
# back on. It asks for a fixed size and the title "Quindle" with the desktop entry's app id, and
# a screenshot of its window shows the board in the start position. Given its connection on
# WAYLAND_SOCKET, the game asks the compositor whether it answers and goes on on that connection.
#   wayland_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when weston cannot be started. Leaves the
# screenshot as failure-wayland.png in the current directory when a check fails.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/board.sh"
xs_require weston weston-screenshooter convert
rm -f failure-wayland.png

tmp=$(mktemp -d "${TMPDIR:-/tmp}/wayland.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    if kill "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime" WAYLAND_DISPLAY=quindle-test
unset DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME="$tmp/config"

# --debug lets weston-screenshooter take pictures.
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --debug \
  --width=1024 --height=768 --idle-time=0 </dev/null >"$tmp/weston.log" 2>&1 &
pids+=($!)
weston_ready() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "${pids[0]}" 2>/dev/null; }
if ! xs_poll 20 weston_ready || ! kill -0 "${pids[0]}" 2>/dev/null; then
  xs_skip "weston could not be started: $(tail -n 3 "$tmp/weston.log" | tr '\n' ' ')"
fi

failures=0
fail() {
  failures=$((failures + 1))
  echo "FAIL: $*" >&2
}

# WAYLAND_DEBUG logs every request the game makes of the compositor.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$game" </dev/null >/dev/null 2>"$tmp/game.log" &
pids+=($!)
requests() { grep -o 'xdg_toplevel@[0-9]*\.set_[a-z_]*(.*)' "$tmp/game.log" | sed 's/@[0-9]*//'; }
asked() { requests | grep -q 'set_app_id'; }
xs_poll 20 asked || {
  tail -n 5 "$tmp/game.log" >&2
  echo "FAIL: the game made no window on Wayland" >&2
  exit 1
}
requests | grep -qxF 'xdg_toplevel.set_title("Quindle")' ||
  fail "the window's title is not \"Quindle\": $(requests | grep set_title)"
requests | grep -qxF 'xdg_toplevel.set_app_id("io.github.quindle.Quindle")' ||
  fail "the window's app id is not the desktop entry's: $(requests | grep set_app_id)"
min=$(requests | sed -n 's/^xdg_toplevel.set_min_size(\(.*\))$/\1/p' | tail -n 1)
max=$(requests | sed -n 's/^xdg_toplevel.set_max_size(\(.*\))$/\1/p' | tail -n 1)
[ -n "$min" ] && [ "$min" = "$max" ] && [ "${min%%,*}" = 480 ] ||
  fail "the window does not ask for a fixed size 480 wide: min ($min), max ($max)"

# The client area's origin on the screenshot: the red block's top-left outline pixel is (56, 24),
# its fill of 63 x 23 pixels starts at (57, 25), and nothing else red is that wide. Eroding the
# red pixels by a row of 63 leaves the middle of each such run of red.
origin() {
  local box
  box=$(convert "$1" -alpha off -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -morphology Erode rectangle:63x1 -format '%@' info: 2>/dev/null)
  [[ $box =~ ^1x23\+([0-9]+)\+([0-9]+)$ ]] || return 1
  echo $((BASH_REMATCH[1] - 31 - 57)) $((BASH_REMATCH[2] - 25))
}
shown() {
  (cd "$tmp" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(ls "$tmp"/wayland-screenshot-*.png 2>/dev/null) || return 1
  read -r ox oy < <(origin "$shot") || return 1
  [ -n "$oy" ]
}
xs_poll 10 shown || {
  cp "$shot" failure-wayland.png 2>/dev/null || true
  echo "FAIL: no screenshot shows the red block; last one kept as failure-wayland.png" >&2
  exit 1
}
read -r background < <(xs_pixels "$shot" $((ox + 470)) $((oy + 5)))
new_game_board
expect_board
while read -r mismatch; do
  fail "$mismatch"
done < <(board_mismatches_in "$shot")

# Through WAYLAND_SOCKET: the compositor has answered the game's question before Qt goes on on
# the same connection, and the window comes as before.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 python3 "$(dirname "$0")/../support/compositor_stub.py" \
  connect "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$game" </dev/null >/dev/null 2>"$tmp/socket.log" &
pids+=($!)
asked_on_socket() { grep -qs 'xdg_toplevel@[0-9]*\.set_app_id(' "$tmp/socket.log"; }
xs_poll 20 asked_on_socket ||
  fail "given WAYLAND_SOCKET, the game made no window: $(tail -n 3 "$tmp/socket.log")"
! grep -q 'wl_display@1\.error' "$tmp/socket.log" ||
  fail "given WAYLAND_SOCKET, the compositor reported an error: $(grep error "$tmp/socket.log")"

if ((failures > 0)); then
  cp "$shot" failure-wayland.png
  echo "$failures check(s) failed; the screenshot is $PWD/failure-wayland.png" >&2
  exit 1
fi
echo "all checks passed: native Wayland window, fixed size, title, app id, the start board," \
  "and a window through WAYLAND_SOCKET"
