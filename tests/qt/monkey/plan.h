#pragma once

// The monkey's plan: what to do next, drawn at random from what is on the screen now. A drag,
// a click or a key press is planned whole and handed out one event at a time. Now and then the
// plan sets out to finish the puzzle; with the events spent it brings the game back to rest,
// plays one more move and ends the game with Ctrl+X. All the run's randomness is here.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "action.h"
#include "desk.h"
#include "windows/keyboardplay.h"

namespace monkey {

class TPlan {
 public:
  TPlan(TDesk& Desk, unsigned Seed, long Budget) : FDesk(Desk), FBudget(Budget), FRandom(Seed) {}

  // The next event, Events being those done so far; none once the plan finds the game cannot
  // be ended as it should, Failure saying why.
  std::optional<TAction> Next(long Events) {
    FEvents = Events;
    if (FQueue.empty()) Plan();
    if (FQueue.empty()) return std::nullopt;
    const TAction action = FQueue.front();
    FQueue.pop_front();
    return action;
  }
  // A new game: what was under way in the last one is dropped.
  void NewGame() { FQueue.clear(); }
  // Ctrl+X has been planned as the run's last event.
  bool ExitPlanned() const { return FExitQueued; }

  std::string Failure;

 private:
  QWidget* Main() const { return FDesk.Main(); }
  QWidget* Client() const { return FDesk.Client(); }
  QMenuBar* Bar() const { return FDesk.Bar(); }
  static QWidget* Box() { return TDesk::Box(); }
  static QMenu* Popup() { return TDesk::Popup(); }
  bool MainShown() const { return FDesk.MainShown(); }
  bool CanPlay() const { return FDesk.CanPlay(); }
  void Fail(const std::string& Why) { Failure = Why; }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(FRandom); }
  template <class T>
  const T& OneOf(const std::vector<T>& v) {
    return v[Uniform(0, int(v.size()) - 1)];
  }
  // An index drawn with the given weights.
  int Pick(std::initializer_list<int> Weights) {
    return std::discrete_distribution<int>(Weights.begin(), Weights.end())(FRandom);
  }

