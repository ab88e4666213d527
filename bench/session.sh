# shellcheck shell=bash
# The benchmarks' X session: Xvfb, openbox and a session bus of their own, and nothing of the
# caller's desktop in the environment. Source it from bash, then call bench_session.

# shellcheck source-path=SCRIPTDIR/../tests/support
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/xsession.sh"

bench_session() {
  xs_start
  export XDG_RUNTIME_DIR=$XS_TMP/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$XS_TMP/bus" 4>"$XS_TMP/bus.pid"
  xs_track "$(cat "$XS_TMP/bus.pid")"
  DBUS_SESSION_BUS_ADDRESS=$(cat "$XS_TMP/bus")
  export DBUS_SESSION_BUS_ADDRESS
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
}
