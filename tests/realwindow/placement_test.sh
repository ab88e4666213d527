#!/usr/bin/env bash
# Where the boxes come up on desktops that behave oddly but really exist, each in a private
# Xvfb and openbox session: a window manager that frames boxes unlike the main window, shown
# thirty times; frame extents and work areas that no frame can have, set by hand on the windows
# and the screen; and a screen made smaller or larger with xrandr while the game runs. A box
# opens centred on the screen as it is by its own frame, comes back where it was left, and is
# moved just enough to be wholly on the screen where that place no longer is.
#   placement_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
xs_require xrandr
rm -f failure-*.png

# A check that fails here ends the part it belongs to (each part a function, which returns
# early), not the test: the parts after it still mean something.

# "X Y W H" of the box's frame, and whether its top-left corner is at "$1".
box_frame() {
  xs_frame_geometry "$box"
}
box_at() {
  read -r fx fy fw fh < <(box_frame)
  [ "$fx $fy" = "$1" ]
}

# The place of the box's frame centred on the screen as it is now, by the frame's own size.
centred() {
  local sw sh
  read -r sw sh < <(xdotool getdisplaygeometry)
  read -r _ _ fw fh < <(box_frame)
  echo $(((sw - fw) / 2)) $(((sh - fh) / 2))
}

# Opens a box with key $1 ($2 says when); fails unless one comes up and the game lives on.
open_box() {
  xs_key "$wid" "$1"
  if ! xs_poll 3 xs_box_shown; then
    kill -0 "$pid" 2>/dev/null || fail "the game ended ($2)"
    fail "$1 brought no box up ($2)"
    return 1
  fi
  # Where it first comes up is not yet where it stays: the game may still move it.
  sleep 0.3
}

# Opens a box with key $1 ($2 says when) and checks that its frame is centred on the screen.
open_centred() {
  local place
  open_box "$@" || return 1
  place=$(centred)
  xs_poll 3 box_at "$place" ||
    fail "$1 brought the box up at ($fx $fy), not centred at ($place) ($2)"
}

close_box() {
  xs_key "$box" Return
  xs_poll 3 xs_box_closed || { fail "Enter did not close the box ($1)" && return 1; }
}

# Drags the box's title bar until its frame is at "$1".
drag_box_to() {
  local x y
  read -r fx fy _ < <(box_frame)
  read -r x y <<<"$1"
  xs_drag_title "$box" $((x - fx)) $((y - fy))
  xs_poll 3 box_at "$1" ||
    { fail "a drag of its title bar put the box at ($fx $fy), not ($1)" && return 1; }
}

# --- A window manager that frames boxes unlike the main window -----------------------------------

# The About box shown 30 times under openbox told to leave boxes undecorated: a frame of one
# pixel all round, while the main window's has a title bar.
undecorated_boxes() {
  local place showing
  open_centred ctrl+a "the first showing" || return 0
  place=$(centred)
  close_box "the first showing" || return 0
  for showing in $(seq 2 30); do
    open_box ctrl+a "showing $showing" || return 0
    if ! xs_poll 3 box_at "$place"; then
      fail "showing $showing of the About box is at ($fx $fy), not where it was left ($place)"
      return 0
    fi
    close_box "showing $showing" || return 0
  done
}

rc=/etc/xdg/openbox/rc.xml
[ -r "$rc" ] || xs_skip "openbox's own settings ($rc) are not there"
undecorated=$(mktemp "${TMPDIR:-/tmp}/rc.XXXXXX.xml")
sed 's|<applications>|&<application type="dialog"><decor>no</decor></application>|' "$rc" \
  >"$undecorated"
XS_OPENBOX_RC=$undecorated xs_start
rm -f "$undecorated"
xs_start_game
[ "$(xs_frame_geometry "$wid" | cut -d' ' -f1,2)" = "152 117" ] ||
  fail "with undecorated boxes the main window's frame is at ($(xs_frame_geometry "$wid"))"
undecorated_boxes
xs_cleanup

# --- Frame extents and work areas no frame can have ----------------------------------------------

# Whether the box's frame lies wholly in the rectangle X Y W H.
box_within() {
  read -r fx fy fw fh < <(box_frame)
  ((fx >= $1 && fy >= $2 && fx + fw <= $1 + $3 && fy + fh <= $2 + $4))
}

