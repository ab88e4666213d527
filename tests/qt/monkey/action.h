#pragma once

// What the monkey does, one event at a time, and how the report of a failure names it.

#include <QKeySequence>
#include <QPoint>
#include <string>
#include <utility>

namespace monkey {

// One thing the monkey does: a single mouse or key event, or something the desktop does to a
// window.
enum class TKind {
  Press,
  Release,
  Move,
  KeyDown,
  KeyUp,
  ActivateOther,  // the player turns to another program
  ActivateGame,   // and back: to the open box, or else to the main window
  ActivateMain,   // to the main window, even while a box is open
  Minimise,
  Restore,
  CloseBox,         // QWidget::close() on the open box
  CloseBoxByFrame,  // the close box on the open box's frame
  CloseMainByFrame  // the close box on the main window's frame
};

struct TAction {
  TKind Kind = TKind::Move;
  Qt::MouseButton Button = Qt::NoButton;
  QPoint Global;  // where the pointer is, on the screen
  int Key = 0;
  Qt::KeyboardModifiers Mods;
  int Gap = 20;     // milliseconds since the event before
  std::string Aim;  // what the pointer was aimed at
};

inline TAction Do(TKind kind) {
  TAction a;
  a.Kind = kind;
  return a;
}

inline std::string ModsText(Qt::KeyboardModifiers m) {
  std::string s;
  for (auto [mod, name] : {std::pair{Qt::ControlModifier, "Ctrl"},
                           {Qt::ShiftModifier, "Shift"},
                           {Qt::AltModifier, "Alt"}})
    if (m & mod) {
      if (!s.empty()) s += '+';
      s += name;
    }
  return s;
}

inline std::string ButtonText(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return "left";
    case Qt::RightButton:
      return "right";
    case Qt::MiddleButton:
      return "middle";
    case Qt::BackButton:
      return "back";
    default:
      return "forward";
  }
}

inline std::string KeyText(int key) { return QKeySequence(key).toString().toStdString(); }

inline std::string Describe(const TAction& a) {
  const std::string at = " at " + std::to_string(a.Global.x()) + "," +
                         std::to_string(a.Global.y()) + " (" + a.Aim + ")" +
                         (a.Mods ? ", " + ModsText(a.Mods) + " held" : "");
  switch (a.Kind) {
    case TKind::Press:
      return "press " + ButtonText(a.Button) + at;
    case TKind::Release:
      return "release " + ButtonText(a.Button) + at;
    case TKind::Move:
      return "move" + at;
    case TKind::KeyDown:
      return "key " + KeyText(a.Key) + " down" + (a.Mods ? ", " + ModsText(a.Mods) + " held" : "");
    case TKind::KeyUp:
      return "key " + KeyText(a.Key) + " up" + (a.Mods ? ", " + ModsText(a.Mods) + " held" : "");
    case TKind::ActivateOther:
      return "activate another window";
    case TKind::ActivateGame:
      return "activate the game";
    case TKind::ActivateMain:
      return "activate the main window";
    case TKind::Minimise:
      return "minimise the main window";
    case TKind::Restore:
      return "restore the main window";
    case TKind::CloseBox:
      return "close() the box";
    case TKind::CloseBoxByFrame:
      return "close box of the box's frame";
    case TKind::CloseMainByFrame:
      return "close box of the main window's frame";
  }
  return {};
}

}  // namespace monkey
