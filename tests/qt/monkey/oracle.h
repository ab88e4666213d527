#pragma once

// The monkey's oracle: after every event, the rules of the position, and what the event did
// against what an event of its kind may do there: a move only on a drop that the piece under
// the pointer takes, a new game only from the menu or Ctrl+N, each box on its own shortcut (and
// the rules on F1),
// menu item or completing move, a drag only from a left press on a top block and ended only by
// the left button's release or by losing the mouse, no key acting during a drag, keyboard play
// choosing, picking up, putting down and putting back as its keys say, a box closed
// by Enter, Space, its OK button or its close box and never by Esc, the game ended only by
// Ctrl+X, Ctrl+Q, File > Exit or the main window's close box.

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "action.h"
#include "desk.h"
#include "windows/keyboardplay.h"

namespace monkey {

// Keyboard play as the main window holds it: the pile chosen, the block in hand (0 for none),
// whether its marks show.
struct TKeyPlay {
  int Pile = 0;
  char Held = 0;
  bool Shown = false;
  bool operator==(const TKeyPlay&) const = default;
};

inline TKeyPlay KeyPlayOf() {
  return {Form1->KeyboardPlay().SelectedPile(),
          Form1->KeyboardPlay().PickedUp() ? Form1->KeyboardPlay().PickedUp()->Name()[0] : char(0),
          Form1->KeyboardPlay().MarksShown()};
}

inline std::string KeyPlayText(const TKeyPlay& k) {
  return std::string("pile ") + "LMR"[k.Pile] +
         (k.Held ? std::string(", ") + k.Held + " in hand" : "") +
         (k.Shown ? ", marks shown" : ", marks hidden");
}

// What the monkey saw just before an event.
struct TBefore {
  TPosition Position;
  TPiles Piles;
  bool Dragging;
  char Dragged;  // the block the drag carries, 0 for none
  QPointer<QWidget> Box;
  bool Popup;
  Qt::MouseButtons Held;
  std::size_t Shown;
  bool MainActive;
  TKeyPlay Keys;
};

struct TStats {
  long Events = 0, Moves = 0, KeyMoves = 0, Completions = 0, NewGames = 0, Boxes = 0, Drags = 0,
       Games = 1;
};

class TOracle {
 public:
  explicit TOracle(TDesk& Desk) : FDesk(Desk) {}

  // A game begins: the position it starts from is the one New Game must bring back.
  void NewGame() {
    FStart = PositionOf();
    FShown.clear();
    FSpaceDownOn = FOkPressedOn = nullptr;
  }
  // A box has just been shown.
  void BoxShown(QWidget* Box) {
    FShown.push_back(Box);
    FSpaceDownOn = FOkPressedOn = nullptr;
  }

  TBefore Before() const {
    return {PositionOf(), PilesOf(),     Application->DragManager().Dragging(),
            FDragged,     Box(),         Popup() != nullptr,
            FDesk.Held,   FShown.size(), QApplication::activeWindow() == Main(),
            KeyPlayOf()};
  }

