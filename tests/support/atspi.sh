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
