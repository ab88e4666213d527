# shellcheck shell=bash
# A private X session for tests and benchmarks that need real windows, and the helpers to drive
# and look at them. Source it from bash, then call xs_start:
#
#   source tests/support/xsession.sh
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

# Skips unless all the programs named are installed.
xs_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || xs_skip "$tool is not installed (scripts/setup.sh test)"
  done
}

# Starts Xvfb (its screen is $XS_SCREEN, 1024x768x24 unless set; $XS_XVFB_ARGS, if set, are
# further arguments to it, such as more screens) and a window manager, exports DISPLAY and
# removes both on exit. The window manager is openbox with the system's settings, or with the
# rc.xml $XS_OPENBOX_RC where that is set; none at all where XS_WM is "none".
xs_start() {
  local screen=${XS_SCREEN:-1024x768x24} extra
  read -r -a extra <<<"${XS_XVFB_ARGS:-}"
  xs_require Xvfb openbox xdotool xprop xwininfo import convert
  XS_TMP=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
  trap xs_cleanup EXIT
  # -displayfd makes Xvfb take the first free display and write its number once it accepts
  # connections. -noreset keeps what clients leave on the server, such as a screen mode added
  # with xrandr.
  Xvfb -displayfd 3 -screen 0 "$screen" "${extra[@]}" -nolisten tcp -noreset \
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
  # openbox with the system's own settings and theme, whatever the user has made of theirs: the
  # frames' sizes and title-bar buttons are what the tests measure and click.
  export XDG_CONFIG_HOME="$XS_TMP/config"
  [ "${XS_WM:-openbox}" = none ] && return
  if [ -n "${XS_OPENBOX_RC:-}" ]; then
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    cp "$XS_OPENBOX_RC" "$XDG_CONFIG_HOME/openbox/rc.xml"
  fi
  openbox --sm-disable </dev/null >"$XS_TMP/openbox.log" 2>&1 &
  XS_WM_PID=$!
  if ! xs_poll 20 xs_wm_ready; then
    xs_skip "openbox did not start on $DISPLAY: $(tail -n 3 "$XS_TMP/openbox.log" | tr '\n' ' ')"
  fi
}

# Changes the size of the session's screen to $1 x $2 pixels, as a player's display settings
# do (the screen can be made no larger than it started), and waits until the window manager
# has seen it.
xs_screen_size() {
  local mode="$1x$2"
  xs_require xrandr
  if ! xrandr | grep -q "^ *$mode "; then
    # A mode of that size, with timings of no interest to a screen in memory.
    xrandr --newmode "$mode" 60 "$1" $(($1 + 1)) $(($1 + 2)) $(($1 + 3)) \
      "$2" $(($2 + 1)) $(($2 + 2)) $(($2 + 3))
    xrandr --addmode screen "$mode"
  fi
  local was try
  was=$(xrandr | awk '/\*/ { print $1; exit }')
  xrandr --output screen --mode "$mode"
  [ "${XS_WM:-openbox}" = none ] && return 0
  # openbox now and then misses a change of size that comes while it is busy; it takes the next
  # one, so the screen goes back and comes to the new size once more.
  for try in 1 2 3; do
    xs_poll 3 xs_desktop_is "$1" "$2" && return 0
    echo "the window manager missed the screen's new size $mode; telling it again" >&2
    xrandr --output screen --mode "$was"
    xrandr --output screen --mode "$mode"
  done
  echo "FAIL: the window manager never took the screen's size $mode" >&2
  return 1
}

xs_desktop_is() {
  xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | grep -q " = $1, $2\$"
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

# A click with the left button at (X, Y).
xs_click() {
  xdotool mousemove "$1" "$2" click 1
}

# "LEFT RIGHT TOP BOTTOM": how far the window manager's frame reaches beyond window $1 on each
# side (the title bar is in TOP).
xs_frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}

# Drags the frame of window $1 by (DX, DY) = ($2, $3) as a player moves a window: pressed on the
# middle of its title bar.
xs_drag_title() {
  local fx fy fw top x y
  read -r fx fy fw _ < <(xs_frame_geometry "$1")
  read -r _ _ top _ < <(xs_frame_extents "$1")
  x=$((fx + fw / 2)) y=$((fy + top / 2))
  xs_drag "$x" "$y" $((x + $2)) $((y + $3))
}