  Qt::MouseButton AnyButton() {
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                              Qt::BackButton, Qt::ForwardButton};
    return buttons[Pick({55, 15, 12, 10, 8})];
  }
  Qt::KeyboardModifiers AnyMods(double p) {
    Qt::KeyboardModifiers m;
    if (Chance(p)) m |= Qt::ControlModifier;
    if (Chance(p)) m |= Qt::ShiftModifier;
    if (Chance(p)) m |= Qt::AltModifier;
    return m;
  }
  int Gap() { return Chance(0.1) ? Uniform(300, 1200) : Uniform(1, 80); }

  QPoint PiecePoint(std::string& aim) {
    char c;
    if (Chance(0.5)) {
      const TPiles piles = PilesOf();
      const int p = Uniform(0, 2);
      c = piles[p].empty() ? "LMR"[p] : piles[p].back();
      aim = "top of pile ";
      aim += "LMR"[p];
    } else {
      c = Letters[Uniform(0, 7)];
      aim = "piece ";
      aim += c;
    }
    const TRect r = Piece(c).BoundsRect();
    QPoint p;
    switch (Pick({50, 30, 10, 10})) {
      case 0:
        p = {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
        break;
      case 1:
        p = {Uniform(r.Left, r.Right - 1), Uniform(r.Top, r.Bottom - 1)};
        aim += ", anywhere";
        break;
      case 2:
        p = {Uniform(r.Left, r.Right - 1), r.Bottom - 1};
        aim += ", bottom row";
        break;
      default:
        p = {Uniform(r.Left, r.Right - 1), r.Top};
        aim += ", top row";
        break;
    }
    return Client()->mapToGlobal(p);
  }

  QPoint ClientPoint(std::string& aim) {
    aim = "the window's background";
    return Client()->mapToGlobal(QPoint(Uniform(-2, 481), Uniform(-2, 175)));
  }

  QPoint BarPoint(std::string& aim) {
    QMenuBar* bar = Bar();
    const QList<QAction*> entries = bar->actions();
    if (Chance(0.6) && !entries.isEmpty()) {
      QAction* entry = entries[Uniform(0, int(entries.size()) - 1)];
      aim = "menu bar entry " + entry->text().toStdString();
      return bar->mapToGlobal(bar->actionGeometry(entry).center());
    }
    aim = "menu bar";
    return bar->mapToGlobal(QPoint(Uniform(0, bar->width() - 1), Uniform(0, bar->height() - 1)));
  }

  QPoint OutsidePoint(std::string& aim) {
    const QRect g = Main()->geometry();
    if (Chance(0.5)) {
      aim = "just outside the main window";
      const int d = Uniform(1, 30);
      switch (Uniform(0, 3)) {
        case 0:
          return {g.left() - d, Uniform(g.top() - 30, g.bottom() + 30)};
        case 1:
          return {g.right() + d, Uniform(g.top() - 30, g.bottom() + 30)};
        case 2:
          return {Uniform(g.left() - 30, g.right() + 30), g.top() - d};
        default:
          return {Uniform(g.left() - 30, g.right() + 30), g.bottom() + d};
      }
    }
    aim = "anywhere on or off the screen";
    return {Uniform(-300, 1300), Uniform(-300, 1000)};
  }

  QPoint BoxPoint(QWidget* box, std::string& aim) {
    auto* ok = box->findChild<QPushButton*>();
    if (ok && Chance(0.6)) {
      aim = "the box's OK button";
      const QRect r = ok->rect();
      return ok->mapToGlobal(
          Chance(0.7) ? r.center() : QPoint(Uniform(0, r.width() - 1), Uniform(0, r.height() - 1)));
    }
    aim = "the box";
    return box->mapToGlobal(QPoint(Uniform(-3, box->width() + 2), Uniform(-3, box->height() + 2)));
  }

  QPoint PopupPoint(QMenu* popup, std::string& aim) {
    const QList<QAction*> items = popup->actions();
    if (Chance(0.7) && !items.isEmpty()) {
      QAction* item = items[Uniform(0, int(items.size()) - 1)];
      aim = "menu item " +
            (item->isSeparator() ? std::string("separator") : item->text().toStdString());
      return popup->mapToGlobal(popup->actionGeometry(item).center());
    }
    aim = "the menu";
    return popup->mapToGlobal(
        QPoint(Uniform(-5, popup->width() + 4), Uniform(-5, popup->height() + 4)));
  }

  // Somewhere for the pointer to go, drawn among what is on the screen now.
  QPoint AnyPoint(std::string& aim) {
    QWidget* box = Box();
    QMenu* popup = Popup();
    const bool main = MainShown();
    switch (
        Pick({main ? 30 : 0, main ? 10 : 0, main ? 10 : 0, 12, box ? 35 : 0, popup ? 40 : 0, 3})) {
      case 0:
        return PiecePoint(aim);
      case 1:
        return ClientPoint(aim);
      case 2:
        return BarPoint(aim);
      case 3:
        return OutsidePoint(aim);
      case 4:
        return BoxPoint(box, aim);
      case 5:
        return PopupPoint(popup, aim);
      default:
        aim = "another program's window";
        return FDesk.Other.geometry().center();
    }
  }

  void Mouse(TKind kind, Qt::MouseButton button, QPoint at, std::string aim, int gap,
             Qt::KeyboardModifiers mods = {}) {
    FQueue.push_back({kind, button, at, 0, mods, gap, std::move(aim)});
  }

  void KeyClick(int key, Qt::KeyboardModifiers mods) {
    // The modifiers go down first and come up last, each with the ones held before it.
    Qt::KeyboardModifiers held;
    const std::pair<Qt::KeyboardModifier, int> order[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                          {Qt::ControlModifier, Qt::Key_Control},
                                                          {Qt::AltModifier, Qt::Key_Alt}};
    for (auto [mod, modKey] : order)
      if (mods & mod) {
        FQueue.push_back({TKind::KeyDown, Qt::NoButton, {}, modKey, held, Gap(), {}});
        held |= mod;
      }
    FQueue.push_back({TKind::KeyDown, Qt::NoButton, {}, key, mods, Gap(), {}});
    FQueue.push_back({TKind::KeyUp, Qt::NoButton, {}, key, mods, Uniform(1, 80), {}});
    for (int i = 2; i >= 0; --i)
      if (mods & order[i].first) {
        FQueue.push_back(
            {TKind::KeyUp, Qt::NoButton, {}, order[i].second, held, Uniform(1, 80), {}});
        held &= ~order[i].first;
      }
  }

  void AnyKey() {
    static const std::vector<int> keys = {
        Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab,
        Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right, Qt::Key_F1,
        Qt::Key_F4,     Qt::Key_A,      Qt::Key_B,     Qt::Key_E,     Qt::Key_F,
        Qt::Key_H,      Qt::Key_N,      Qt::Key_Q,     Qt::Key_R,     Qt::Key_X,
        Qt::Key_Z,      Qt::Key_1,      Qt::Key_2,     Qt::Key_3,     Qt::Key_4};
    static const std::vector<int> boxKeys = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,
                                             Qt::Key_Space};
    const bool forBox = Box() && Chance(0.5);
    KeyClick(forBox ? OneOf(boxKeys) : OneOf(keys), AnyMods(forBox ? 0.1 : 0.35));
  }

  // A drag that plays a move: the block is taken by its centre and let go over the centre of
  // the top piece of the other pile.
  void PlayMove(int from, int to) {
    const TPiles piles = PilesOf();
    auto centre = [&](int p) {
      const char c = piles[p].empty() ? "LMR"[p] : piles[p].back();
      return Client()->mapToGlobal(CentreOf(Piece(c)));
    };
    const QPoint a = centre(from), b = centre(to);
    const std::string what = std::string("move ") + piles[from].back() + " onto pile " + "LMR"[to];
    Mouse(TKind::Press, Qt::LeftButton, a, what, Uniform(100, 600));
    for (int i = Uniform(0, 3); i > 0; --i) {
      std::string aim = what;
      const QPoint via = Chance(0.2) ? OutsidePoint(aim) : a + (b - a) * Uniform(1, 9) / 10;
      Mouse(TKind::Move, Qt::NoButton, via, aim, Uniform(5, 60));
    }
    Mouse(TKind::Release, Qt::LeftButton, b, what, Uniform(5, 60));
  }

  // A move with the keys alone: each pile named by its digit, or reached with the arrows from
  // the pile chosen before and taken by Space or Enter.
  void PlayMoveByKeys(int from, int to) {
    if (FDesk.Focus != Main()) FQueue.push_back(Do(TKind::ActivateMain));
    int chosen = Form1->KeyboardPlay().SelectedPile();
    for (int pile : {from, to}) {
      if (Chance(0.5)) {
        KeyClick(Qt::Key_1 + pile, {});
      } else {
        const int step = Chance(0.5) ? 1 : 2;
        for (; chosen != pile; chosen = (chosen + step) % 3)
          KeyClick(step == 1 ? Qt::Key_Right : Qt::Key_Left, {});
        KeyClick(OneOf(std::vector<int>{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}), {});
      }
      chosen = pile;
    }
  }

  void PlayAnyMove(bool ByKeys = false) {
    const TPiles piles = PilesOf();
    std::vector<std::pair<int, int>> legal;
    for (int from = 0; from < 3; ++from)
      for (int to = 0; to < 3; ++to)
        if (Legal(piles, from, to)) legal.emplace_back(from, to);
    const auto [from, to] = OneOf(legal);
    if (ByKeys)
      PlayMoveByKeys(from, to);
    else
      PlayMove(from, to);
  }

  void Plan() {
    if (FEvents >= FBudget) {
      PlanTheEnd();
      return;
    }
    // Now and then the monkey sets out to finish the puzzle from wherever it stands, and keeps
    // at it until the completion box shows.
    if (CanPlay() && FSolving == 0 && Chance(1.0 / 300)) FSolving = 60;
    if (CanPlay() && FSolving > 0 && Chance(0.95)) {
      --FSolving;
      if (auto move = NextSolvingMove(PilesOf())) {
        if (Chance(0.3))
          PlayMoveByKeys(move->first, move->second);
        else
          PlayMove(move->first, move->second);
        return;
      }
      FSolving = 0;
    }
    QWidget* box = Box();
    const bool main = MainShown();
    std::string aim;
    switch (Pick({20, CanPlay() ? 12 : 0, 10, 6, 10, 25, box ? 6 : 0, 5, CanPlay() ? 8 : 0})) {
      case 0: {  // a drag with any button, from anywhere to anywhere
        const Qt::MouseButton b = FreeButton();
        if (b == Qt::NoButton) break;
        const QPoint start = AnyPoint(aim);
        Mouse(TKind::Press, b, start, aim, Gap(), Chance(0.1) ? AnyMods(0.5) : Qt::NoModifier);
        for (int i = Uniform(0, 4); i > 0; --i) {
          const QPoint via = AnyPoint(aim);
          Mouse(TKind::Move, Qt::NoButton, via, aim, Gap());
        }
        const QPoint end = main && Chance(0.5) ? PiecePoint(aim) : AnyPoint(aim);
        Mouse(TKind::Release, b, end, aim, Gap());
        return;
      }
      case 1:
        PlayAnyMove();
        return;
      case 2: {  // a click
        const Qt::MouseButton b = FreeButton();
        if (b == Qt::NoButton) break;
        const QPoint at = AnyPoint(aim);
        Mouse(TKind::Press, b, at, aim, Gap());
        Mouse(TKind::Release, b, at, aim, Uniform(1, 150));
        return;
      }
      case 3: {  // a double-click: Qt makes it of two quick presses in one place
        const Qt::MouseButton b = FreeButton();
        if (b == Qt::NoButton) break;
        const QPoint at = AnyPoint(aim);
        Mouse(TKind::Press, b, at, aim, Uniform(300, 900));
        Mouse(TKind::Release, b, at, aim, Uniform(10, 80));
        Mouse(TKind::Press, b, at + QPoint(Uniform(-1, 1), Uniform(-1, 1)), aim, Uniform(10, 120));
        Mouse(TKind::Release, b, at, aim, Uniform(10, 80));
        return;
      }
      case 4:
        break;
      case 5:
        AnyKey();
        return;
      case 6:
        FQueue.push_back(Do(Chance(0.5) ? TKind::CloseBox : TKind::CloseBoxByFrame));
        return;
      case 7:
        PlanDesktop();
        return;
      case 8:
        PlayAnyMove(true);
        return;
    }
    // A single press, release or move on its own.
    std::vector<Qt::MouseButton> held;
    for (Qt::MouseButton b :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
      if (FDesk.Held & b) held.push_back(b);
    const QPoint at = AnyPoint(aim);
    switch (Pick({held.empty() ? 0 : 30, FreeButton() == Qt::NoButton ? 0 : 20, 50})) {
      case 0:
        Mouse(TKind::Release, OneOf(held), at, aim, Gap());
        break;
      case 1:
        Mouse(TKind::Press, FreeButton(), at, aim, Gap());
        break;
      default:
        Mouse(TKind::Move, Qt::NoButton, at, aim, Gap());
        break;
    }
  }

  // A button not held now, drawn like any other; none if the one drawn is held.
  Qt::MouseButton FreeButton() {
    const Qt::MouseButton b = AnyButton();
    return FDesk.Held & b ? Qt::NoButton : b;
  }

  void PlanDesktop() {
    const bool minimised = Main()->isMinimized();
    const bool noBox = !Box();
    switch (Pick({25, 25, 5, minimised ? 0 : 12, minimised ? 60 : 0, noBox ? 2 : 0})) {
      case 0:
        FQueue.push_back(Do(TKind::ActivateOther));
        break;
      case 1:
        FQueue.push_back(Do(TKind::ActivateGame));
        break;
      case 2:
        FQueue.push_back(Do(TKind::ActivateMain));
        break;
      case 3:
        FQueue.push_back(Do(TKind::Minimise));
        break;
      case 4:
        FQueue.push_back(Do(TKind::Restore));
        break;
      default:
        FQueue.push_back(Do(TKind::CloseMainByFrame));
        break;
    }
  }

  // With the events spent: bring the game back to quiet, play one more move by mouse, then
  // end it with Ctrl+X.
  void PlanTheEnd() {
    if (FEvents > FBudget + 1000) return Fail("the game could not be brought back to rest");
    std::string aim;
    if (Popup()) {
      KeyClick(Qt::Key_Escape, {});
    } else if (FDesk.Held) {
      for (Qt::MouseButton b :
           {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
        if (FDesk.Held & b) {
          const QPoint at = OutsidePoint(aim);
          Mouse(TKind::Release, b, at, aim, Gap());
        }
    } else if (QWidget* box = Box()) {
      auto* ok = box->findChild<QPushButton*>();
      const QPoint at = ok->mapToGlobal(ok->rect().center());
      Mouse(TKind::Press, Qt::LeftButton, at, "the box's OK button", Uniform(300, 600));
      Mouse(TKind::Release, Qt::LeftButton, at, "the box's OK button", Uniform(10, 80));
    } else if (Main()->isMinimized()) {
      FQueue.push_back(Do(TKind::Restore));
    } else if (QApplication::activeWindow() != Main()) {
      FQueue.push_back(Do(TKind::ActivateMain));
    } else if (!FLastMoveQueued) {
      FLastMoveQueued = true;
      FMovesBeforeLast = MoveCount;
      PlayAnyMove();
    } else {
      if (MoveCount != FMovesBeforeLast + 1)
        return Fail("the last move, played on a quiet game, did not count");
      FExitQueued = true;
      KeyClick(Qt::Key_X, Qt::ControlModifier);
    }
  }

  TDesk& FDesk;
  const long FBudget;
  std::mt19937 FRandom;
  long FEvents = 0;
  std::deque<TAction> FQueue;  // the rest of a drag, a click or a key press under way
  int FSolving = 0;
  bool FLastMoveQueued = false, FExitQueued = false;
  std::int32_t FMovesBeforeLast = 0;
};

}  // namespace monkey
