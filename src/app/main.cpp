#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <string>

#include "app/commandline.h"
#include "app/startup.h"
#include "app/terminal.h"
#include "components/core/application.h"
#include "components/core/translate.h"
#include "components/qt/qtaccessible.h"
#include "components/qt/qtbackend.h"
#include "components/qt/qttranslation.h"
#include "resources/mainicon.h"
#include "resources/program.h"
#include "windows/forms.h"

int main(int argc, char* argv[]) {
  OpenClosedStandardStreams();
  const std::string exeName = ExeName(argc, argv);
  if (const std::string refused =
          StartTranslations(TextDomain, OwnCatalogueDirectory(QUINDLE_LOCALEDIR));
      !refused.empty())
    Print(stderr, ProgramName(exeName) + ": " + refused + "\n");
  if (const TCommandLine line = AnswerCommandLine(argc, argv); !line.Play)
    return PrintAnswer(line, ProgramName(exeName));
  if (!ReadyForQt(ProgramName(exeName))) return 1;
  // Qt gets none of the command line but the program's name: its own options would mirror the
  // window, retitle it or move it. The platform is still chosen through Qt's environment
  // variables.
  int qtArgc = std::min(argc, 1);
  JoinAccessibilityBus();
  QApplication qt(qtArgc, argv);
  QtStarted();
  TranslateQt(qt);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  // Qt, then the backend that shows the forms with it, then the application that owns them:
  // each is destroyed before what it stands on.
  TQtBackend backend(exeName);
  backend.AddFontFile(FaceFile, FaceName, FacePackage, FaceMisdraws);
  TApplication application(backend);

  Application->Icon = MAINICON;
  CreateForms();
  backend.FitTexts(application, StandInFaces);
  return Application->Run();
}
