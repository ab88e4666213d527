"""What a screen reader gets of a running program over AT-SPI.

  atspi_read.py tree APP          prints the program's accessibility tree, one object a line:
                                  role 'name' [x,y widthxheight] states, indented by depth
  atspi_read.py events APP SECS   prints, for SECS seconds, the events the program sends: name
                                  changes, state changes and focus, one a line
  atspi_read.py act APP ROLE NAME ACTION
                                  does the action ACTION (its name: "Press") of the program's
                                  first object of role ROLE named NAME (a menu item's name
                                  without its shortcut: "New Game"), as a screen reader does;
                                  exits 3 when the object refuses it

APP is the program's name as the desktop knows it. Run with Debian's /usr/bin/python3 (the
python3-pyatspi package) on the session bus where the program's accessibility bus is.
"""

import sys

import pyatspi
from gi.repository import GLib


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    sys.exit(f"no program named {name} on the accessibility bus")


def line(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f"{e.x},{e.y} {e.width}x{e.height}"
    except NotImplementedError:
        extents = "-"
    states = sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())
    return f"{acc.getRoleName()} '{acc.name}' [{extents}] {' '.join(states)}"


def tree(acc, depth=0):
    print("  " * depth + line(acc))
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            tree(child, depth + 1)


def events(name, seconds):
    def heard(event):
        if event.host_application is None or event.host_application.name != name:
            return
        print(f"{event.type} {event.detail1} {line(event.source)}", flush=True)

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name", "object:state-changed", "focus:")
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    print("listening", flush=True)
    pyatspi.Registry.start()


def find(acc, role, name):
    if acc.getRoleName() == role and acc.name.split("\t")[0] == name:
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = None if child is None else find(child, role, name)
        if found is not None:
            return found
    return None


def act(app, role, name, action):
    acc = find(application(app), role, name)
    if acc is None:
        sys.exit(f"{app} has no {role} '{name}'")
    actions = acc.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    # An object that offers no such action now is asked for its first all the same, as a
    # screen reader that read its actions a moment before would: it must refuse at once.
    try:
        done = actions.doAction(names.index(action) if action in names else 0)
        answer = str(done).lower()
    except GLib.Error as error:
        done = False
        answer = f"the error {error.message}"
    if not done:
        print(f"{role} '{name}' refused the action {action}, answering {answer}"
              f" (it offers: {', '.join(names) or 'none'})")
        sys.exit(3)


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "tree":
        tree(application(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == "events":
        events(sys.argv[2], float(sys.argv[3]))
    elif len(sys.argv) == 6 and sys.argv[1] == "act":
        act(*sys.argv[2:])
    else:
        sys.exit(__doc__)
