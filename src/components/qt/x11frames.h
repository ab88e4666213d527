#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

// A top-level window's place on an X11 screen in the screen's own pixels, which Qt rounds to
// its device-independent ones on a scaled screen. Each gives nothing, and does nothing, where
// the program does not run on X11.
namespace X11Frames {

// The whole screen, when the program shows on one.
std::optional<QRect> Screen();
// The window's client area on the screen.
std::optional<QRect> Client(const QWidget& Window);
// How far the window manager's frame reaches beyond the client area on each side.
std::optional<QMargins> Frame(const QWidget& Window);
// Asks the window manager to put the frame's top-left corner there, for a frame that reaches
// so far beyond the client area.
void MoveFrame(const QWidget& Window, QPoint TopLeft, const QMargins& Frame);

}  // namespace X11Frames
