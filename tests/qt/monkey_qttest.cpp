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
//
// The monkey is in three parts, each to be read alone: the plan of what to do (monkey/plan.h),
// the delivery of each event to the window the desktop would send it to (monkey/delivery.h),
// and the oracle that checks what it did (monkey/oracle.h). This file runs them in turn.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <random>
#include <string>

#include "monkey/action.h"
#include "monkey/delivery.h"
#include "monkey/desk.h"
#include "monkey/oracle.h"
#include "monkey/plan.h"
#include "support/watchdog.h"

namespace {

using namespace std::chrono_literals;
using namespace monkey;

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

class TMonkey : public QObject {
 public:
  TMonkey(unsigned Seed, long Budget)
      : FSeed(Seed),
        FPlan(FDesk, Seed, Budget),
        FWatchdog("monkey", 10s, [this] { return Report(); }) {
    qApp->installEventFilter(this);
  }
  ~TMonkey() override { qApp->removeEventFilter(this); }

  // Plays on a new game until it ends; the first call starts the monkey.
  void Attach(TGame& Game) {
    FDesk.Game = &Game;
    FOracle.NewGame();
    FPlan.NewGame();
    FDesk.Held = {};
    FDesk.Grab = nullptr;
    FDesk.Focus = FDesk.Main();
    FEnded = false;
    if (FStarted) {
      ++FOracle.Stats.Games;
    } else {
      FStarted = true;
      Post();
    }
  }
  void Detach() { FDesk.Game = nullptr; }

  bool Finished() const { return FFinished; }
  bool Failed() const { return !FFailure.empty(); }
  const std::string& Failure() const { return FFailure; }
  const TStats& Stats() const { return FOracle.Stats; }

 protected:
  // Notes each box shown, and where the desktop puts the keyboard then: on the box. A window
  // that goes away, or is minimised, lets go of the pointer it held for good.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!FDesk.Game) return false;
    if (Event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(Watched);
      if (dialog && dialog->isWindow() && dialog != FDesk.Main()) {
        FOracle.BoxShown(dialog);
        FDesk.Focus = dialog;
      }
    }
    if (Watched == FDesk.Grab &&
        (Event->type() == QEvent::Hide ||
         (Event->type() == QEvent::WindowStateChange && FDesk.Grab->isMinimized())))
      FDesk.Grab = nullptr;
    return false;
  }

 private:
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
    if (Failed() || FFinished || !FDesk.Game) return;
    // The game is ending, or a box or a menu run in a loop of its own has just closed and the
    // loop is about to return to the event that opened it: this step belongs to what comes after.
    if (FEnded || (FDepth > 0 && !TDesk::Box() && !TDesk::Popup())) {
      if (++FWaits > 100)
        return Fail(FEnded ? "The main window closed, yet the game goes on"
                           : "A loop goes on after the box or menu it ran for closed");
      Post();
      return;
    }
    FWaits = 0;
    FWatchdog.Progress();
    if (QMenu* popup = TDesk::Popup(); popup && !FDesk.IsGameMenu(popup)) {
      std::string items;
      for (QAction* item : popup->actions()) items += " '" + item->text().toStdString() + "'";
      return Fail("A menu the game does not have is open, with" + items);
    }
    Post();
    TStats& stats = FOracle.Stats;
    const std::optional<TAction> next = FPlan.Next(stats.Events);
    if (!next) return Fail(FPlan.Failure);
    const TAction& action = *next;
    FEventNumber = ++stats.Events;
    FLog.Add("#" + std::to_string(stats.Events) + " " + Describe(action));
    const TBefore before = FOracle.Before();
    ++FDepth;
    const QWindow* delivered = FDelivery.Deliver(action);
    --FDepth;
    if (Failed() || !FDesk.Game) return;
    // Closing the main window ends the game: the run returns as soon as this event is done.
    FEnded = !FDesk.Main()->isVisible();
    FDelivery.FollowDesktop();
    FOracle.Check(action, before, delivered, FEnded);
    if (!FOracle.Failure.empty()) return Fail(FOracle.Failure);
    if (FEnded && FPlan.ExitPlanned()) FFinished = true;
  }

  const unsigned FSeed;
  TDesk FDesk;
  TPlan FPlan;
  TDelivery FDelivery{FDesk};
  TOracle FOracle{FDesk};
  TEventLog FLog;
  std::atomic<long> FEventNumber{0};
  int FDepth = 0;  // events under way: more than one while a box they opened is open
  int FWaits = 0;  // steps in a row that found the monkey waiting for a loop to end
  bool FStarted = false, FEnded = false, FFinished = false;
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
        "monkey: %ld events, %ld drags, %ld moves (%ld by keys), %ld completed puzzles, %ld boxes, "
        "%ld new games, %ld games",
        s.Events, s.Drags, s.Moves, s.KeyMoves, s.Completions, s.Boxes, s.NewGames, s.Games);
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
