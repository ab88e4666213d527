# shellcheck shell=bash
# The accessibility service in a private X session, and a screen reader's hands on it. Source it
# after xsession.sh, then call at_start after xs_start:
#
#   at_start                      # a session bus with the accessibility bus on it
#   "${at_reader[@]}" tree quindle
#
# Skips (77) where the bus, the accessibility bus or pyatspi cannot be had.

# atspi_read.py, with the Python that has pyatspi.
# shellcheck disable=SC2034 # for the caller
at_reader=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../realwindow/atspi_read.py")

# Starts a session bus of the session's own, exports its address, and starts the accessibility
# bus that programs on it are sent to.
# The game's tree as AT-SPI reads it, in $tree, each reading kept as the file
# $at_tree_files-$1.txt for a failure to be looked into.
tree=""
at_tree_files=atspi
at_read_tree() {
  tree=$("${at_reader[@]}" tree quindle 2>&1) || return 1
  echo "$tree" >"$at_tree_files-$1.txt"
}
# Waits until the tree (kept as $1) holds a line that `grep $2` finds for $3: -E for an extended
# regular expression, -F for a fixed text.
at_wait_line() {
  local name=$1 how=$2 pattern=$3
  xs_poll 5 eval 'at_read_tree "$name" && grep -q "$how" -- "$pattern" <<<"$tree"'
}

at_start() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  xs_require dbus-daemon
  [ -x "$launcher" ] || xs_skip "$launcher is missing (at-spi2-core; scripts/setup.sh test)"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    xs_skip "pyatspi is missing (python3-pyatspi; scripts/setup.sh test)"
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$XS_TMP/bus" 4>"$XS_TMP/bus.pid" 2>"$XS_TMP/bus.log" ||
    xs_skip "no session bus could be started: $(tail -n 1 "$XS_TMP/bus.log")"
  xs_track "$(cat "$XS_TMP/bus.pid")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$XS_TMP/bus")
  export DBUS_SESSION_BUS_ADDRESS
  "$launcher" --launch-immediately </dev/null >"$XS_TMP/launcher.log" 2>&1 &
  xs_track $!
}

# A drag with the left button from (X1,Y1) to (X2,Y2) = $5..$8 during which, halfway, a screen
# reader asks for the action $4 of program $1's object of role $2 named $3 (atspi_read.py act),
# and how it went in $at_acted: 0 done, 3 refused, anything else a failure to ask.
#   at_action_during_drag quindle 'menu item' 'New Game' Press 210 190 390 300
at_acted=0
at_action_during_drag() {
  local app=$1 role=$2 name=$3 action=$4 x=$5 y=$6 step
  xdotool mousemove "$x" "$y" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x + ($7 - x) * step / 8)) $((y + ($8 - y) * step / 8))
    if ((step == 4)); then
      at_acted=0
      "${at_reader[@]}" act "$app" "$role" "$name" "$action" || at_acted=$?
    fi
  done
  xdotool mouseup 1
}
