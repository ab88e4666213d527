#pragma once

#include <string>

// What Qt is about to connect to, tried beforehand: Qt's own platform plugins end the process
// with an abort when they find no display. The platforms are those Qt tries, in its order:
// QT_QPA_PLATFORM's list, or else Wayland then X11 in a Wayland session and X11 elsewhere.
// Returns an empty string when one of them answers (or is one that cannot be tried here), and
// otherwise what was tried, for a message: X11 ":5", Wayland "/run/user/1000/wayland-0".
std::string UnreachableDisplays();