  // Checks what the event did, delivered to the window given (if any); Ended tells whether the
  // main window has closed. Failure says what was wrong, if anything.
  void Check(const TAction& a, const TBefore& b, const QWindow* where, bool Ended) {
    if (const std::string broken = BrokenRule(*Form1); !broken.empty())
      return Fail("A rule is broken: " + broken);
    const TPosition now = PositionOf();
    const std::string caption = CaptionFor(now.Moves);
    if (Form1->Caption() != caption)
      return Fail("The caption is '" + Form1->Caption() + "' at " + std::to_string(now.Moves) +
                  " moves");
    if (Main()->windowTitle().toStdString() != caption)
      return Fail("The window's title is '" + Main()->windowTitle().toStdString() + "' at " +
                  std::to_string(now.Moves) + " moves");

    TDragManager& drag = Application->DragManager();
    const bool dragging = drag.Dragging();
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (dragging != (cursor != nullptr))
      return Fail(dragging ? "A drag shows no drag pointer"
                           : "A drag pointer stays after the drag");
    if (cursor && cursor->shape() != Qt::DragMoveCursor && cursor->shape() != Qt::ForbiddenCursor)
      return Fail("The drag pointer has shape " + std::to_string(cursor->shape()));
    if (dragging && !(FDesk.Held & Qt::LeftButton))
      return Fail("A drag goes on with the left button up");

    const bool toMain = where && where == Main()->windowHandle();
    const bool quiet = !b.Box && !b.Popup;  // the main window takes input
    const bool keyDown = a.Kind == TKind::KeyDown;
    const bool menuEvent = b.Popup && (keyDown || a.Kind == TKind::Release);
    const bool shortcut =
        keyDown && toMain && quiet && !b.Dragging && a.Mods == Qt::ControlModifier;
    const bool help = keyDown && toMain && quiet && !b.Dragging && a.Mods == Qt::NoModifier &&
                      a.Key == Qt::Key_F1;
    const std::vector<QWidget*> shown(FShown.begin() + std::ptrdiff_t(b.Shown), FShown.end());

    // The position stays, takes one legal move, or starts anew.
    const TPiles piles = PilesOf();
    std::optional<std::pair<char, int>> move;  // the block moved and the pile it went to
    for (int from = 0; from < 3 && !move; ++from)
      for (int to = 0; to < 3 && !move; ++to)
        if (Legal(b.Piles, from, to) && Moved(b.Piles, from, to) == piles &&
            now.Moves == b.Position.Moves + 1)
          move = std::pair{b.Piles[from].back(), to};
    const bool same = now == b.Position;
    const bool newGame = !same && now == FStart;
    if (!same && !newGame && !move)
      return Fail("The position went from " + PilesText(b.Piles) + " at " +
                  std::to_string(b.Position.Moves) + " moves to " + PilesText(piles) + " at " +
                  std::to_string(now.Moves) + ", as no rule allows");
    if (b.Box && !same) return Fail("The game changed while a box was open");
    const bool dropped =
        a.Kind == TKind::Release && a.Button == Qt::LeftButton && toMain && quiet && b.Dragging;
    // Keyboard play: with the main window quiet and no drag, the plain keys choose a pile (the
    // arrows, 1, 2, 3), act on it (Space, Enter, 1, 2, 3: pick up its top block, or put the
    // block in hand there if that is a legal move, or back if it is its own pile) or put the
    // block back (Esc). New Game, a box, losing the keyboard and a press of the mouse on the
    // board put it back; the press hides the marks too.
    TKeyPlay want = b.Keys;
    std::optional<std::pair<char, int>> keyMove;
    if (keyDown && toMain && quiet && !b.Dragging && a.Mods == Qt::NoModifier) {
      int act = -1;
      switch (a.Key) {
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
          want.Pile = act = a.Key - Qt::Key_1;
          break;
        case Qt::Key_Left:
          want.Pile = (want.Pile + 2) % 3;
          break;
        case Qt::Key_Right:
          want.Pile = (want.Pile + 1) % 3;
          break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
          act = want.Pile;
          break;
        case Qt::Key_Escape:
          want.Held = 0;
          break;
        default:
          break;
      }
      if (act >= 0 || a.Key == Qt::Key_Left || a.Key == Qt::Key_Right) want.Shown = true;
      if (act >= 0 && !want.Held) {
        if (!b.Piles[act].empty()) want.Held = b.Piles[act].back();
      } else if (act >= 0 && PileOf(b.Piles, want.Held) == act) {
        want.Held = 0;
      } else if (act >= 0 && Legal(b.Piles, PileOf(b.Piles, want.Held), act)) {
        keyMove = std::pair{want.Held, act};
        want.Held = 0;
      }
    }
    // New Game puts the block back also where it finds the board as it starts, and so changes
    // nothing else: surely on Ctrl+N, perhaps on an event in an open menu, which may choose it.
    const bool ctrlN = shortcut && a.Key == Qt::Key_N;
    if (newGame || ctrlN || !shown.empty() ||
        (b.MainActive && QApplication::activeWindow() != Main()))
      want.Held = 0;
    const TKeyPlay keys = KeyPlayOf();
    if (menuEvent && same && now == FStart && !keys.Held) want.Held = 0;
    // A press with other buttons held may reach the board or not: either way round is right.
    if (a.Kind == TKind::Press && toMain) {
      const bool onBoard = Client()->rect().contains(Client()->mapFromGlobal(a.Global));
      if ((onBoard && quiet && !b.Held) || (!keys.Shown && !keys.Held && (onBoard || b.Held)))
        want.Shown = false, want.Held = 0;
    }
    if (keys != want)
      return Fail("Keyboard play went from " + KeyPlayText(b.Keys) + " to " + KeyPlayText(keys) +
                  ", not to " + KeyPlayText(want));
    if (keyMove && move != keyMove)
      return Fail(std::string("The keys did not move ") + keyMove->first + " onto pile " +
                  "LMR"[keyMove->second]);
    if (move && !dropped && !keyMove) return Fail("A block moved on an event that drops nothing");
    if (newGame && !(menuEvent || ctrlN))
      return Fail("A new game began on an event that starts none");
    if (ctrlN && now != FStart) return Fail("Ctrl+N started no new game");

    // A left press on the top block of a pile starts a drag of it at once, a press anywhere else
    // starts none; only the release of the left button ends it, dropping the block where it is
    // let go if the piece there takes it. The block a drag carries is the one it began on.
    if (!b.Dragging && dragging) {
      const QPoint p = Client()->mapFromGlobal(a.Global);
      const bool leftPress = a.Kind == TKind::Press && a.Button == Qt::LeftButton;
      FDragged = leftPress && Client()->rect().contains(p) ? PieceAt(p) : 0;
      if (!FDragged || FDragged >= 'L' || !IsTop(b.Piles, FDragged))
        return Fail("A drag began, not by a left press on a top block");
    }
    if (a.Kind == TKind::Press && a.Button == Qt::LeftButton && toMain && quiet && !b.Held) {
      const QPoint p = Client()->mapFromGlobal(a.Global);
      const char under = Client()->rect().contains(p) ? PieceAt(p) : 0;
      const TControl* block =
          under && under < 'L' && IsTop(b.Piles, under) ? &Piece(under) : nullptr;
      if (block && (!dragging || FDragged != under))
        return Fail(std::string("A press on ") + under + " started no drag of it");
      if (!block && dragging) return Fail("A press off the top blocks started a drag");
      if (block) ++Stats.Drags;
    }
    if (dropped) {
      if (dragging) return Fail("The release of the left button did not end the drag");
      const QPoint p = Client()->mapFromGlobal(a.Global);
      const char under = Client()->rect().contains(p) ? PieceAt(p) : 0;
      const char source = b.Dragged;
      const bool takes =
          under && IsTop(b.Piles, under) && Piece(under).Width() > Piece(source).Width();
      if (!takes && move) return Fail(std::string("A drop of ") + source + " moved it, refused");
      if (takes && (!move || move->first != source || move->second != PileOf(b.Piles, under)))
        return Fail(std::string("A drop of ") + source + " on " + under + " did not move it there");
    } else if (b.Dragging && !dragging &&
               !(a.Kind == TKind::Release && a.Button == Qt::LeftButton) &&
               a.Kind != TKind::ActivateOther && a.Kind != TKind::Minimise &&
               a.Kind != TKind::CloseMainByFrame) {
      return Fail("A drag ended on an event that ends none");
    }
    if (b.Dragging && dragging && (keyDown || a.Kind == TKind::KeyUp) && !same)
      return Fail("A key did something during a drag");
    if (dragging && a.Kind == TKind::ActivateOther && b.MainActive)
      return Fail("The drag went on after the main window lost the keyboard");
    if (dragging && a.Kind == TKind::Minimise) return Fail("The drag went on after minimising");
    if (b.Dragging && !b.Popup && Popup()) return Fail("A menu opened during a drag");
    if (MainShown() && Client()->size() != QSize(480, 174))
      return Fail("The client area is " + std::to_string(Client()->width()) + " x " +
                  std::to_string(Client()->height()));

    // Boxes open on Ctrl+R or F1, Ctrl+A, their menu items and a move that completes the puzzle,
    // each its own box; on nothing else, and never over another box.
    std::vector<QWidget*> expected;
    if ((shortcut && a.Key == Qt::Key_R) || help) expected = {WindowOf(AboutBox1)};
    if (shortcut && a.Key == Qt::Key_A) expected = {WindowOf(AboutBox)};
    if (move && piles[2].size() == 5) expected = {WindowOf(AboutBox2)};
    const bool fromMenu = menuEvent && shown.size() == 1 &&
                          (shown[0] == WindowOf(AboutBox) || shown[0] == WindowOf(AboutBox1));
    if (shown != expected && !fromMenu)
      return Fail(shown.empty()      ? "The box the event shows did not open"
                  : expected.empty() ? "A box opened on an event that opens none"
                                     : "The event opened the wrong box");
    Stats.Boxes += long(shown.size());
    if (move && piles[2].size() == 5) ++Stats.Completions;

    // In a box: Enter and Space press its OK button, which closes it, as do its close box and
    // close(); Esc leaves it open.
    if (b.Box) {
      const bool toBox = where && where == b.Box->windowHandle();
      const bool plain = a.Mods == Qt::NoModifier;
      bool closes = a.Kind == TKind::CloseBox || a.Kind == TKind::CloseBoxByFrame;
      if (keyDown && toBox && plain && (a.Key == Qt::Key_Return || a.Key == Qt::Key_Enter))
        closes = true;
      if (a.Kind == TKind::KeyUp && a.Key == Qt::Key_Space && toBox && plain &&
          FSpaceDownOn == b.Box)
        closes = true;
      if (keyDown && a.Key == Qt::Key_Space) FSpaceDownOn = toBox && plain ? b.Box : nullptr;
      auto* ok = b.Box->findChild<QPushButton*>();
      const bool onOk =
          ok && ok->rect().adjusted(4, 4, -4, -4).contains(ok->mapFromGlobal(a.Global));
      if (a.Kind == TKind::Press && a.Button == Qt::LeftButton)
        FOkPressedOn = toBox && !b.Held && onOk ? b.Box : nullptr;
      // Esc lets go of a button held down with the mouse, as everywhere in the toolkit.
      if (keyDown && toBox && a.Key == Qt::Key_Escape) FOkPressedOn = nullptr;
      if (a.Kind == TKind::Release && a.Button == Qt::LeftButton) {
        if (toBox && FOkPressedOn == b.Box && onOk) closes = true;
        FOkPressedOn = nullptr;
      }
      if (closes && b.Box->isVisible()) return Fail("The box did not close");
      if (keyDown && toBox && a.Key == Qt::Key_Escape && !b.Box->isVisible())
        return Fail("Esc closed the box");
      // A button held down, by the mouse or the space bar, is let go when its box loses the
      // keyboard, as everywhere in the toolkit: a release after that presses nothing.
      if (QApplication::activeWindow() != b.Box) FSpaceDownOn = FOkPressedOn = nullptr;
    }
    if (QWidget* box = Box()) {
      if (box->windowTitle() != "About") return Fail("A box is not captioned About");
      if (box == WindowOf(AboutBox2)) {
        const std::string count = std::to_string(MoveCount) + " moves.";
        if (static_cast<TAboutBox2*>(AboutBox2)->Label1->Caption() != count)
          return Fail("The completion box does not say " + count);
      }
    }

    // Ctrl+X, Ctrl+Q and the main window's close box end the game at once; File > Exit may have;
    // nothing else does.
    const bool ended = Ended;
    const bool mustEnd = (shortcut && (a.Key == Qt::Key_X || a.Key == Qt::Key_Q)) ||
                         (a.Kind == TKind::CloseMainByFrame && !b.Box);
    if (ended && !mustEnd && !menuEvent)
      return Fail("The game ended on an event that ends nothing");
    if (mustEnd && !ended) return Fail("The game did not end");

    if (move) ++Stats.Moves;
    if (keyMove) ++Stats.KeyMoves;
    if (newGame) ++Stats.NewGames;
  }

  std::string Failure;
  TStats Stats;

 private:
  QWidget* Main() const { return FDesk.Main(); }
  QWidget* Client() const { return FDesk.Client(); }
  static QWidget* Box() { return TDesk::Box(); }
  static QMenu* Popup() { return TDesk::Popup(); }
  bool MainShown() const { return FDesk.MainShown(); }
  QWidget* WindowOf(TForm* form) const { return FDesk.WindowOf(form); }
  void Fail(const std::string& Why) { Failure = Why; }

  TDesk& FDesk;
  TPosition FStart;
  std::vector<QPointer<QWidget>> FShown;
  char FDragged = 0;  // the block the last drag began on
  // The box whose OK button went down by Space or by the left button, and is still down.
  QPointer<QWidget> FSpaceDownOn, FOkPressedOn;
};

}  // namespace monkey
