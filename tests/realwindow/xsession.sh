# shellcheck shell=bash
# A private X session for tests and benchmarks that need real windows, and the helpers to drive
# and look at them. Source it from bash, then call xs_start:
#
#   source tests/realwindow/xsession.sh
#   xs_start                      # Xvfb on a free display plus openbox; DISPLAY is exported
#   ./program & xs_track $!       # ended by the cleanup on exit, like the session itself
#   wid=$(xs_wait_window $!)
#
# When no X server can be started (or a tool is missing), xs_start prints a "SKIPPED: ..." line
# and exits with 77, the code ctest reports as skipped. Needs no display, terminal or stdin.
# Coordinates are screen pixels; colours are six hex digits, upper case (FF0000).

XS_TMP=""
XS_XVFB_PID=""
XS_WM_PID=""
XS_PIDS=()

xs_skip() {
  echo "SKIPPED: $*"
  echo "SKIPPED: $*" >&2
  exit 77
}

# Waits until the command succeeds, checking every 50 ms, for at most $1 seconds.
xs_poll() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

xs_cleanup() {
  local pid
  for pid in "${XS_PIDS[@]}" "$XS_WM_PID" "$XS_XVFB_PID"; do
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
    fi
  done
  XS_PIDS=()
  XS_WM_PID=""
  XS_XVFB_PID=""
  [ -n "$XS_TMP" ] && rm -rf "$XS_TMP"
  XS_TMP=""
}

# Remembers a process started in the session, to be ended with it.
xs_track() {
  XS_PIDS+=("$1")
}

xs_display_ready() {
  [ -s "$XS_TMP/display" ] || ! kill -0 "$XS_XVFB_PID" 2>/dev/null
}

xs_wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts Xvfb (its screen is $XS_SCREEN, 1024x768x24 unless set) and openbox, exports DISPLAY
# and removes both on exit.
xs_start() {
  local screen=${XS_SCREEN:-1024x768x24} tool
  for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || xs_skip "$tool is not installed (scripts/setup.sh test)"
  done
  XS_TMP=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
  trap xs_cleanup EXIT
  # -displayfd makes Xvfb take the first free display and write its number once it accepts
  # connections.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$XS_TMP/display" </dev/null >"$XS_TMP/xvfb.log" 2>&1 &
  XS_XVFB_PID=$!
  if ! xs_poll 20 xs_display_ready || ! kill -0 "$XS_XVFB_PID" 2>/dev/null; then
    xs_skip "no X server could be started: $(tail -n 3 "$XS_TMP/xvfb.log" | tr '\n' ' ')"
  fi
  DISPLAY=":$(head -n 1 "$XS_TMP/display")"
  export DISPLAY
  # Real windows of our own, whatever the caller's environment asks for.
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  mkdir -m 700 "$XS_TMP/runtime"
  export XDG_RUNTIME_DIR="$XS_TMP/runtime"
  # The session has no message bus, and the desktop's (if any) is not its own: without this,
  # libdbus tries to launch one for the display, fails, and leaks what it had allocated.
  export DBUS_SESSION_BUS_ADDRESS=disabled:
  openbox --sm-disable </dev/null >"$XS_TMP/openbox.log" 2>&1 &
  XS_WM_PID=$!
  if ! xs_poll 20 xs_wm_ready; then
    xs_skip "openbox did not start on $DISPLAY: $(tail -n 3 "$XS_TMP/openbox.log" | tr '\n' ' ')"
  fi
}

# Prints the id of the first visible top-level window of process $1 (whose title matches the
# extended regular expression $2, if given) once there is one; fails after $3 seconds (10).
xs_wait_window() {
  local pid=$1 name=${2:-} timeout=${3:-10} deadline wid
  deadline=$((SECONDS + timeout))
  while :; do
    for wid in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      if [ -z "$name" ] || xs_title "$wid" | grep -Eq -- "$name"; then
        echo "$wid"
        return 0
      fi
    done
    ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
}

# The ids of all visible top-level windows of process $1.
xs_windows() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null
}

# The X title (WM_NAME) of window $1.
xs_title() {
  xdotool getwindowname "$1" 2>/dev/null
}

xs_title_is() {
  [ "$(xs_title "$1")" = "$2" ]
}

# Waits until window $1 has the title $2, for at most $3 seconds (5).
xs_wait_title() {
  xs_poll "${3:-5}" xs_title_is "$1" "$2"
}

# The instance part of window $1's WM_CLASS.
xs_instance() {
  xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([^)]*) = "\([^"]*\)".*/\1/p'
}

# "X Y WIDTH HEIGHT" of window $1 on the screen, not counting any frame around it.
# (Under openbox, xdotool getwindowgeometry adds the frame's offset twice; xwininfo does not.)
xs_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# The window manager's frame around window $1: its ancestor that is a child of the root window
# (the window itself when it has no frame).
xs_frame_of() {
  local wid=$1 root parent
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while :; do
    parent=$(xwininfo -tree -id "$wid" | awk '/Parent window id:/ { print $4 }')
    [ -z "$parent" ] || [ $((parent)) -eq $((root)) ] && break
    wid=$parent
  done
  echo "$wid"
}

# "X Y WIDTH HEIGHT" of the outer frame around window $1.
xs_frame_geometry() {
  xs_geometry "$(xs_frame_of "$1")"
}

# "MINW MINH MAXW MAXH" from window $1's WM_NORMAL_HINTS (empty fields if not set).
xs_size_hints() {
  xprop -id "$1" WM_NORMAL_HINTS | awk '
    /minimum size:/ { minw = $(NF - 2); minh = $NF }
    /maximum size:/ { maxw = $(NF - 2); maxh = $NF }
    END { print minw, minh, maxw, maxh }'
}

# Saves the whole screen into file $1 (any format ImageMagick writes; PPM is quickest).
xs_screenshot() {
  import -window root "$1"
}

# The colours of the pixels (X1,Y1) (X2,Y2) ... of picture $1, one a line.
xs_pixels() {
  local file=$1 format=""
  shift
  while (($# >= 2)); do
    format+="%[hex:p{$1,$2}]\n"
    shift 2
  done
  convert "$file" -depth 8 -format "$format" info: | cut -c1-6
}

# The colours of the column of N=$4 pixels of picture $1 going down from (X=$2, Y=$3), one a
# line.
xs_column() {
  convert "$1" -crop "1x$4+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}

# The colours of the row of N=$4 pixels of picture $1 going right from (X=$2, Y=$3).
xs_row() {
  convert "$1" -crop "$4x1+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}

# A drag with the left button, as a player's hand makes it: press at (X1,Y1), move in a few
# steps to each further point (X,Y) given, release at the last.
xs_drag() {
  local x=$1 y=$2 step
  shift 2
  xdotool mousemove "$x" "$y" mousedown 1
  while (($# >= 2)); do
    for step in 1 2 3 4; do
      xdotool mousemove $((x + ($1 - x) * step / 4)) $((y + ($2 - y) * step / 4))
    done
    x=$1 y=$2
    shift 2
  done
  xdotool mouseup 1
}

# Gives window $1 the keyboard focus and types the keys $2... (xdotool key names: ctrl+x).
xs_key() {
  local wid=$1
  shift
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool key "$@"
}
