// The main window on Qt's offscreen platform, driven by real mouse and key events.
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "support/qt_game_test.h"
#include "support/qt_play.h"
#include "windows/keyboardplay.h"

namespace {

// The device pixel's colour at a client pixel; at scale 2 each client pixel is four.
QColor DevicePixel(const QImage& image, int x, int y, int dx = 0, int dy = 0) {
  // Rounds the ratio so that it can serve as a whole multiplier. Both dx and dy run from 0 to
  // scale - 1: at scale 2, client pixel 240,130 with dx 1 and dy 0 is device pixel 481,260.
  const int scale = qRound(image.devicePixelRatio());
  return image.pixelColor(x * scale + dx, y * scale + dy);
}

}  // namespace

// Plays the real game through its window and then reads the results from the form, the window
// title and the painted image. The tests count moves from zero, so each relies on starting with a
// game in which nothing has been moved.
class MainWindowTest : public TGameTest {
  Q_OBJECT

 private slots:
  void windowAsDesigned() {
    QWidget* window = game->Window();
    QCOMPARE(window->windowTitle(), QString("Quindle"));
    QCOMPARE(game->Client()->size(), QSize(480, 174));
    QCOMPARE(game->Client()->mapTo(window, QPoint(0, 0)).x(), 0);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowSystemMenuHint);
    // At its designed place where it fits on the screen (at scale 2 the screen is 512 wide),
    // else moved just enough to be wholly on it.
    const QRect screen = window->screen()->availableGeometry();
    const QSize outer = window->frameGeometry().size();
    // The position may settle only once events have run, hence the retrying comparison. On a
    // screen 512 wide, an outer width of 480 gives min(152, 32), so x is 32.
    QTRY_COMPARE(window->pos(), QPoint(std::min(152, screen.width() - outer.width()),
                                       std::min(117, screen.height() - outer.height())));
  }

  // Five blocks need 2^5 - 1 = 31 moves, and the title has to keep step with each of them.
  void shortestSolutionByMouse() {
    int moves = 0;
    QWidget* completion = nullptr;
    for (auto [from, to] : ShortestMoves(5, 'L', 'R', 'M')) {
      ++moves;
      // In place before the move, because the last move brings up a box while the move is still
      // being handled. There is a new one for each move, so what it has seen belongs to that move
      // alone.
      TModalCloser closer;
      MoveByMouse(game->Client(), from, to);
      if (moves == 31) QTRY_VERIFY(closer.Seen);
      // Kept outside the loop because the closer is gone by the time the box is compared.
      if (closer.Seen) completion = closer.Seen;
      QCOMPARE(game->Window()->windowTitle(), QString("Quindle - Moves : %1").arg(moves));
    }
    QCOMPARE(moves, 31);
    QCOMPARE(MoveCount, 31);
    QCOMPARE(completion, game->backend.WindowOf(*AboutBox2));
    QCOMPARE(Form1->L->Hint(), std::string("XX"));
  }

  // Each key as the platform reports it: Qt's key, the modifiers, and where it matters the
  // place of the key, its XKB key code (N 57, X 53, A 38, Q 24). Keys are handed to the window,
  // as the platform hands them, never to a widget of it.
  void shortcuts_data() {
    // Keys and modifiers travel as plain ints and are cast back in the test. A keyCode of 0 means
    // that the place of the key doesn't matter, and an empty "acts" means that the press must
    // change nothing.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<QString>("acts");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << 0 << "new";
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << 0 << "exit";
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << ctrl << 0 << "rules";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << 0 << "about";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << 0 << "exit";
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0 << "rules";
    // From here on, one modifier too many or too few is enough to stop a shortcut from acting.
    QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << (ctrl | shift) << 0 << "";
    QTest::newRow("Ctrl+Alt+N") << int(Qt::Key_N) << (ctrl | alt) << 0 << "";
    QTest::newRow("Ctrl+Shift+X") << int(Qt::Key_X) << (ctrl | shift) << 0 << "";
    QTest::newRow("Ctrl+Alt+X") << int(Qt::Key_X) << (ctrl | alt) << 0 << "";
    QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << (ctrl | shift) << 0 << "";
    QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A) << (ctrl | alt) << 0 << "";
    QTest::newRow("Ctrl+Shift+Q") << int(Qt::Key_Q) << (ctrl | shift) << 0 << "";
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << shift << 0 << "";
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << ctrl << 0 << "";
    QTest::newRow("N") << int(Qt::Key_N) << 0 << 0 << "";
    QTest::newRow("X") << int(Qt::Key_X) << 0 << 0 << "";
    QTest::newRow("Shift+R") << int(Qt::Key_R) << shift << 0 << "";
    // These two are treated differently: Meta counts as a further modifier and stops the shortcut,
    // while the keypad's flag is ignored.
    const int meta = Qt::MetaModifier, keypad = Qt::KeypadModifier;
    QTest::newRow("Ctrl+Meta+N") << int(Qt::Key_N) << (ctrl | meta) << 0 << "";
    QTest::newRow("Meta+X") << int(Qt::Key_X) << meta << 0 << "";
    QTest::newRow("Ctrl+N with the keypad's flag")
        << int(Qt::Key_N) << (ctrl | keypad) << 0 << "new";
    QTest::newRow("Ctrl+A with the keypad's flag")
        << int(Qt::Key_A) << (ctrl | keypad) << 0 << "about";
    // A Cyrillic letter matches no shortcut by itself, so the place of the key decides: 0x422 at
    // 57 acts as Ctrl+N. The other modifiers still count, so adding Shift stops it here too.
    QTest::newRow("Russian Ctrl+Т at N") << 0x422 << ctrl << 57 << "new";
    QTest::newRow("Russian Ctrl+Ч at X") << 0x427 << ctrl << 53 << "exit";
    QTest::newRow("Russian Ctrl+Ф at A") << 0x424 << ctrl << 38 << "about";
    QTest::newRow("Russian Ctrl+Shift+Т at N") << 0x422 << (ctrl | shift) << 57 << "";
    // A Latin letter goes before the place of its key: Q at A's place exits and doesn't open the
    // about box. The apostrophe is no letter of a shortcut, yet its place, which is Q's, isn't
    // used either.
    QTest::newRow("AZERTY's Ctrl+Q at A") << int(Qt::Key_Q) << ctrl << 38 << "exit";
    QTest::newRow("Dvorak's Ctrl+' at Q") << int(Qt::Key_Apostrophe) << ctrl << 24 << "";
  }

  void shortcuts() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, keyCode);
    QFETCH(QString, acts);
    QWidget* window = game->Window();
    // One move first, so that a new game shows as a count of 0 and a key that does nothing leaves
    // it at 1.
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->R));
    QCOMPARE(MoveCount, 1);

    TModalCloser closer;
    if (keyCode == 0) {
      QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else {
      // Built by hand because keyClick has no way to pass a native key code. The event goes
      // straight to the window and is handled before sendEvent returns.
      QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(keyCode), 0,
                      0, QString(QChar(key)));
      QApplication::sendEvent(window->windowHandle(), &press);
    }
    // Only the rows that expect a box wait for one; the others go on at once.
    if (acts == "rules" || acts == "about") QTRY_VERIFY(closer.Seen);
    QCOMPARE(MoveCount, acts == "new" ? 0 : 1);
    QCOMPARE(window->isVisible(), acts != "exit");
    // Null for every other action, so the comparison below also fails if a box opens where none
    // should, or if the wrong one does.
    QWidget* box = acts == "rules"   ? game->backend.WindowOf(*AboutBox1)
                   : acts == "about" ? game->backend.WindowOf(*AboutBox)
                                     : nullptr;
    QCOMPARE(closer.Seen, box);
  }

  // "holding" tells whether block A is still picked up after the last key, which shows whether the
  // repeats acted even when no move was made.
  void heldKeysActOnce_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("holding");
    // A key followed by "+" is a press the keyboard repeats while the key is held; by "=", the
    // release and the press it repeats a key with, at one moment, where Qt took them for a
    // release and a fresh press.
    QTest::newRow("Space") << "Space Space+ Space+ Space+" << 0 << true;
    QTest::newRow("Space, its repeats not told") << "Space Space= Space= Space=" << 0 << true;
    QTest::newRow("Enter") << "Enter Enter+ Enter+ Enter+" << 0 << true;
    QTest::newRow("1") << "1 1+ 1+ 1+" << 0 << true;
    // 1 picks A up and 3 puts it down, which is one move. A repeat of 3 that acted would pick A up
    // again, so nothing may be held at the end.
    QTest::newRow("3 after a move") << "1 3 3+ 3+ 3+" << 1 << false;
    QTest::newRow("2 after a move") << "1 3 1 2 2+ 2+ 2+" << 2 << false;
    // Here Esc comes only as repeats, with no first press, and even so they must not put the block
    // back.
    QTest::newRow("Esc") << "1 Esc+ Esc+" << 0 << true;
    // The second real press of Space puts A back on its own pile, which ends the holding without
    // counting as a move.
    QTest::newRow("a fresh press after") << "Space Space+ Space" << 0 << false;
    // Space alone finds A, so the choice starts on its pile. Three steps to the right come round
    // to that pile again, and Space picks A up only if both repeats were obeyed.
    QTest::newRow("the arrows go on") << "Right Right+ Right+ Space" << 0 << true;
  }

  // Holding a key that acts does what pressing it once does: the repeats of Space, Enter, 1, 2,
  // 3 and Esc are used up; an arrow's go on choosing piles.
  void heldKeysActOnce() {
    QFETCH(QString, keys);
    QFETCH(int, moves);
    QFETCH(bool, holding);
    QWindow* window = game->Window()->windowHandle();
    // The key and the text that its event carries; an arrow types nothing, so its text is empty.
    const std::map<QString, std::pair<Qt::Key, QString>> named = {{"Space", {Qt::Key_Space, " "}},
                                                                  {"Enter", {Qt::Key_Return, "\r"}},
                                                                  {"Esc", {Qt::Key_Escape, "\x1b"}},
                                                                  {"Right", {Qt::Key_Right, ""}},
                                                                  {"1", {Qt::Key_1, "1"}},
                                                                  {"2", {Qt::Key_2, "2"}},
                                                                  {"3", {Qt::Key_3, "3"}}};
    // The time given to the pairs below. It grows by 40 for each pair, to 1000040, 1000080 and so
    // on, so two events share a moment only within a pair.
    ulong moment = 1000000;
    for (QString key : keys.split(' ')) {
      const bool repeat = key.endsWith('+'), untold = key.endsWith('=');
      if (repeat || untold) key.chop(1);
      const auto& [code, text] = named.at(key);
      // A normal or repeated key is sent as a press and then a release, both carrying the repeat
      // flag if there is one.
      if (!untold) {
        for (bool press : {true, false})
          QTest::simulateEvent(window, press, code, Qt::NoModifier, text, repeat);
        continue;
      }
      moment += 40;
      // The release comes first here, then the press. Neither is flagged as a repeat, so their
      // equal timestamps are the sign that the key is being held.
      for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent event(type, code, Qt::NoModifier, 65, 0, 0, text);
        event.setTimestamp(moment);
        QApplication::sendEvent(window, &event);
      }
    }
    QCOMPARE(MoveCount, moves);
    QCOMPARE(Form1->KeyboardPlay().PickedUp(),
             holding ? static_cast<const TShape*>(Form1->A) : nullptr);
  }

  // While the button is held on a block, no key does anything; once it is up, the same keys
  // work again.
  void keysDuringADragAreSwallowed() {
    QWindow* window = game->Window()->windowHandle();
    // A first move, so that Ctrl+N during the drag would be noticed, and so that B lies free on
    // top of its pile.
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->R));

    QTest::mousePress(game->Client(), Qt::LeftButton, {}, CentreOf(*Form1->B));
    QTest::mouseMove(game->Client(), CentreOf(*Form1->M));
    QVERIFY(Application->DragManager().Dragging());
    // Each of these keys would leave a trace of its own: a count of 0, a hidden window, an open
    // menu or an ended drag. The checks that follow look for all four.
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(MoveCount, 1);
    QVERIFY2(Application->DragManager().Dragging(), "Esc does not end a drag");
    // The drop still counts as the second move, so the drag came through the keys unharmed.
    QTest::mouseRelease(game->Client(), Qt::LeftButton, {}, CentreOf(*Form1->M));
    QCOMPARE(MoveCount, 2);

    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    // The menu has to be closed before Ctrl+N, which does nothing while one is open.
    QApplication::activePopupWidget()->close();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(MoveCount, 0);
  }

  // Each item shows the core's shortcut as Qt shows shortcuts, and only the form acts on the
  // keys: Qt's shortcut of an item does nothing by itself, and a shortcut does nothing while a
  // menu is open, which has the keyboard.
  void menusShowTheShortcutsTheFormActsOn() {
    auto* bar = game->Window()->findChild<QMenuBar*>();
    QVERIFY(bar);
    const QList<QAction*> entries = bar->actions();
    for (TMenuItem* entry : Form1->Menu->Items().Items()) {
      // Found by its caption and not by its place in the bar.
      QAction* menu = *std::ranges::find_if(
          entries, [&](QAction* a) { return a->text().toStdString() == entry->Caption; });
      const QList<QAction*> actions = menu->menu()->actions();
      // Compared before the loop, because one index is used for both lists; a failed comparison
      // leaves the test at once.
      QCOMPARE(actions.size(), qsizetype(entry->Items().size()));
      for (qsizetype i = 0; i < actions.size(); ++i) {
        const TMenuItem& item = *entry->Items()[i];
        QCOMPARE(actions[i]->isSeparator(), item.IsLine());
        if (item.IsLine()) continue;
        QCOMPARE(actions[i]->text().toStdString(), item.Caption);
        QCOMPARE(actions[i]->shortcut().toString(QKeySequence::NativeText).toStdString(),
                 ShortCutToText(item.ShortCut));
      }
    }

    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->R));
    QAction* newGame = entries[0]->menu()->actions()[0];
    // Given straight to the action, as Qt does when it recognises a shortcut. The count stays at
    // 1, so the action didn't start a new game.
    QShortcutEvent byQt(newGame->shortcut(), 0);
    QCoreApplication::sendEvent(newGame, &byQt);
    QCOMPARE(MoveCount, 1);
    QTest::keyClick(game->Window()->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(qobject_cast<QMenu*>(popup));
    // On X11 the open menu's own window gets the keys; where the platform hands them to the
    // window with the focus instead, that window passes them on to the menu.
    for (QWindow* to : {popup->windowHandle(), game->Window()->windowHandle()}) {
      QTest::keyClick(to, Qt::Key_N, Qt::ControlModifier);
      QCOMPARE(MoveCount, 1);
      QCOMPARE(QApplication::activePopupWidget(), popup);
    }
    popup->close();
  }

  void pointerShowsTheAnswer() {
    QWidget* client = game->Client();
    // No override cursor is taken as the plain arrow, so the pointer can be compared at any time.
    auto shape = [] {
      return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                               : Qt::ArrowCursor;
    };
    QTest::mousePress(client, Qt::LeftButton, {}, CentreOf(*Form1->A));
    // The answer shows from the press on, before the mouse has moved: a block can't be dropped on
    // itself.
    QCOMPARE(shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(client, CentreOf(*Form1->R));
    QCOMPARE(shape(), Qt::DragMoveCursor);
    // Three places that refuse the block: an empty spot inside the client area, one above it at y
    // -5, and one to the right of its 480 pixels.
    QTest::mouseMove(client, QPoint(450, 10));
    QCOMPARE(shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(client, QPoint(400, -5));
    QCOMPARE(shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(client, QPoint(600, 100));
    QCOMPARE(shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(600, 100));
    // Letting go outside must also take the override cursor away, or it would stay on for the
    // whole application.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(MoveCount, 0);
  }

  void losingActivationCancelsADrag() {
    QWidget* client = game->Client();
    QTest::mousePress(client, Qt::LeftButton, {}, CentreOf(*Form1->A));
    QTest::mouseMove(client, CentreOf(*Form1->R));
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation changes only as events run, so this waits for it. By then the drag must be over,
    // although the button is still down.
    QTRY_VERIFY(!game->Window()->isActiveWindow());
    QVERIFY(!Application->DragManager().Dragging());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // This late release over R, where a drop would have been allowed, must not complete the
    // cancelled drag.
    QTest::mouseRelease(client, Qt::LeftButton, {}, CentreOf(*Form1->R));
    QCOMPARE(MoveCount, 0);
  }

  // A is moved to M first, so the picture holds a block at its new place as well as the gap it
  // left behind.
  void pixels() {
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->M));
    const QImage image = game->Client()->grab().toImage();
    const int scale = qRound(image.devicePixelRatio());
    QCOMPARE(image.size(), QSize(480, 174) * scale);
    // Taken from the palette, so the test holds whatever colours the desktop's style uses.
    const QColor black(0, 0, 0), background = game->Client()->palette().color(QPalette::Window);
    // Most points come in pairs on either side of an edge. A has black corners at 208,120 and
    // 272,144, is red one pixel further in, and has background at 207 and 273. Its old place, at
    // 56,24, must be background again.
    struct Pixel {
      int x, y;
      QColor color;
    } pixels[] = {
        {208, 120, black},
        {272, 120, black},
        {208, 144, black},
        {209, 121, QColor(255, 0, 0)},
        {271, 143, QColor(255, 0, 0)},
        {207, 130, background},
        {273, 130, background},
        {240, 119, background},
        {56, 24, background},
        {48, 48, black},
        {49, 49, QColor(255, 255, 0)},
        {128, 72, black},
        {41, 73, QColor(0, 128, 0)},
        {33, 97, QColor(0, 0, 255)},
        {25, 121, QColor(128, 0, 128)},
        {16, 144, black},
        {160, 168, black},
        {17, 145, QColor(128, 128, 128)},
        {159, 167, QColor(128, 128, 128)},
        {161, 150, background},
        {15, 150, background},
        {320, 144, black},
        {464, 168, black},
        {465, 168, background},
        {0, 0, background},
        {479, 173, background},
    };
    // Each client pixel is checked in all its device pixels, so a blurred or half-width line fails
    // at scale 2. There d runs from 0 to 3, and d = 3 is the one at +1,+1.
    for (const Pixel& p : pixels)
      for (int d = 0; d < scale * scale; ++d)
        QVERIFY2(DevicePixel(image, p.x, p.y, d % scale, d / scale) == p.color,
                 qPrintable(QString("client pixel %1,%2 device +%3,%4 is %5")
                                .arg(p.x)
                                .arg(p.y)
                                .arg(d % scale)
                                .arg(d / scale)
                                .arg(DevicePixel(image, p.x, p.y, d % scale, d / scale).name())));
  }

  // A right-to-left layout, as Qt takes it from a translation into such a language, mirrors
  // neither the board nor the client area.
  void notMirroredRightToLeft() {
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->M));
    const QImage leftToRight = game->Client()->grab().toImage();
    const QRect client = game->Client()->geometry();
    // Ended before the next game is built; assigning the new one directly would construct it while
    // the first was still alive. The picture and the geometry were copied beforehand and outlast
    // it.
    game.reset();
    // Set before the window is built, so that the whole game is laid out under it.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    game = std::make_unique<TGame>();
    QVERIFY(QTest::qWaitForWindowExposed(game->Window()));
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->M));
    const QImage rightToLeft = game->Client()->grab().toImage();
    // Put back before the comparisons, because a failing one returns at once and would leave the
    // later tests running right to left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(game->Client()->geometry(), client);
    QVERIFY(rightToLeft == leftToRight);
  }

  // Both the count and the painting must survive: A is still red on M at 240,130, and its first
  // place, around 88,36, is still empty.
  void minimiseAndRestoreKeepTheGame() {
    QWidget* window = game->Window();
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->M));
    window->showMinimized();
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QString("Quindle - Moves : 1"));
    const QImage image = game->Client()->grab().toImage();
    QCOMPARE(DevicePixel(image, 240, 130), QColor(255, 0, 0));
    QCOMPARE(DevicePixel(image, 88, 36), window->palette().color(QPalette::Window));
  }
};

// Supplies the main function, with an application object for the widgets. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_qttest.moc"
