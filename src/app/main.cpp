#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/commandline.h"
#include "components/core/application.h"
#include "components/core/translate.h"
#include "components/qt/display.h"
#include "components/qt/qtbackend.h"
#include "resources/mainicon.h"
#include "resources/program.h"
#include "windows/forms.h"
#include "windows/texts.h"

int main(int argc, char* argv[]) {
  StartTranslations();
  if (const TCommandLine line = AnswerCommandLine(argc, argv); !line.Play) {
    std::fputs(line.Out.c_str(), stdout);
    std::fputs(line.Err.c_str(), stderr);
    return line.Status;
  }
  const TDisplayCheck displays = CheckDisplays();
  const std::string cannot = NoDisplayText(ProgramName(argc, argv), displays.Tried);
  if (!displays.Answers) {
    std::fprintf(stderr, "%s\n", cannot.c_str());
    return 1;
  }
  // Qt gets none of the command line but the program's name: its own options would mirror the
  // window, retitle it or move it. The platform is still chosen through Qt's environment
  // variables.
  int qtArgc = std::min(argc, 1);
  EndWithLineIfQtCannotStart(cannot);
  QApplication qt(qtArgc, argv);
  QtStarted();
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  // Qt, then the backend that shows the forms with it, then the application that owns them:
  // each is destroyed before what it stands on.
  TQtBackend backend;
  backend.AddFontFile(FaceFile, FaceName, FacePackage);
  TApplication application(backend);

  Application->Initialize();
  Application->Icon = MAINICON;
  CreateForms();
  return Application->Run();
}
