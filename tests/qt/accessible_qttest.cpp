// What a screen reader gets of the game through Qt's accessibility, on the offscreen platform:
// the main window, the board's piles and blocks with their places and states as the keys play,
// and each box's texts in reading order with its OK button. (Qt sends no accessibility events
// where no screen reader listens, as here: the real-window test over AT-SPI hears them.)
#include <QAccessible>
#include <QTest>
#include <string>

#include "support/qt_game_test.h"
#include "support/qt_play.h"
#include "support/texts.h"
#include "windows/aboutboxes.h"

namespace {

// The objects in an object, with their roles and names, one level deep.
QStringList Read(QAccessibleInterface* Item) {
  QStringList lines;
  for (int i = 0; i < Item->childCount(); ++i) {
    QAccessibleInterface* child = Item->child(i);
    lines << QString("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
    if (child->parent() != Item) lines << "^ wrong parent";
  }
  return lines;
}

QString Line(QAccessible::Role role, const QString& name) {
  return QString("%1 %2").arg(int(role)).arg(name);
}

}  // namespace

class AccessibleTest : public TGameTest {
  Q_OBJECT

 private slots:
  void board() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(game->Window());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Quindle"));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(game->Client());
    QCOMPARE(board->parent(), window);
    QCOMPARE(board->text(QAccessible::Name), QString("Board"));
    QCOMPARE(board->role(), QAccessible::Pane);
    QVERIFY(board->text(QAccessible::Description)
                .startsWith("Left pile, red on top, 5 blocks. Play with the keys."));
    QVERIFY(board->state().focused);
    QVERIFY(window->indexOfChild(board) >= 0);
    QCOMPARE(Read(board),
             QStringList({Line(QAccessible::ListItem, "Left pile, red on top, 5 blocks"),
                          Line(QAccessible::ListItem, "Middle pile, empty"),
                          Line(QAccessible::ListItem, "Right pile, empty")}));
    QAccessibleInterface* left = board->child(0);
    QCOMPARE(left->text(QAccessible::Description),
             QString("From the bottom, widest purple, wide blue, middle-sized green, narrow "
                     "yellow, narrowest red on top"));
    QAccessibleInterface* right = board->child(2);
    QCOMPARE(left->childCount(), 5);
    QAccessibleInterface* red = left->child(4);
    QCOMPARE(red->role(), QAccessible::ListItem);
    QCOMPARE(red->text(QAccessible::Name),
             QString("Red block, narrowest, top of left pile, can be picked up"));
    const QPoint origin = game->Client()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(red->rect(), QRect(origin + QPoint(56, 24), QSize(65, 25)));
    QCOMPARE(left->rect(), QRect(origin + QPoint(16, 24), QSize(145, 145)));
    QCOMPARE(board->childAt(origin.x() + 400, origin.y() + 100), right);
    QCOMPARE(left->childAt(origin.x() + 88, origin.y() + 36), red);
    QVERIFY(left->state().focused);
    QVERIFY(left->state().focusable);

    QTest::keyClick(game->Window()->windowHandle(), Qt::Key_1);
    QVERIFY(left->state().focused);
    QVERIFY(red->state().checked);
    QCOMPARE(red->text(QAccessible::Name),
             QString("Red block, narrowest, top of left pile, picked up"));