# The screen point (x y) in the middle of the close button of window $1's frame: the square at
# the right end of the title bar, outlined in the darkest colour of the title bar's middle row.
xs_close_button() {
  local fx fy fw right top y x0 dark xr yt yb shot="$XS_TMP/close-button.ppm"
  read -r fx fy fw _ < <(xs_frame_geometry "$1")
  read -r _ right top _ < <(xs_frame_extents "$1")
  y=$((fy + top / 2))
  x0=$((fx + fw * 3 / 4))
  xs_screenshot "$shot"
  # The darkest colour in the right quarter of the row, and its rightmost pixel: the button's
  # right edge.
  read -r dark xr < <(xs_row "$shot" "$x0" "$y" $((fx + fw - right - x0)) | awk -v x0="$x0" '
    function digit(hex, i) { return index("0123456789ABCDEF", substr(hex, i, 1)) - 1 }
    function level(hex, i, v) {
      for (i = 1; i <= 6; i += 2) v += 16 * digit(hex, i) + digit(hex, i + 1)
      return v
    }
    {
      colour[NR] = toupper($1)
      if (NR == 1 || level(colour[NR]) < min) { min = level(colour[NR]); dark = colour[NR] }
    }
    END { for (i = NR; i > 1 && colour[i] != dark; i--); print dark, x0 + i - 1 }')
  # The run of that colour in the edge's column, through the middle row: the button's height.
  read -r yt yb < <(xs_column "$shot" "$xr" "$fy" "$top" |
    awk -v i=$((y - fy + 1)) -v dark="$dark" '
    { colour[NR] = toupper($1) }
    END {
      for (t = i; t > 1 && colour[t - 1] == dark; t--);
      for (b = i; b < NR && colour[b + 1] == dark; b++);
      print t - 1, b - 1
    }')
  echo $((xr - (yb - yt) / 2)) $((fy + (yt + yb) / 2))
}

# Whether window $1 is one that the window manager leaves alone, without a frame: a menu that
# dropped down, for one.
xs_unframed() {
  xwininfo -id "$1" | grep -q 'Override Redirect State: yes'
}

# The id of a visible unframed top-level window of process $1 (a menu that dropped down), once
# there is one; fails after $2 seconds (3).
xs_popup=""
xs_popup_shown() {
  local w
  for w in $(xs_windows "$1"); do
    if xs_unframed "$w"; then
      xs_popup=$w
      return 0
    fi
  done
  return 1
}
xs_wait_popup() {
  xs_poll "${2:-3}" xs_popup_shown "$1" && echo "$xs_popup"
}

# The crop of W x H pixels at (X, Y) of picture $1 ($2 $3 $4 $5), grey and enlarged 4 times, as
# OCR reads the screen's small fonts best, in $XS_TMP/ocr.png.
xs_ocr_image() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -resize 400% "$XS_TMP/ocr.png"
}

# The text that OCR reads in the rectangle W x H at (X, Y) of picture $1 ($2 $3 $4 $5): a line
# for each line of text, runs of white space as one space, blank lines left out.
xs_ocr() {
  xs_ocr_image "$@"
  OMP_THREAD_LIMIT=1 tesseract "$XS_TMP/ocr.png" - --psm 6 2>/dev/null |
    tr -d '\f' | tr -s ' \t' ' ' | sed 's/^ //; s/ $//; /^$/d'
}

# The screen point (x y) in the middle of the first word that OCR reads as $6 in the rectangle
# W x H at (X, Y) of picture $1 ($2 $3 $4 $5); fails when it reads no such word.
xs_ocr_find() {
  xs_ocr_image "$@"
  OMP_THREAD_LIMIT=1 tesseract "$XS_TMP/ocr.png" - --psm 6 tsv 2>/dev/null |
    awk -F'\t' -v word="$6" -v x="$2" -v y="$3" '
      $12 == word { print x + int(($7 + $9 / 2) / 4), y + int(($8 + $10 / 2) / 4); found = 1; exit }
      END { exit !found }'
}

# --- The game ------------------------------------------------------------------------------------
# For the tests of the game's own window, run as "TEST QUINDLE".

# Sets $game to the program named by the test's one argument; exits with 2 on any other.
xs_game_argument() {
  if (($# != 1)); then
    echo "usage: $0 QUINDLE" >&2
    exit 2
  fi
  game=$1
}

# Starts $game in the session and sets pid and wid (its main window, gives up when none
# appears; $1 says where, if given), the window's client geometry (wx wy ww wh) and (ox, oy),
# the top-left corner of the board on the screen: the window's bottom 480 x 174 pixels, below
# the menu bar (game_test.sh checks that).
# shellcheck disable=SC2120
xs_start_game() {
  "$game" </dev/null &
  pid=$!
  xs_track "$pid"
  wid=$(xs_wait_window "$pid" '^Quindle' 20) || give_up "no window of $game appeared${1:+ $1}"
  # shellcheck disable=SC2034 # for the caller
  read -r wx wy ww wh < <(xs_geometry "$wid")
  ox=$wx
  oy=$((wy + wh - 174))
}

# What the board shows, as a digest of its pixels (the screenshot is left in $shot).
xs_board_pixels() {
  xs_screenshot "$shot"
  convert "$shot" -crop "480x174+$ox+$oy" +repage rgb:- | md5sum
}

# The box: a window of the game besides the main window, framed by the window manager (unlike
# a menu, open or still closing); xs_box_shown sets $box to it.
box=""
xs_box_shown() {
  for box in $(xs_windows "$pid" | grep -vx "$wid"); do
    xs_unframed "$box" || return 0
  done
  return 1
}
xs_box_closed() {
  ! xs_windows "$pid" | grep -qx "$box"
}

# Whether process $1 has ended (it may still wait to be reaped).
xs_ended() {
  [ ! -e "/proc/$1" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" = Z ]
}

# Waits for process $1, a child of this shell, to end, for at most $2 seconds (5), and sets
# $xs_status to its exit status; fails while it still runs.
xs_status=""
# shellcheck disable=SC2034 # for the caller
xs_wait_exit() {
  xs_poll "${2:-5}" xs_ended "$1" || return 1
  xs_status=0
  wait "$1" || xs_status=$?
}

# --- Failures ----------------------------------------------------------------------------------
# A check that fails is counted and leaves the screen as it was in failure-N.png in the current
# directory.
failures=0

fail() {
  failures=$((failures + 1))
  echo "FAIL: $*" >&2
  xs_screenshot "failure-$failures.png" 2>/dev/null &&
    echo "      screen saved as $PWD/failure-$failures.png" >&2
}

# For failures after which the rest cannot mean anything.
give_up() {
  fail "$@"
  echo "$failures check(s) failed; stopped early" >&2
  exit 1
}
