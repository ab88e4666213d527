// The game as the program runs it, from start-up to Ctrl+X, played by a script so that valgrind
// can watch it: a few moves by mouse, a new game, each box opened and closed, a menu opened and
// closed, the puzzle completed, then Ctrl+X. Exits with the run's status, or 2 if the game did
// not do what the script expected of it.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "components/core/application.h"
#include "components/qt/handle.h"
#include "components/qt/qtbackend.h"
#include "resources/mainicon.h"
#include "resources/program.h"
#include "support/qt_play.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"
#include "windows/forms.h"

namespace {

TQtBackend* Backend = nullptr;
bool Failed = false;

void Expect(bool holds, const char* what) {
  if (holds || Failed) return;
  Failed = true;
  std::fprintf(stderr, "scripted_game: %s\n", what);
  QCoreApplication::exit(2);
}

QWidget* Client() { return ClientOf(*Form1); }
QWidget* Window() { return Backend->WindowOf(*Form1); }

void Drag(char from, char to) { MoveByMouse(Client(), from, to); }

// Closes the next box as soon as it is open, the way given.
void WhenABoxOpens(std::function<void(QWidget*)> close) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, close] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      close(box);
    }
  });
  timer->start();
}

// Keys go to the windows, as the platform hands them over, not to the widgets in them.
void Play() {
  Drag('L', 'R');
  Drag('L', 'M');
  Drag('R', 'M');
  Expect(MoveCount == 3, "three moves by mouse are not counted");
  QTest::keyClick(Window()->windowHandle(), Qt::Key_N, Qt::ControlModifier);
  Expect(MoveCount == 0, "Ctrl+N starts no new game");

  WhenABoxOpens([](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); });
  QTest::keyClick(Window()->windowHandle(), Qt::Key_R, Qt::ControlModifier);
  Expect(!Backend->WindowOf(*AboutBox1)->isVisible(), "the rules box is still open");

  WhenABoxOpens(
      [](QWidget* box) { QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); });
  QTest::keyClick(Window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  Expect(!Backend->WindowOf(*AboutBox)->isVisible(), "the About box is still open");

  auto* bar = Window()->findChild<QMenuBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
  QWidget* menu = QApplication::activePopupWidget();
  Expect(menu, "the File menu did not open");
  if (menu) QTest::keyClick(menu, Qt::Key_Escape);

  WhenABoxOpens([](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Space); });
  for (auto [from, to] : ShortestMoves(5, 'L', 'R', 'M')) Drag(from, to);
  Expect(MoveCount == 31, "the puzzle took other than 31 moves");
  Expect(!Backend->WindowOf(*AboutBox2)->isVisible(), "the completion box is still open");

  QTest::keyClick(Window()->windowHandle(), Qt::Key_X, Qt::ControlModifier);
  Expect(!Window()->isVisible(), "Ctrl+X left the window open");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  TQtBackend backend(argv[0]);
  backend.AddFontFile(FaceFile, FaceName);
  TApplication application(backend);
  Backend = &backend;

  Application->Initialize();
  Application->Icon = MAINICON;
  CreateForms();
  backend.FitTexts(application, StandInFaces);
  QTimer::singleShot(0, Play);
  const int status = Application->Run();
  return Failed ? 2 : status;
}