# The value $3 of property $2 set on the main window, the box or the screen ($1), on a 1024 x 768
# screen.
hostile_property() {
  local on=$1 property=$2 value=$3 what="$2 $3 on the $1 window" client showing x y w h
  case $on in
  main)
    # Before the box's first showing: it has no frame yet, but it must not take this one.
    xprop -id "$wid" -f "$property" 32c -set "$property" "$value"
    open_centred ctrl+r "with $what" || return 0
    ;;
  box)
    # While the box is open, so that it closes with that frame: it comes back where it was.
    open_centred ctrl+r "before $what" || return 0
    client=$(xs_geometry "$box")
    xprop -id "$box" -f "$property" 32c -set "$property" "$value"
    close_box "with $what" || return 0
    for showing in 2 3; do
      open_box ctrl+r "showing $showing after $what" || return 0
      [ "$(xs_geometry "$box")" = "$client" ] ||
        fail "after $what, showing $showing of the rules box has its client area at" \
          "($(xs_geometry "$box")), not where it was left ($client)"
      close_box "showing $showing after $what" || return 0
    done
    ;;
  root)
    xprop -root -f "$property" 32c -set "$property" "$value"
    open_box ctrl+r "with $what" || return 0
    # The work area as far as it lies on the screen: the box must be in it where it fits.
    read -r x y w h <<<"${value//,/}"
    w=$((x + w > 1024 ? 1024 - x : w)) h=$((y + h > 768 ? 768 - y : h))
    read -r _ _ fw fh < <(box_frame)
    if ((x < 1024 && y < 768 && fw <= w && fh <= h)); then
      box_within "$x" "$y" "$w" "$h" ||
        fail "with $what the rules box's frame ($(box_frame)) is not in the work area"
    else
      box_within 0 0 1024 768 ||
        fail "with $what the rules box's frame ($(box_frame)) is not on the screen"
    fi
    ;;
  esac
  kill -0 "$pid" 2>/dev/null || fail "the game ended after $what"
}

#  set on  property            value
hostile=(
  "main    _NET_FRAME_EXTENTS  2147483647, 1, 20, 1"
  "box     _NET_FRAME_EXTENTS  2147483647, 1, 20, 1"
  "box     _NET_FRAME_EXTENTS  500, 500, 500, 500"
  "box     _NET_FRAME_EXTENTS  100000, 100000, 100000, 100000"
  "root    _NET_WORKAREA       2147483647, 2147483647, 2147483647, 2147483647"
  "root    _NET_WORKAREA       0, 0, 0, 0"
  "root    _NET_WORKAREA       500, 400, 100000, 100000"
)
for row in "${hostile[@]}"; do
  read -r on property value <<<"$row"
  xs_start
  xs_start_game
  hostile_property "$on" "$property" "$value"
  xs_cleanup
done

# --- The screen made smaller or larger -----------------------------------------------------------

# The screen $1 x $2 when the game starts, made $3 x $4 with the rules box left at "$5" (or not
# shown before, "-") while the box is open or closed ($6), after which the box's frame must be
# centred on the new size, or moved just enough onto it from where it was left ($7).
screen_change() {
  local w0=$1 h0=$2 w1=$3 h1=$4 left=${5/,/ } when=$6 want=$7 what place x y
  what="a screen of $w0 x $h0 made $w1 x $h1"
  [ "$left" = - ] || what+=" with the box left at ($left) and $when"
  if [ "$left" != - ]; then
    open_centred ctrl+r "on the $w0 x $h0 screen" || return 0
    drag_box_to "$left" || return 0
    [ "$when" = open ] && xs_screen_size "$w1" "$h1"
    close_box "$what" || return 0
    [ "$when" = closed ] && xs_screen_size "$w1" "$h1"
  else
    xs_screen_size "$w1" "$h1"
  fi
  if [ "$want" = centred ]; then
    open_centred ctrl+r "after $what"
    return 0
  fi
  open_box ctrl+r "after $what" || return 0
  read -r _ _ fw fh < <(box_frame)
  read -r x y <<<"$left"
  place="$((x + fw > w1 ? w1 - fw : x)) $((y + fh > h1 ? h1 - fh : y))"
  xs_poll 3 box_at "$place" || fail "after $what the rules box is at ($fx $fy), not ($place)"
}

#  starts at  left at   made      while  box
changes=(
  "1024 768   -         800 600   -      centred"
  "800 600    -         1024 768  -      centred"
  "1024 768   700,440   800 600   open   moved-in"
  "1024 768   700,440   800 600   closed moved-in"
)
for change in "${changes[@]}"; do
  read -r w0 h0 left w1 h1 when want <<<"$change"
  # Xvfb can make its screen smaller than it started, and then larger again up to that size.
  XS_SCREEN=1024x768x24 xs_start
  xs_screen_size "$w0" "$h0"
  xs_start_game
  screen_change "$w0" "$h0" "$w1" "$h1" "$left" "$when" "$want"
  xs_cleanup
done

((failures == 0)) || exit 1
echo "all checks passed: undecorated boxes shown 30 times, ${#hostile[@]} hostile properties," \
  "${#changes[@]} screen size changes"
