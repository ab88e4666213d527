#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "components/core/application.h"
#include "components/core/translate.h"
#include "components/qt/display.h"
#include "components/qt/qtbackend.h"
#include "resources/mainicon.h"
#include "resources/program.h"
#include "windows/forms.h"

int main(int argc, char* argv[]) {
  StartTranslations();
  const TDisplayCheck displays = CheckDisplays();
  const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
  const char* name = argc > 0 ? (slash ? slash + 1 : argv[0]) : "quindle";
  const std::string cannot = std::string(name) + ": cannot open display: tried " + displays.Tried;
  if (!displays.Answers) {
    std::fprintf(stderr, "%s\n", cannot.c_str());
    return 1;
  }
  // The game takes no options, and Qt gets none of the command line but the program's name:
  // its own options would mirror the window, retitle it or move it. The platform is still
  // chosen through Qt's environment variables.
  int qtArgc = std::min(argc, 1);
  EndWithLineIfQtCannotStart(cannot);
  QApplication qt(qtArgc, argv);
  QtStarted();
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  // Qt, then the backend that shows the forms with it, then the application that owns them:
  // each is destroyed before what it stands on.
  TQtBackend backend;
  backend.AddFontFile(FaceFile, FacePackage);
  TApplication application(backend);

  Application->Initialize();
  Application->Icon = MAINICON;
  CreateForms();
  return Application->Run();
}
