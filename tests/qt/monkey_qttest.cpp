// A seeded monkey on the whole game on Qt's offscreen platform: presses, moves and releases of
// every mouse button over the pieces, the background, the menu bar, the boxes, the menus and
// outside the window; double-clicks; keys with every mix of Ctrl, Shift and Alt; another window
// taking the keyboard and giving it back; minimising and restoring; the boxes opened and closed;
// the game ended (Ctrl+X, File > Exit, the close box) and started anew. After every event the
// rules of the position are checked, and what the event did against what it may do.
//
// Events reach the game the way the windowing system delivers them: each is handed to Qt's
// platform layer for the window under the pointer (or holding the pointer while a button is
// down, or having the keyboard), so Qt's own routing, grabs, popups, double-click detection and
// modal blocking all take part. The monkey runs from posted events, one event each, and posts
// the next before it acts: when an event opens a box, the next ones run inside the box's modal
// loop and are delivered to it, and the event that opened it finishes once the box is closed.
//
// QUINDLE_MONKEY_SEED picks the run (random when unset), QUINDLE_MONKEY_EVENTS its length
// (100000 when unset). A failure names the seed, the event and the events before it; a run that
// stops making progress for 10 s is ended the same way.
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/qt_play.h"
#include "support/rules.h"
#include "windows/aboutboxes.h"

