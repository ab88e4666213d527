#include <QApplication>
#include <QGuiApplication>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "app/commandline.h"
#include "app/display.h"
#include "components/core/application.h"
#include "components/core/translate.h"
#include "components/qt/qtbackend.h"
#include "components/qt/qttranslation.h"
#include "resources/mainicon.h"
#include "resources/program.h"
#include "windows/forms.h"

int main(int argc, char* argv[]) {
#ifdef __GLIBC__
  // Qt's X reader thread allocates the buffer of every event (about 140 bytes for a motion of
  // the pointer) and the main thread frees it. Kept in glibc's fast bins, up to the most they may
  // hold, a freed buffer goes back whole for the next event; otherwise it may be merged with its
  // neighbours and the next one split off a larger chunk, at every motion.
  mallopt(M_MXFAST, 80 * sizeof(std::size_t) / 4);
#endif
  StartTranslations(TextDomain, OwnCatalogueDirectory(QUINDLE_LOCALEDIR));
  if (const TCommandLine line = AnswerCommandLine(argc, argv); !line.Play) {
    std::fputs(line.Out.c_str(), stdout);
    std::fputs(line.Err.c_str(), stderr);
    return line.Status;
  }
  const std::string exeName = ExeName(argc, argv);
  const TDisplayCheck displays = CheckDisplays();
  const std::string cannot = NoDisplayText(ProgramName(exeName), displays.Tried);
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
  TranslateQt(qt);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  // Qt, then the backend that shows the forms with it, then the application that owns them:
  // each is destroyed before what it stands on.
  TQtBackend backend(exeName);
  backend.AddFontFile(FaceFile, FaceName, FacePackage);
  TApplication application(backend);

  Application->Initialize();
  Application->Icon = MAINICON;
  CreateForms();
  backend.FitTexts(application, StandInFaces);
  return Application->Run();
}
