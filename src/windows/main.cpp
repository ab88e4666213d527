/*
 * Starts Qt, builds the forms and returns the result of the run as the exit code.
 */
#include <QApplication>
#include <QGuiApplication>

#include "components/core/application.h"
#include "components/qt/qtbackend.h"
#include "resources/mainicon.h"
#include "resources/program.h"
#include "windows/forms.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  TQtBackend::AddFontFile(FaceFile);
  TQtBackend backend;
  // Declared after Qt and the backend it is given, so it is destroyed before them.
  TApplication application(backend);

  Application->Initialize();
  Application->Icon = MAINICON;
  CreateForms();
  return Application->Run();
}
