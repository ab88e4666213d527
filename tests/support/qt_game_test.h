#pragma once

#include <QObject>
#include <QTest>
#include <memory>

#include "support/qt_play.h"

// A QtTest class whose every test starts on a game of its own, the main window shown on the
// screen. Its header is among each Qt test's sources, for moc.
class TGameTest : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<TGame> game;

 private slots:
  void init() {
    game = std::make_unique<TGame>();
    QVERIFY(QTest::qWaitForWindowExposed(game->Window()));
  }
  void cleanup() { game.reset(); }
};
