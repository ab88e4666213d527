#pragma once

// What the monkey's three parts share: the game on the screen and what the monkey reads of it,
// another program's window, and what the desktop holds between events.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/qt_play.h"
#include "support/rules.h"

namespace monkey {

inline const std::string Letters = "ABCDELMR";

inline const TShape& Piece(char letter) { return PieceOf(*Form1, letter); }

// Everything the player can see of a game: each piece's code, place and mode, and the count.
struct TPosition {
  std::string Codes, Modes;
  std::vector<std::pair<int, int>> Places;
  std::int32_t Moves = 0;
  bool operator==(const TPosition&) const = default;
};

inline TPosition PositionOf() {
  TPosition p;
  for (char c : Letters) {
    const TShape& s = Piece(c);
    p.Codes += s.Hint();
    p.Modes += s.DragMode() == dmAutomatic ? 'a' : 'm';
    p.Places.emplace_back(s.Left(), s.Top());
  }
  p.Moves = MoveCount;
  return p;
}

inline TPiles PilesOf() { return PilesOf(*Form1); }

// The frontmost piece under a client pixel: later pieces lie in front.
inline char PieceAt(QPoint p) {
  for (auto c = Letters.rbegin(); c != Letters.rend(); ++c) {
    const TShape& s = Piece(*c);
    if (s.BoundsRect().Contains(p.x(), p.y())) return *c;
  }
  return 0;
}

struct TDesk {
  TDesk() {
    Other.setWindowTitle("Another program");
    Other.setGeometry(880, 640, 120, 90);
    Other.show();
  }

  TGame* Game = nullptr;
  QWidget Other;              // another program's window
  Qt::MouseButtons Held;      // the buttons down now
  QPointer<QWidget> Grab;     // the window holding the pointer while they are
  QPointer<QWidget> Focus;    // the window the desktop gave the keyboard to
  unsigned long Time = 1000;  // the time of the last mouse event, in milliseconds

  QWidget* Main() const { return Game->Window(); }
  QWidget* Client() const { return Game->Client(); }
  QMenuBar* Bar() const { return Main()->findChild<QMenuBar*>(); }
  static QWidget* Box() { return QApplication::activeModalWidget(); }
  static QMenu* Popup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  QWidget* WindowOf(TForm* form) const { return Game->backend.WindowOf(*form); }
  // The File and Help menus of the main window's menu bar.
  bool IsGameMenu(QMenu* menu) const {
    for (QAction* entry : Bar()->actions())
      if (entry->menu() == menu) return true;
    return false;
  }
  bool MainShown() const { return Main()->isVisible() && !Main()->isMinimized(); }
  // Nothing in the way of playing on the main window with the mouse.
  bool CanPlay() const { return !Box() && !Popup() && !Held && MainShown(); }
};

}  // namespace monkey
