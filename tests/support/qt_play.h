#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "components/core/application.h"
#include "components/qt/handle.h"
#include "components/qt/qtbackend.h"
#include "resources/program.h"
#include "support/play.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"
#include "windows/forms.h"

// The whole game on the Qt backend, its main window shown, as the program starts it: with the
// game's face, or with a file of it that is not there.
class TGame {
 public:
  explicit TGame(const std::string& faceFile = FaceFile) {
    backend.AddFontFile(faceFile, FaceName, FacePackage, FaceMisdraws);
    MoveCount = 0;
    CreateForms();
    backend.FitTexts(app, StandInFaces);
    backend.Show(*Form1);
  }

  // A failed test may leave the button held, and QtTest would remember it for the next one.
  ~TGame() {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
      QTest::mouseRelease(Client(), Qt::LeftButton, {}, QPoint(-50, -50));
  }

  QWidget* Window() { return backend.WindowOf(*Form1); }
  QWidget* Client() { return ClientOf(*Form1); }

  TQtBackend backend{QCoreApplication::arguments().constFirst().toStdString()};
  TApplication app{backend};
};

// One of the three boxes by its name. A name no box has ends the run: it is the test's fault.
inline TForm* BoxNamed(const QString& name) {
  for (TForm* box : {AboutBox, AboutBox1, AboutBox2})
    if (box && box->Name() == name.toStdString()) return box;
  qFatal("No box is named %s", qPrintable(name));
}

// The top piece of the pile on a base of the main window.
inline TShape& TopOf(char Base) { return TopOf(*Form1, Base); }

// The centre of a piece in its window's client pixels.
inline QPoint CentreOf(const TControl& c) {
  return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2};
}

// Drags with the left button from one client pixel to another, through a few pixels between.
inline void DragByMouse(QWidget* client, QPoint from, QPoint to) {
  QTest::mousePress(client, Qt::LeftButton, {}, from);
  QTest::mouseMove(client, (from + to) / 2);
  QTest::mouseMove(client, to);
  QTest::mouseRelease(client, Qt::LeftButton, {}, to);
}

// A move by mouse: the top block of one pile dragged by its centre onto the centre of the top
// piece of another.
inline void MoveByMouse(QWidget* client, char From, char To) {
  DragByMouse(client, CentreOf(TopOf(From)), CentreOf(TopOf(To)));
}

// Closes the next modal window as soon as it is open, after letting a check look at it.
// Remembers which window it was.
class TModalCloser {
 public:
  explicit TModalCloser(std::function<void(QWidget*)> check = {}) : FCheck(std::move(check)) {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      FTimer.stop();
      Seen = modal;
      if (FCheck) FCheck(modal);
      modal->close();
    });
    FTimer.start();
  }

  QWidget* Seen = nullptr;

 private:
  std::function<void(QWidget*)> FCheck;
  QTimer FTimer;
};
