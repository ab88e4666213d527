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
  if (const std::string tried = UnreachableDisplays(); !tried.empty()) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const char* name = argc > 0 ? (slash ? slash + 1 : argv[0]) : "quindle";
    std::fprintf(stderr, "%s: cannot open display: tried %s\n", name, tried.c_str());
    return 1;
  }
  // The game takes no options, and Qt gets none of the command line but the program's name:
  // its own options would mirror the window, retitle it or move it. The platform is still
  // chosen through Qt's environment variables.
  int qtArgc = std::min(argc, 1);
  QApplication qt(qtArgc, argv);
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