    // The key acts at once: the item that has the focus comes to stand for the pile chosen, in
    // its place among the piles, and the one that stood there for the pile left.
    QTest::keyClick(game->Window()->windowHandle(), Qt::Key_3);
    QCOMPARE(MoveCount, 1);
    QCOMPARE(window->text(QAccessible::Name), QString("Quindle - Moves : 1"));
    QAccessibleInterface* chosen = left;
    QCOMPARE(board->child(2), chosen);
    QCOMPARE(board->indexOfChild(chosen), 2);
    QCOMPARE(chosen->text(QAccessible::Name), QString("Right pile, red on top, 1 block"));
    QCOMPARE(chosen->rect(), QRect(origin + QPoint(320, 24), QSize(145, 145)));
    QCOMPARE(chosen->child(0), red);
    QCOMPARE(red->parent(), chosen);
    QCOMPARE(red->rect(), QRect(origin + QPoint(360, 120), QSize(65, 25)));
    QCOMPARE(board->child(0), right);
    QCOMPARE(right->text(QAccessible::Name), QString("Left pile, yellow on top, 4 blocks"));
    QCOMPARE(board->childCount(), 3);
    QVERIFY(!red->state().checked);
    QVERIFY(!right->state().focused);
    QVERIFY(chosen->state().focused);
  }

  // A form that goes takes the objects of its things with it: a screen reader still holding
  // one finds nothing under its id, rather than a thing that is gone.
  void objectsGoWithTheirForm() {
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(game->Client());
    const QAccessible::Id pile = QAccessible::uniqueId(board->child(0));
    const QAccessible::Id block = QAccessible::uniqueId(board->child(0)->child(4));
    QVERIFY(QAccessible::accessibleInterface(block));
    delete Form1;
    QCOMPARE(QAccessible::accessibleInterface(pile), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(block), nullptr);
  }

  // Each box's texts in reading order; the About box's picture comes first and the count
  // last, in the completion box.
  void boxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("heard");
    QStringList rules;
    for (const std::string& text : BoxTextsOf("AboutBox1")) rules << QString::fromStdString(text);
    auto texts = [](const char* box, QStringList before, QStringList after) {
      for (const std::string& text : BoxTextsOf(box))
        before << Line(QAccessible::StaticText, QString::fromStdString(text));
      return before + after;
    };
    QTest::newRow("About") << "AboutBox" << texts("AboutBox", {Line(QAccessible::Graphic, "")}, {})
                           << "Quindle Version 1.0 \u00A9 2026 The Quindle authors Plan ahead, one "
                              "block at a time.";
    QTest::newRow("rules") << "AboutBox1" << texts("AboutBox1", {}, {}) << rules.join(' ');
    QTest::newRow("completion") << "AboutBox2"
                                << texts("AboutBox2", {},
                                         {Line(QAccessible::StaticText, "0 moves.")})
                                << "WELL DONE ! You have completed the Quindle puzzle in 0 moves.";
  }

  // A box is a dialog named by its caption; its panel holds its texts in the order they are
  // read, and the OK button follows. The dialog is described by all its texts, each of which
  // says so, so that a screen reader reads them whole, short ones too, when the box opens.
  void boxes() {
    QFETCH(QString, box);
    QFETCH(QStringList, texts);
    QFETCH(QString, heard);
    QStringList read, panel;
    QString role, description;
    bool related = true;
    TModalCloser closer([&](QWidget* modal) {
      QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(modal);
      role = QString("%1 %2").arg(int(dialog->role())).arg(dialog->text(QAccessible::Name));
      QAccessibleInterface* client = dialog->child(0);
      read = Read(client);
      description = dialog->text(QAccessible::Description);
      QAccessibleInterface* texts = client->child(0);
      if (texts->childCount() > 0) panel = Read(texts);
      for (int i = 0; i < texts->childCount(); ++i)
        if (texts->child(i)->role() == QAccessible::StaticText)
          related =
              related && texts->child(i)->relations(QAccessible::Labelled).value(0).first == dialog;
    });
    BoxNamed(box)->ShowModal();
    QVERIFY(closer.Seen);
    QCOMPARE(role, Line(QAccessible::Dialog, "About"));
    QCOMPARE(read, QStringList({Line(QAccessible::Pane, ""), Line(QAccessible::PushButton, "OK")}));
    QCOMPARE(panel, texts);
    QCOMPARE(description, heard);
    QVERIFY(related);
  }
};

QTEST_MAIN(AccessibleTest)
#include "accessible_qttest.moc"
