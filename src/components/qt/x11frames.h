#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>

// A top-level window's place on an X11 screen in the screen's own pixels, which Qt rounds to
// its device-independent ones on a scaled screen, and the name and pictures of its icon. Each gives
// nothing, and does nothing, where the program does not run on X11. What the X server holds is
// read when asked for, never kept: the screen's size, the work area and the frames change while
// the program runs, and another program may have set them to anything, which is kept to what
// can be.
namespace X11Frames {

// The whole screen as it is now, when the program shows on one.
std::optional<QRect> Screen();
// The part of the screen that no panel of the desktop takes, as the window manager says.
QRect WorkArea(const QRect& Screen);
// The window's client area on the screen.
std::optional<QRect> Client(const QWidget& Window);
// How far the window manager's frame reaches beyond the client area on each side, for a
// client area of that size.
std::optional<QMargins> Frame(const QWidget& Window, QSize Client);
// The frame the window manager will give a window that is not shown, asked of it where it
// offers that, and waited for a little while at most.
std::optional<QMargins> FrameToCome(const QWidget& Window, QSize Client);
// Asks the window manager to put the frame's top-left corner there, for a frame that reaches
// so far beyond the client area.
void MoveFrame(const QWidget& Window, QPoint TopLeft, const QMargins& Frame);
// Whether the program shows on X11 with no window manager, which would move the keyboard
// between its windows.
bool WithoutWindowManager();
// Gives the window the keyboard.
void GiveKeyboard(const QWidget& Window);
// The name a panel or an iconified window shows for a window that has one already, in the
// older of X's two properties for it, which Qt leaves unset (Qt's windowIconText sets the
// other).
void SetIconName(const QWidget& Window, const QString& Name);

}  // namespace X11Frames
