// The three boxes on Qt's offscreen platform: keys, layout, placement, modality, text fit.
#include <unistd.h>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/core/translate.h"
#include "components/qt/qtdraw.h"
#include "resources/mainicon.h"
#include "support/qt_game_test.h"
#include "support/qt_play.h"
#include "windows/aboutboxes.h"

namespace {

// Pictures not of the plain kind the program reads itself: they are left to Qt's reader.
const char* const threeCharacters[] = {"2 1 2 3", "aaa c #000000", "bbb c #FFFFFF", "aaabbb"};
const char* const undefinedColour[] = {"2 1 1 1", "a c #000000", "ax"};

}  // namespace

// Whether the game's face is set aside for the language the test runs in.
bool FaceMisdrawsLanguage() {
  return std::ranges::find(FaceMisdraws, CatalogueLanguage()) != std::end(FaceMisdraws);
}

class BoxesTest : public TGameTest {
  Q_OBJECT

 private slots:
  void keys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("repeat");
    for (const char* box : {"AboutBox", "AboutBox1", "AboutBox2"}) {
      const QString b = box;
      QTest::newRow(qPrintable(b + " Enter")) << b << int(Qt::Key_Return) << 0 << true << false;
      QTest::newRow(qPrintable(b + " keypad Enter"))
          << b << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
      QTest::newRow(qPrintable(b + " Space")) << b << int(Qt::Key_Space) << 0 << true << false;
      for (auto [name, held] : {std::pair{"Shift", Qt::ShiftModifier},
                                {"Ctrl", Qt::ControlModifier},
                                {"Alt", Qt::AltModifier}}) {
        QTest::newRow(qPrintable(b + " " + name + "+Enter"))
            << b << int(Qt::Key_Return) << int(held) << false << false;
        QTest::newRow(qPrintable(b + " " + name + "+keypad Enter"))
            << b << int(Qt::Key_Enter) << int(held | Qt::KeypadModifier) << false << false;
      }
      QTest::newRow(qPrintable(b + " Esc")) << b << int(Qt::Key_Escape) << 0 << false << false;
      QTest::newRow(qPrintable(b + " close box")) << b << -1 << 0 << true << false;
      // A key held down since before the box opened, as on the move that completes the game.
      QTest::newRow(qPrintable(b + " Enter repeated"))
          << b << int(Qt::Key_Return) << 0 << false << true;
      QTest::newRow(qPrintable(b + " keypad Enter repeated"))
          << b << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
      QTest::newRow(qPrintable(b + " Space repeated"))
          << b << int(Qt::Key_Space) << 0 << false << true;
      QTest::newRow(qPrintable(b + " Esc repeated"))
          << b << int(Qt::Key_Escape) << 0 << false << true;
    }
  }

  // Enter and Space press the OK button, which holds the focus; the close box closes too;
  // Esc, and Enter with Shift, Ctrl or Alt held, leave the box open, as does a key the keyboard
  // repeats while it is held. Whatever closes it, the caller goes on.
  void keys() {
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    QFETCH(bool, repeat);
    TForm* form = BoxNamed(box);
    bool closed = false;
    QWidget* focus = nullptr;
    TModalCloser closer([&](QWidget* modal) {
      QTest::qWait(20);
      focus = QApplication::focusWidget();
      if (key < 0) {
        modal->close();
      } else if (repeat) {
        const QString text = key == Qt::Key_Space ? " " : key == Qt::Key_Escape ? "\x1b" : "\r";
        for (int i = 0; i < 3; ++i)
          for (bool press : {true, false})
            QTest::simulateEvent(modal->windowHandle(), press, key,
                                 Qt::KeyboardModifiers(modifiers), text, true);
      } else {
        QTest::keyClick(modal->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      }
      closed = !modal->isVisible();
    });
    const int result = form->ShowModal();
    QCOMPARE(closer.Seen, game->backend.WindowOf(*form));
    QVERIFY(qobject_cast<QPushButton*>(focus));
    QCOMPARE(qobject_cast<QPushButton*>(focus)->text(), QString("OK"));
    QCOMPARE(closed, closes);
    QCOMPARE(result, key < 0 || !closes ? mrCancel : mrOk);
  }

  // The panel's two bevels: lowered outside, raised inside; the button below it.
  void layout_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("ok");
    QTest::newRow("AboutBox") << "AboutBox" << QRect(8, 8, 185, 129) << QRect(63, 148, 75, 25);
    QTest::newRow("AboutBox1") << "AboutBox1" << QRect(8, 8, 273, 225) << QRect(103, 244, 75, 25);
    QTest::newRow("AboutBox2") << "AboutBox2" << QRect(8, 8, 233, 81) << QRect(87, 100, 75, 25);
  }

  void layout() {
    QFETCH(QString, box);
    QFETCH(QRect, panel);
    QFETCH(QRect, ok);
    TForm* form = BoxNamed(box);
    QImage image;
    QRect button;
    TModalCloser closer([&](QWidget* modal) {
      QTest::qWait(20);
      image = modal->grab().toImage();
      if (auto* push = modal->findChild<QPushButton*>()) button = push->geometry();
    });
    form->ShowModal();
    QVERIFY(closer.Seen);
    QCOMPARE(image.size(),
             QSize(form->ClientWidth(), form->ClientHeight()) * qRound(image.devicePixelRatio()));
    QCOMPARE(button, ok);
    const QPalette palette = closer.Seen->palette();
    const QColor face = palette.color(QPalette::Window), shadow = palette.color(QPalette::Dark),
                 light = palette.color(QPalette::Light);
    const int s = qRound(image.devicePixelRatio());
    auto at = [&](int x, int y) { return image.pixelColor(x * s, y * s); };
    const int l = panel.left(), t = panel.top(), r = panel.right(), b = panel.bottom();
    struct Pixel {
      int x, y;
      QColor color;
    } pixels[] = {
        {l, t, shadow},         {r - 1, t, shadow},     {l, b - 1, shadow},
        {r, t, light},          {r, b, light},          {l, b, light},
        {l + 1, t + 1, light},  {r - 2, t + 1, light},  {l + 1, b - 2, light},
        {r - 1, t + 1, shadow}, {r - 1, b - 1, shadow}, {l + 1, b - 1, shadow},
        {l + 2, t + 2, face},   {l - 1, t - 1, face},   {r + 1, b + 1, face},
    };
    for (const Pixel& p : pixels)
      QVERIFY2(at(p.x, p.y).rgb() == p.color.rgb(),
               qPrintable(QString("%1,%2 is %3, not %4")
                              .arg(p.x)
                              .arg(p.y)
                              .arg(at(p.x, p.y).name(), p.color.name())));
  }

  void firstShowingCentredThenWhereLeft() {
    TForm* form = AboutBox1;
    QPoint first, second;
    const QPoint moved(40, 30);
    {
      TModalCloser closer([&](QWidget* modal) {
        QTest::qWait(20);
        first = modal->frameGeometry().topLeft();
        modal->move(moved);
        QTest::qWait(20);
      });
      form->ShowModal();
      QVERIFY(closer.Seen);
    }
    const QMargins frame = game->Window()->windowHandle()->frameMargins();
    const QWidget* window = game->backend.WindowOf(*form);
    const int outerWidth = window->width() + frame.left() + frame.right();
    const int outerHeight = window->height() + frame.top() + frame.bottom();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(first, QPoint((screen.width() - outerWidth) / 2, (screen.height() - outerHeight) / 2));
    {
      TModalCloser closer([&](QWidget* modal) {
        QTest::qWait(20);
        second = modal->pos();
      });
      form->ShowModal();
      QVERIFY(closer.Seen);
    }
    QCOMPARE(second, moved);
  }

  // While a box is open the main window takes no mouse and no keys.
  void modal() {
    DragByMouse(game->Client(), CentreOf(*Form1->A), CentreOf(*Form1->R));
    QCOMPARE(MoveCount, 1);
    // Sent through the window system, as the desktop sends them, not handed to the widgets.
    QWindow* window = game->Window()->windowHandle();
    const QPoint client = game->Client()->mapTo(game->Window(), QPoint(0, 0));
    TModalCloser closer([&](QWidget*) {
      QTest::qWait(20);
      QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
      QTest::mousePress(window, Qt::LeftButton, {}, client + CentreOf(*Form1->B));
      QTest::mouseMove(window, client + CentreOf(*Form1->M));
      QTest::mouseRelease(window, Qt::LeftButton, {}, client + CentreOf(*Form1->M));
    });
    AboutBox->ShowModal();
    QVERIFY(closer.Seen);
    QCOMPARE(MoveCount, 1);
    QCOMPARE(Form1->B->Left(), 48);
    QCOMPARE(game->Window()->windowTitle(), QString("Quindle - Moves : 1"));
  }

  // On a scaled screen text keeps its size: the glyphs grow with the scale.
  void textGrowsWithTheScale() {
    auto& completion = *dynamic_cast<TAboutBox2*>(AboutBox2);
    QImage image;
    TModalCloser closer([&](QWidget*) {
      QTest::qWait(20);
      image = ClientOf(*completion.Panel1)->grab().toImage();
    });
    AboutBox2->ShowModal();
    QVERIFY(closer.Seen);
    const qreal scale = image.devicePixelRatio();
    const QRect label = ToQRect(completion.ProductName->BoundsRect());
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = qRound(label.top() * scale); y < qRound((label.bottom() + 1) * scale); ++y)
      for (int x = qRound(label.left() * scale); x < qRound((label.right() + 1) * scale); ++x)
        if (qGray(image.pixel(x, y)) < 64) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // "WELL DONE !" is nine pixels of capitals high and 69 wide at scale 1.
    QCOMPARE(bottom - top + 1, qRound(9 * scale));
    QCOMPARE(right - left + 1, qRound(69 * scale));
  }

  // The program's pictures, and pictures of every other kind, come out as Qt's own reader
  // makes them, in the format they are painted in: the same colours and pixels.
  void picturesAsQtReadsThem() {
    static const char* const twoCharacters[] = {"2 2 2 2", "aa c #FF0000", "bb c None", "aabb",
                                                "bbaa"};
    static const char* const namedColour[] = {"2 1 2 1", "a c red", "b c #00FF00", "ab"};
    static const char* const lowerCase[] = {"2 1 2 1", "a c #a6caf0", "b c none", "ab"};
    static const char* const moreKeys[] = {"2 1 2 1", "a c #000000 m black", "b s bg c #FFFFFF",
                                           "ab"};
    std::vector<std::pair<QString, TPicture>> cases{
        {"two characters a pixel", {twoCharacters}},
        {"a named colour", {namedColour}},
        {"lower case", {lowerCase}},
        {"more keys", {moreKeys}},
        {"three characters a pixel", {threeCharacters}},
        {"an undefined colour", {undefinedColour}},
        {"the About picture", dynamic_cast<TAboutBox*>(AboutBox)->ProgramIcon->Picture}};
    for (const TPicture& size : MAINICON) {
      cases.emplace_back("an icon", TPicture{size.Xpm});
      cases.emplace_back("an icon read as the program was built", size);
    }
    for (const auto& [what, picture] : cases)
      QVERIFY2(TQtLook("boxes_qttest").Image(picture) ==
                   QImage(picture.Xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied),
               qPrintable(what + " " + picture.Xpm[0]));
  }

  // The game's face is read only once a text in it is shown or measured: the main window shows
  // none and is painted without it, unless the labels were first measured to grow in another
  // language. Until then the face counts as one the windows have.
  void faceReadOnceATextIsInIt() {
    game.reset();
    QFontDatabase::removeAllApplicationFonts();
    game = std::make_unique<TGame>();
    QVERIFY(QTest::qWaitForWindowExposed(game->Window()));
    QTest::qWait(50);
    // In a language whose letters the face draws wrongly it is never read, nor shown.
    const bool own = !FaceMisdrawsLanguage();
    QCOMPARE(QFontDatabase::families().contains(FaceName), Translating() && own);
    QCOMPARE(game->backend.HasFace("ms sans serif"), own);
    QCOMPARE(QFontInfo(game->backend.Look().Font(AboutBox->Font)).family() == FaceName, own);
  }

  // The game's texts in the language the test is run in (LANGUAGE), English in the C locale.
  void initTestCase() { StartTranslations(TextDomain, QUINDLE_BUILD_LOCALEDIR); }

  void textsFit_data() {
    QTest::addColumn<bool>("face");
    QTest::newRow("the game's face") << true;
    QTest::newRow("without it") << false;
  }

  // Every text fits its label, the rules in full and no line cut off: with the game's own face,
  // and without it, in the face that stands in for it, which the player is told of. In English
  // the labels keep their design rectangles; in another language a label and its box may have
  // grown, the box's arrangement kept: each label on the panel, the panel on the box, the OK
  // button below it. The completion sentence fits whole with any count a game reaches.
  void textsFit() {
    QFETCH(bool, face);
    const char* language = std::getenv("LANGUAGE");
    QCOMPARE(Translating(), language && *language);
    if (!face) {
      game.reset();
      QFontDatabase::removeAllApplicationFonts();
      QTemporaryFile said;
      QVERIFY(said.open());
      std::fflush(stderr);
      const int standardError = dup(2);
      dup2(said.handle(), 2);
      game = std::make_unique<TGame>("/nonexistent/face.ttf");
      std::fflush(stderr);
      dup2(standardError, 2);
      close(standardError);
      said.seek(0);
      const QString line = QString::fromUtf8(said.readAll());
      QVERIFY2(FaceMisdrawsLanguage()
                   ? line.isEmpty()
                   : line.startsWith("boxes_qttest: the face \"MS Sans Serif\" is missing (package "
                                     "fonts-wine); its texts are shown in ") &&
                         line.endsWith(" pixels\n") && line.count('\n') == 1,
               qPrintable(line));
    }
    // A face set aside for the language is not missing: the player is told nothing of it.
    const bool own = face && !FaceMisdrawsLanguage();
    const QFont font = game->backend.Look().Font(AboutBox->Font);
    QCOMPARE(QFontInfo(font).family() == "MS Sans Serif", own);
    const QFontMetrics metrics(font);
    if (own) QCOMPARE(metrics.height(), 13);
    const auto fits = [&](const TLabel& label) {
      const QString text = QString::fromStdString(label.Caption());
      const QRect room(0, 0, label.Width(), label.Height());
      const QRect needed = metrics.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text);
      return needed.width() <= room.width() && needed.height() <= room.height()
                 ? QString()
                 : QString("%1.%2 needs %3 x %4 in %5 x %6 for: %7")
                       .arg(QString::fromStdString(label.ParentForm()->Name()),
                            QString::fromStdString(label.Name()))
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height())
                       .arg(text);
    };
    const auto inside = [](const TControl& c, int width, int height) {
      return c.Left() >= 0 && c.Top() >= 0 && c.Left() + c.Width() <= width &&
             c.Top() + c.Height() <= height;
    };
    for (TForm* box : {AboutBox, AboutBox1, AboutBox2}) {
      TPanel* panel = nullptr;
      TButton* ok = nullptr;
      for (int i = 0; i < box->ComponentCount(); ++i) {
        TComponent* c = box->Components(i);
        if (auto* p = dynamic_cast<TPanel*>(c)) panel = p;
        if (auto* b = dynamic_cast<TButton*>(c)) ok = b;
        auto* label = dynamic_cast<TLabel*>(c);
        if (!label || label->AutoSize) continue;
        QVERIFY2(fits(*label).isEmpty(), qPrintable(fits(*label)));
        QVERIFY2(inside(*label, label->Parent()->Width() - 2, label->Parent()->Height() - 2),
                 qPrintable(QString::fromStdString(box->Name() + "." + label->Name())));
      }
      QVERIFY(panel && ok);
      QVERIFY(inside(*panel, box->ClientWidth(), box->ClientHeight()));
      QVERIFY(inside(*ok, box->ClientWidth(), box->ClientHeight()));
      QVERIFY(ok->Top() >= panel->Top() + panel->Height());
    }
    // The remark to the player keeps the one line its design gives it, in every language.
    if (face) QCOMPARE(dynamic_cast<TAboutBox*>(AboutBox)->Comments->Height(), 17);
    auto& completion = *dynamic_cast<TAboutBox2*>(AboutBox2);
    if (!Translating()) {
      // The sentence of the completion box reads on into the count.
      TModalCloser closer;
      AboutBox2->ShowModal();
      QCOMPARE(completion.Label1->Left(),
               completion.Version->Left() + metrics.horizontalAdvance("puzzle in "));
      return;
    }
    for (int moves : {31, 32, 33, 35, 101, 1000, 99999}) {
      MoveCount = moves;
      TModalCloser closer;
      AboutBox2->ShowModal();
      QCOMPARE(completion.Version->Caption(), CompletionSentence(moves));
      QVERIFY(completion.Version->Caption().find(std::to_string(moves)) != std::string::npos);
      QVERIFY2(fits(*completion.Version).isEmpty(), qPrintable(fits(*completion.Version)));
      QVERIFY(!completion.Label1->Visible());
    }
  }

  // In a language read from the right the menu bar runs from the right, and each box is
  // mirrored within its client area: its panel and button, the picture, and every label at its
  // place and with its text against its right edge; the board stays as designed, the left pile
  // on the left. In any other language all of it is as designed.
  void readsAsItsLanguage() {
    const bool rtl = WrittenRightToLeft(CatalogueLanguage());
    const auto* bar = game->Window()->findChild<QMenuBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const QList<QAction*> menus = bar->actions();
    QCOMPARE(bar->actionGeometry(menus[0]).x() > bar->actionGeometry(menus[1]).x(), rtl);

    const QImage board = game->Client()->grab().toImage();
    const qreal s = board.devicePixelRatio();
    const auto pixel = [&](const QImage& image, int x, int y) {
      return image.pixelColor(qRound(x * s), qRound(y * s)).rgb();
    };
    const QPoint red = CentreOf(*Form1->A);
    QCOMPARE(pixel(board, red.x(), red.y()), QColor(Qt::red).rgb());
    QCOMPARE(pixel(board, Form1->ClientWidth() - red.x(), red.y()),
             game->Client()->palette().color(QPalette::Window).rgb());

    // Whether a design rectangle on a parent as wide as that is where a control stands.
    const auto placed = [rtl](const QRect& shown, const TControl& c, int parentWidth) {
      return shown == QRect(rtl ? parentWidth - c.Left() - c.Width() : c.Left(), c.Top(), c.Width(),
                            c.Height());
    };
    for (TForm* box : {AboutBox, AboutBox1, AboutBox2}) {
      TPanel* panel = nullptr;
      TButton* ok = nullptr;
      for (int i = 0; i < box->ComponentCount(); ++i) {
        if (auto* p = dynamic_cast<TPanel*>(box->Components(i))) panel = p;
        if (auto* b = dynamic_cast<TButton*>(box->Components(i))) ok = b;
      }
      QVERIFY(panel && ok);
      QImage inside;
      QRect panelShown, okShown;
      TModalCloser closer([&](QWidget* modal) {
        QTest::qWait(20);
        inside = ClientOf(*panel)->grab().toImage();
        panelShown = ClientOf(*panel)->geometry();
        okShown = modal->findChild<QPushButton*>()->geometry();
      });
      box->ShowModal();
      QVERIFY(closer.Seen);
      QVERIFY(placed(panelShown, *panel, box->ClientWidth()));
      QVERIFY(placed(okShown, *ok, box->ClientWidth()));
      const QRgb face = closer.Seen->palette().color(QPalette::Window).rgb();
      // The columns of a rectangle of the panel that hold a pixel of other than its face.
      const auto inked = [&](const QRect& r) {
        std::vector<int> columns;
        for (int x = r.left(); x <= r.right(); ++x)
          for (int y = r.top(); y <= r.bottom(); ++y)
            if (pixel(inside, x, y) != face) {
              columns.push_back(x);
              break;
            }
        return columns;
      };
      for (int i = 0; i < box->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TGraphicControl*>(box->Components(i));
        if (!c || !c->Visible() || c->Parent() != panel) continue;
        const QRect shown = ToQRect(c->ShownRect());
        const QString what = QString::fromStdString(box->Name() + "." + c->Name());
        QVERIFY2(placed(shown, *c, panel->Width()), qPrintable(what));
        const std::vector<int> columns = inked(shown);
        QVERIFY2(!columns.empty(), qPrintable(what));
        if (dynamic_cast<TLabel*>(c))
          QVERIFY2(rtl ? columns.back() >= shown.right() - 3 : columns.front() <= shown.left() + 3,
                   qPrintable(what));
      }
    }
  }
};

QTEST_MAIN(BoxesTest)
#include "boxes_qttest.moc"
