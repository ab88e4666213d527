#pragma once

// The monkey's delivery: each event handed to Qt's platform layer for the window the desktop
// would send it to, the one under the pointer (or holding it while a button is down, or an
// open menu) or the one with the keyboard, so that Qt's own routing, grabs, popups,
// double-click detection and modal blocking all take part; and the desktop's part in it,
// giving the keyboard to the window clicked on and back when a box or a menu closes.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "action.h"
#include "desk.h"

namespace monkey {

class TDelivery {
 public:
  explicit TDelivery(TDesk& Desk) : FDesk(Desk) {}

  // Does what the action says; returns the window Qt was handed the event for, if any.
  const QWindow* Deliver(const TAction& a) {
    switch (a.Kind) {
      case TKind::Press:
      case TKind::Release:
      case TKind::Move: {
        QWidget* widget = PointerWindow(a.Global);
        QWindow* window = widget ? widget->windowHandle() : nullptr;
        if (a.Kind == TKind::Press && !FDesk.Held && widget && !Popup()) {
          // The desktop gives the keyboard to a window clicked on, or to its box if it has one.
          FDesk.Focus = widget == Main() && Box() ? Box() : widget;
          FollowDesktop();
        }
        if (a.Kind == TKind::Press) {
          if (!FDesk.Held) FDesk.Grab = widget;
          FDesk.Held |= a.Button;
        } else if (a.Kind == TKind::Release) {
          FDesk.Held &= ~a.Button;
        }
        FDesk.Time += a.Gap;
        if (window) {
          const QEvent::Type type = a.Kind == TKind::Press     ? QEvent::MouseButtonPress
                                    : a.Kind == TKind::Release ? QEvent::MouseButtonRelease
                                                               : QEvent::MouseMove;
          qt_handleMouseEvent(window, window->mapFromGlobal(a.Global), a.Global, FDesk.Held,
                              a.Kind == TKind::Move ? Qt::NoButton : a.Button, type, a.Mods,
                              int(FDesk.Time));
        }
        if (!FDesk.Held) FDesk.Grab = nullptr;
        return window;
      }
      case TKind::KeyDown:
      case TKind::KeyUp: {
        QWindow* window = KeyWindow();
        if (window) {
          QString text;
          if (a.Key >= Qt::Key_A && a.Key <= Qt::Key_Z)
            text = QLatin1Char(char((a.Mods & Qt::ShiftModifier ? 'A' : 'a') + a.Key - Qt::Key_A));
          else if (a.Key == Qt::Key_Space)
            text = " ";
          else if (a.Key == Qt::Key_Return || a.Key == Qt::Key_Enter)
            text = "\r";
          else if (a.Key == Qt::Key_Escape)
            text = "\x1b";
          qt_handleKeyEvent(window,
                            a.Kind == TKind::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease, a.Key,
                            a.Mods, text);
        }
        return window;
      }
      case TKind::ActivateOther:
        FDesk.Focus = &FDesk.Other;
        break;
      case TKind::ActivateGame:
        FDesk.Focus = Box() ? Box() : Main();
        break;
      case TKind::ActivateMain:
        FDesk.Focus = Main();
        break;
      case TKind::Minimise:
        // The desktop hands the keyboard to the next window.
        if (FDesk.Focus == Main()) FDesk.Focus = &FDesk.Other;
        Main()->showMinimized();
        break;
      case TKind::Restore:
        FDesk.Focus = Box() ? Box() : Main();
        Main()->showNormal();
        break;
      case TKind::CloseBox:
        if (QWidget* box = Box()) box->close();
        break;
      case TKind::CloseBoxByFrame:
        if (QWidget* box = Box()) box->windowHandle()->close();
        break;
      case TKind::CloseMainByFrame:
        Main()->windowHandle()->close();
        break;
    }
    return nullptr;
  }

  // Keeps Qt's idea of the active window where the desktop would have it. The desktop gives the
  // keyboard back to the main window when a menu or a box on it closes; Qt's offscreen platform
  // leaves it with nobody.
  void FollowDesktop() {
    if (!FDesk.Game || Popup()) return;
    if (!FDesk.Focus || !FDesk.Focus->isVisible() || FDesk.Focus->isMinimized())
      FDesk.Focus = Box() ? Box() : MainShown() ? Main() : &FDesk.Other;
    if (QApplication::activeWindow() != FDesk.Focus) FDesk.Focus->activateWindow();
  }

 private:
  // The window the pointer's events go to: the one holding the pointer while a button is down
  // (it is let go when that window goes away), an open menu (it holds the pointer too), or the
  // topmost of the windows under it. None when it is over the desktop or another program.
  QWidget* PointerWindow(QPoint at) {
    if (FDesk.Held) return FDesk.Grab;
    if (QMenu* popup = Popup()) return popup;
    for (QWidget* w : {Box(), &FDesk.Other, Main()})
      if (w && w->isVisible() && !w->isMinimized() && w->geometry().contains(at)) return w;
    return nullptr;
  }

  // The window the keyboard's events go to: an open menu holds it, or else the window the
  // desktop gave it to.
  QWindow* KeyWindow() const {
    if (QMenu* popup = Popup()) return popup->windowHandle();
    return FDesk.Focus && FDesk.Focus->isVisible() && !FDesk.Focus->isMinimized()
               ? FDesk.Focus->windowHandle()
               : nullptr;
  }

  QWidget* Main() const { return FDesk.Main(); }
  static QWidget* Box() { return TDesk::Box(); }
  static QMenu* Popup() { return TDesk::Popup(); }
  bool MainShown() const { return FDesk.MainShown(); }

  TDesk& FDesk;
};

}  // namespace monkey