namespace {

using namespace std::chrono_literals;

const std::string Letters = "ABCDELMR";

const TShape& Piece(char letter) {
  return *dynamic_cast<const TShape*>(Form1->FindComponent(std::string(1, letter)));
}

std::string CaptionFor(std::int32_t moves) {
  return moves == 0 ? "Quindle" : "Quindle - Moves : " + std::to_string(moves);
}

// Everything the player can see of a game: each piece's code, place and mode, and the count.
struct TPosition {
  std::string Codes, Modes;
  std::vector<std::pair<int, int>> Places;
  std::int32_t Moves = 0;
  bool operator==(const TPosition&) const = default;
};

TPosition PositionOf() {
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

// The blocks on L, M and R, each from the bottom up. Only read where the rules hold.
using TPiles = std::array<std::string, 3>;

TPiles PilesOf() {
  TPiles piles;
  for (int p = 0; p < 3; ++p)
    for (const TShape* s = &Piece("LMR"[p]); s->Hint()[1] != 'X';) {
      s = &Piece(s->Hint()[1]);
      piles[p] += s->Name();
    }
  return piles;
}

// A block may go onto an empty pile or onto a wider block; later letters are wider.
bool Legal(const TPiles& piles, int from, int to) {
  return from != to && !piles[from].empty() &&
         (piles[to].empty() || piles[to].back() > piles[from].back());
}

// The piles after taking the top block of one and putting it on another.
TPiles Moved(TPiles piles, int from, int to) {
  piles[to] += piles[from].back();
  piles[from].pop_back();
  return piles;
}

// The next move of the shortest way from any position to every block on R: the widest block
// not there yet must go there, once all narrower ones are gathered on the third pile.
std::optional<std::pair<int, int>> NextSolvingMove(const TPiles& piles) {
  std::array<int, 5> on{};
  for (int p = 0; p < 3; ++p)
    for (char c : piles[p]) on[c - 'A'] = p;
  std::function<std::optional<std::pair<int, int>>(int, int)> next =
      [&](int block, int to) -> std::optional<std::pair<int, int>> {
    if (block < 0) return std::nullopt;
    if (on[block] == to) return next(block - 1, to);
    if (auto first = next(block - 1, 3 - on[block] - to)) return first;
    return std::pair{on[block], to};
  };
  return next(4, 2);
}

std::string PilesText(const TPiles& piles) {
  return "L:" + piles[0] + " M:" + piles[1] + " R:" + piles[2];
}

// Whether a piece is the top of its pile: a block with nothing on it, or an empty base.
bool IsTop(const TPiles& piles, char c) {
  for (int p = 0; p < 3; ++p)
    if (c == "LMR"[p] ? piles[p].empty() : !piles[p].empty() && piles[p].back() == c) return true;
  return false;
}

// The pile a piece stands in or is the base of.
int PileOf(const TPiles& piles, char c) {
  for (int p = 0; p < 3; ++p)
    if (c == "LMR"[p] || piles[p].find(c) != std::string::npos) return p;
  return -1;
}

// The frontmost piece under a client pixel: later pieces lie in front.
char PieceAt(QPoint p) {
  for (auto c = Letters.rbegin(); c != Letters.rend(); ++c) {
    const TShape& s = Piece(*c);
    if (s.BoundsRect().Contains(p.x(), p.y())) return *c;
  }
  return 0;
}

// The last events, for the report of a failure; the watchdog reads them from its own thread.
class TEventLog {
 public:
  void Add(std::string Event) {
    std::lock_guard lock(FMutex);
    FEvents.push_back(std::move(Event));
    if (FEvents.size() > 40) FEvents.pop_front();
  }
  std::string Tail() const {
    std::lock_guard lock(FMutex);
    std::string tail;
    for (const std::string& e : FEvents) tail += "\n    " + e;
    return tail;
  }

 private:
  mutable std::mutex FMutex;
  std::deque<std::string> FEvents;
};

// Ends the process with a report when the monkey makes no progress for ten seconds: a handler
// that never returns, or an event loop the monkey cannot reach, would otherwise hang the run.
class TWatchdog {
 public:
  explicit TWatchdog(std::function<std::string()> Report) : FReport(std::move(Report)) {
    FThread = std::thread([this] { Watch(); });
  }
  ~TWatchdog() {
    {
      std::lock_guard lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  void Progress() { FProgress.fetch_add(1, std::memory_order_relaxed); }

 private:
  void Watch() {
    std::unique_lock lock(FMutex);
    auto seen = FProgress.load();
    auto since = std::chrono::steady_clock::now();
    while (!FWake.wait_for(lock, 100ms, [this] { return FStop; })) {
      const auto now = FProgress.load();
      if (now != seen) {
        seen = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since >= 10s) {
        std::fprintf(stderr, "FAIL!  : monkey: no progress for 10 s. %s\n", FReport().c_str());
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  std::function<std::string()> FReport;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FStop = false;
  std::atomic<unsigned long> FProgress{0};
  std::thread FThread;
};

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

TAction Do(TKind kind) {
  TAction a;
  a.Kind = kind;
  return a;
}

std::string ModsText(Qt::KeyboardModifiers m) {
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

std::string ButtonText(Qt::MouseButton b) {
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

std::string KeyText(int key) { return QKeySequence(key).toString().toStdString(); }

std::string Describe(const TAction& a) {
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

// What the monkey saw just before an event.
struct TBefore {
  TPosition Position;
  TPiles Piles;
  bool Dragging;
  const TControl* Dragged;
  QPointer<QWidget> Box;
  bool Popup;
  Qt::MouseButtons Held;
  std::size_t Shown;
  bool MainActive;
};

struct TStats {
  long Events = 0, Moves = 0, Completions = 0, NewGames = 0, Boxes = 0, Drags = 0, Games = 1;
};

class TMonkey : public QObject {
 public:
  TMonkey(unsigned Seed, long Budget)
      : FSeed(Seed), FBudget(Budget), FRandom(Seed), FWatchdog([this] { return Report(); }) {
    FOther.setWindowTitle("Another program");
    FOther.setGeometry(880, 640, 120, 90);
    FOther.show();
    qApp->installEventFilter(this);
  }
  ~TMonkey() override { qApp->removeEventFilter(this); }

  // Plays on a new game until it ends; the first call starts the monkey.
  void Attach(TGame& Game) {
    FGame = &Game;
    FStart = PositionOf();
    FQueue.clear();
    FHeld = {};
    FGrab = nullptr;
    FFocus = Main();
    FEnded = false;
    FSpaceDownOn = FOkPressedOn = nullptr;
    FShown.clear();
    if (FStarted) {
      ++FStats.Games;
    } else {
      FStarted = true;
      Post();
    }
  }
  void Detach() { FGame = nullptr; }

  bool Finished() const { return FFinished; }
  bool Failed() const { return !FFailure.empty(); }
  const std::string& Failure() const { return FFailure; }
  const TStats& Stats() const { return FStats; }

 protected:
  // Notes each box shown, and where the desktop puts the keyboard then: on the box. A window
  // that goes away, or is minimised, lets go of the pointer it held for good.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!FGame) return false;
    if (Event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(Watched);
      if (dialog && dialog->isWindow() && dialog != Main()) {
        FShown.push_back(dialog);
        FFocus = dialog;
        FSpaceDownOn = FOkPressedOn = nullptr;
      }
    }
    if (Watched == FGrab && (Event->type() == QEvent::Hide ||
                             (Event->type() == QEvent::WindowStateChange && FGrab->isMinimized())))
      FGrab = nullptr;
    return false;
  }

 private:
  QWidget* Main() const { return FGame->Window(); }
  QWidget* Client() const { return FGame->Client(); }
  QMenuBar* Bar() const { return Main()->findChild<QMenuBar*>(); }
  static QWidget* Box() { return QApplication::activeModalWidget(); }
  static QMenu* Popup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  QWidget* WindowOf(TForm* form) const { return FGame->backend.WindowOf(*form); }
  // The File and Help menus of the main window's menu bar.
  bool IsGameMenu(QMenu* menu) const {
    for (QAction* entry : Bar()->actions())
      if (entry->menu() == menu) return true;
    return false;
  }
  bool MainShown() const { return Main()->isVisible() && !Main()->isMinimized(); }
  // Nothing in the way of playing on the main window with the mouse.
  bool CanPlay() const { return !Box() && !Popup() && !FHeld && MainShown(); }

  std::string Where() const {
    return "Seed " + std::to_string(FSeed) + ", event " + std::to_string(FEventNumber.load()) +
           " (QUINDLE_MONKEY_SEED=" + std::to_string(FSeed) + " repeats the run)";
  }
  std::string Report() const { return Where() + ". The events up to it:" + FLog.Tail(); }

  // Stops the run; the events before the failure go to the log at once, the reason to the test.
  void Fail(const std::string& Why) {
    if (Failed()) return;
    FFailure = Why + ". " + Where();
    std::fprintf(stderr, "monkey: %s. %s\n", Why.c_str(), Report().c_str());
    std::fflush(stderr);
    QCoreApplication::exit(1);
  }

  void Post() {
    QMetaObject::invokeMethod(
        this, [this] { Step(); }, Qt::QueuedConnection);
  }

  void Step() {
    if (Failed() || FFinished || !FGame) return;
    // The game is ending, or a box or a menu run in a loop of its own has just closed and the
    // loop is about to return to the event that opened it: this step belongs to what comes after.
    if (FEnded || (FDepth > 0 && !Box() && !Popup())) {
      if (++FWaits > 100)
        return Fail(FEnded ? "The main window closed, yet the game goes on"
                           : "A loop goes on after the box or menu it ran for closed");
      Post();
      return;
    }
    FWaits = 0;
    FWatchdog.Progress();
    if (QMenu* popup = Popup(); popup && !IsGameMenu(popup)) {
      std::string items;
      for (QAction* item : popup->actions()) items += " '" + item->text().toStdString() + "'";
      return Fail("A menu the game does not have is open, with" + items);
    }
    Post();
    if (FQueue.empty()) Plan();
    const TAction action = FQueue.front();
    FQueue.pop_front();
    FEventNumber = ++FStats.Events;
    FLog.Add("#" + std::to_string(FStats.Events) + " " + Describe(action));
    const TBefore before{PositionOf(),
                         PilesOf(),
                         Application->DragManager().Dragging(),
                         Application->DragManager().DragControl(),
                         Box(),
                         Popup() != nullptr,
                         FHeld,
                         FShown.size(),
                         QApplication::activeWindow() == Main()};
    ++FDepth;
    const QWindow* delivered = Deliver(action);
    --FDepth;
    if (Failed() || !FGame) return;
    // Closing the main window ends the game: the run returns as soon as this event is done.
    FEnded = !Main()->isVisible();
    FollowDesktop();
    Check(action, before, delivered);
  }

  // --- Choosing what to do --------------------------------------------------------------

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
        return FOther.geometry().center();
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
        Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right, Qt::Key_F4,
        Qt::Key_A,      Qt::Key_B,      Qt::Key_E,     Qt::Key_F,     Qt::Key_H,
        Qt::Key_N,      Qt::Key_Q,      Qt::Key_R,     Qt::Key_X,     Qt::Key_Z};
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

  void PlayAnyMove() {
    const TPiles piles = PilesOf();
    std::vector<std::pair<int, int>> legal;
    for (int from = 0; from < 3; ++from)
      for (int to = 0; to < 3; ++to)
        if (Legal(piles, from, to)) legal.emplace_back(from, to);
    const auto [from, to] = OneOf(legal);
    PlayMove(from, to);
  }

  void Plan() {
    if (FStats.Events >= FBudget) {
      PlanTheEnd();
      return;
    }
    // Now and then the monkey sets out to finish the puzzle from wherever it stands, and keeps
    // at it until the completion box shows.
    if (CanPlay() && FSolving == 0 && Chance(1.0 / 300)) FSolving = 60;
    if (CanPlay() && FSolving > 0 && Chance(0.95)) {
      --FSolving;
      if (auto move = NextSolvingMove(PilesOf())) {
        PlayMove(move->first, move->second);
        return;
      }
      FSolving = 0;
    }
    QWidget* box = Box();
    const bool main = MainShown();
    std::string aim;
    switch (Pick({20, CanPlay() ? 12 : 0, 10, 6, 10, 25, box ? 6 : 0, 5})) {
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
    }
    // A single press, release or move on its own.
    std::vector<Qt::MouseButton> held;
    for (Qt::MouseButton b :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
      if (FHeld & b) held.push_back(b);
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
    return FHeld & b ? Qt::NoButton : b;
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
    if (FStats.Events > FBudget + 1000) return Fail("the game could not be brought back to rest");
    std::string aim;
    if (Popup()) {
      KeyClick(Qt::Key_Escape, {});
    } else if (FHeld) {
      for (Qt::MouseButton b :
           {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
        if (FHeld & b) {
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

  // --- Delivering ---------------------------------------------------------------------

  // The window the pointer's events go to: the one holding the pointer while a button is down
  // (it is let go when that window goes away), an open menu (it holds the pointer too), or the
  // topmost of the windows under it. None when it is over the desktop or another program.
  QWidget* PointerWindow(QPoint at) {
    if (FHeld) return FGrab;
    if (QMenu* popup = Popup()) return popup;
    for (QWidget* w : {Box(), &FOther, Main()})
      if (w && w->isVisible() && !w->isMinimized() && w->geometry().contains(at)) return w;
    return nullptr;
  }

  // The window the keyboard's events go to: an open menu holds it, or else the window the
  // desktop gave it to.
  QWindow* KeyWindow() const {
    if (QMenu* popup = Popup()) return popup->windowHandle();
    return FFocus && FFocus->isVisible() && !FFocus->isMinimized() ? FFocus->windowHandle()
                                                                   : nullptr;
  }

  // Does what the action says; returns the window Qt was handed the event for, if any.
  const QWindow* Deliver(const TAction& a) {
    switch (a.Kind) {
      case TKind::Press:
      case TKind::Release:
      case TKind::Move: {
        QWidget* widget = PointerWindow(a.Global);
        QWindow* window = widget ? widget->windowHandle() : nullptr;
        if (a.Kind == TKind::Press && !FHeld && widget && !Popup()) {
          // The desktop gives the keyboard to a window clicked on, or to its box if it has one.
          FFocus = widget == Main() && Box() ? Box() : widget;
          FollowDesktop();
        }
        if (a.Kind == TKind::Press) {
          if (!FHeld) FGrab = widget;
          FHeld |= a.Button;
        } else if (a.Kind == TKind::Release) {
          FHeld &= ~a.Button;
        }
        FTime += a.Gap;
        if (window) {
          const QEvent::Type type = a.Kind == TKind::Press     ? QEvent::MouseButtonPress
                                    : a.Kind == TKind::Release ? QEvent::MouseButtonRelease
                                                               : QEvent::MouseMove;
          qt_handleMouseEvent(window, window->mapFromGlobal(a.Global), a.Global, FHeld,
                              a.Kind == TKind::Move ? Qt::NoButton : a.Button, type, a.Mods,
                              int(FTime));
        }
        if (!FHeld) FGrab = nullptr;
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
        FFocus = &FOther;
        break;
      case TKind::ActivateGame:
        FFocus = Box() ? Box() : Main();
        break;
      case TKind::ActivateMain:
        FFocus = Main();
        break;
      case TKind::Minimise:
        // The desktop hands the keyboard to the next window.
        if (FFocus == Main()) FFocus = &FOther;
        Main()->showMinimized();
        break;
      case TKind::Restore:
        FFocus = Box() ? Box() : Main();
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
    if (!FGame || Popup()) return;
    if (!FFocus || !FFocus->isVisible() || FFocus->isMinimized())
      FFocus = Box() ? Box() : MainShown() ? Main() : &FOther;
    if (QApplication::activeWindow() != FFocus) FFocus->activateWindow();
  }

  // --- Checking -----------------------------------------------------------------------

  void Check(const TAction& a, const TBefore& b, const QWindow* where) {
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
    if (dragging && !(FHeld & Qt::LeftButton))
      return Fail("A drag goes on with the left button up");

    const bool toMain = where && where == Main()->windowHandle();
    const bool quiet = !b.Box && !b.Popup;  // the main window takes input
    const bool keyDown = a.Kind == TKind::KeyDown;
    const bool menuEvent = b.Popup && (keyDown || a.Kind == TKind::Release);
    const bool shortcut =
        keyDown && toMain && quiet && !b.Dragging && a.Mods == Qt::ControlModifier;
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
    if (move && !dropped) return Fail("A block moved on an event that drops nothing");
    if (newGame && !(menuEvent || (shortcut && a.Key == Qt::Key_N)))
      return Fail("A new game began on an event that starts none");
    if (shortcut && a.Key == Qt::Key_N && now != FStart) return Fail("Ctrl+N started no new game");

    // A left press on the top block of a pile starts a drag of it at once, a press anywhere else
    // starts none; only the release of the left button ends it, dropping the block where it is
    // let go if the piece there takes it.
    if (a.Kind == TKind::Press && a.Button == Qt::LeftButton && toMain && quiet && !b.Held) {
      const QPoint p = Client()->mapFromGlobal(a.Global);
      const char under = Client()->rect().contains(p) ? PieceAt(p) : 0;
      const TControl* block =
          under && under < 'L' && IsTop(b.Piles, under) ? &Piece(under) : nullptr;
      if (block && (!dragging || drag.DragControl() != block))
        return Fail(std::string("A press on ") + under + " started no drag of it");
      if (!block && dragging) return Fail("A press off the top blocks started a drag");
      if (block) ++FStats.Drags;
    }
    if (dropped) {
      if (dragging) return Fail("The release of the left button did not end the drag");
      const QPoint p = Client()->mapFromGlobal(a.Global);
      const char under = Client()->rect().contains(p) ? PieceAt(p) : 0;
      const char source = b.Dragged->Name()[0];
      const bool takes =
          under && IsTop(b.Piles, under) && Piece(under).Width() > b.Dragged->Width();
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

    // Boxes open on Ctrl+R, Ctrl+A, their menu items and a move that completes the puzzle, each
    // its own box; on nothing else, and never over another box.
    std::vector<QWidget*> expected;
    if (shortcut && a.Key == Qt::Key_R) expected = {WindowOf(AboutBox1)};
    if (shortcut && a.Key == Qt::Key_A) expected = {WindowOf(AboutBox)};
    if (move && piles[2].size() == 5) expected = {WindowOf(AboutBox2)};
    const bool fromMenu = menuEvent && shown.size() == 1 &&
                          (shown[0] == WindowOf(AboutBox) || shown[0] == WindowOf(AboutBox1));
    if (shown != expected && !fromMenu)
      return Fail(shown.empty()      ? "The box the event shows did not open"
                  : expected.empty() ? "A box opened on an event that opens none"
                                     : "The event opened the wrong box");
    FStats.Boxes += long(shown.size());
    if (move && piles[2].size() == 5) ++FStats.Completions;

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
    }
    if (QWidget* box = Box()) {
      if (box->windowTitle() != "About") return Fail("A box is not captioned About");
      if (box == WindowOf(AboutBox2)) {
        const std::string count = std::to_string(MoveCount) + " moves.";
        if (static_cast<TAboutBox2*>(AboutBox2)->Label1->Caption() != count)
          return Fail("The completion box does not say " + count);
      }
    }

    // Ctrl+X and the main window's close box end the game at once; File > Exit may have; nothing
    // else does.
    const bool ended = FEnded;
    const bool mustEnd =
        (shortcut && a.Key == Qt::Key_X) || (a.Kind == TKind::CloseMainByFrame && !b.Box);
    if (ended && !mustEnd && !menuEvent)
      return Fail("The game ended on an event that ends nothing");
    if (mustEnd && !ended) return Fail("The game did not end");
    if (ended && FExitQueued) FFinished = true;

    if (move) ++FStats.Moves;
    if (newGame) ++FStats.NewGames;
  }

  const unsigned FSeed;
  const long FBudget;
  std::mt19937 FRandom;
  TEventLog FLog;
  std::atomic<long> FEventNumber{0};
  TStats FStats;
  TGame* FGame = nullptr;
  TPosition FStart;
  QWidget FOther;  // another program's window

  std::deque<TAction> FQueue;  // the rest of a drag, a click or a key press under way
  Qt::MouseButtons FHeld;      // the buttons down now
  QPointer<QWidget> FGrab;     // the window holding the pointer while they are
  QPointer<QWidget> FFocus;    // the window the desktop gave the keyboard to
  unsigned long FTime = 1000;  // the time of the last mouse event, in milliseconds
  std::vector<QPointer<QWidget>> FShown;
  int FDepth = 0;  // events under way: more than one while a box they opened is open
  int FSolving = 0;
  // The box whose OK button went down by Space or by the left button, and is still down.
  QPointer<QWidget> FSpaceDownOn, FOkPressedOn;
  bool FStarted = false, FEnded = false, FExitQueued = false, FFinished = false;
  int FWaits = 0;  // steps in a row that found the monkey waiting for a loop to end
  bool FLastMoveQueued = false;
  std::int32_t FMovesBeforeLast = 0;
  std::string FFailure;
  TWatchdog FWatchdog;
};

// The offscreen platform says, each time a menu or a box opens, that it cannot grab or raise
// windows; that is about the platform the test runs on, not the game, and would flood the log.
QtMessageHandler QtTestHandler = nullptr;

void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  QtTestHandler(type, context, message);
}

long FromEnvironment(const char* name, long fallback, bool& ok) {
  ok = true;
  if (!qEnvironmentVariableIsSet(name)) return fallback;
  return qEnvironmentVariable(name).toLong(&ok);
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QtTestHandler = qInstallMessageHandler(QuietPlatform); }
  void cleanupTestCase() { qInstallMessageHandler(QtTestHandler); }

  void playsByTheRules() {
    bool seedOk, eventsOk;
    const long seed = FromEnvironment("QUINDLE_MONKEY_SEED", long(std::random_device{}()), seedOk);
    const long events = FromEnvironment("QUINDLE_MONKEY_EVENTS", 100000, eventsOk);
    QVERIFY2(seedOk && seed >= 0 && seed <= long(UINT32_MAX), "QUINDLE_MONKEY_SEED is no seed");
    QVERIFY2(eventsOk && events > 0, "QUINDLE_MONKEY_EVENTS is no count");
    qInfo("monkey: seed %ld, %ld events (QUINDLE_MONKEY_SEED=%ld repeats this run)", seed, events,
          seed);

    TMonkey monkey(unsigned(seed), events);
    while (!monkey.Finished() && !monkey.Failed()) {
      TGame game;
      monkey.Attach(game);
      const int status = Application->Run();
      monkey.Detach();
      if (!monkey.Failed()) QCOMPARE(status, 0);
    }
    QVERIFY2(!monkey.Failed(), monkey.Failure().c_str());
    const TStats& s = monkey.Stats();
    qInfo(
        "monkey: %ld events, %ld drags, %ld moves, %ld completed puzzles, %ld boxes, "
        "%ld new games, %ld games",
        s.Events, s.Drags, s.Moves, s.Completions, s.Boxes, s.NewGames, s.Games);
  }
};

// QtTest ends a test function after five minutes; the monkey's own watchdog catches a hang, and
// a long run asked for is not one.
int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
    qputenv("QTEST_FUNCTION_TIMEOUT", "2000000000");
  QApplication app(argc, argv);
  MonkeyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "monkey_qttest.moc"
