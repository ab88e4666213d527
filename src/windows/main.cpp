#include <QApplication>

#include "components/core/application.h"
#include "components/qt/qtbackend.h"
#include "windows/aboutboxes.h"
#include "windows/forms.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  TQtBackend backend;
  TApplication application(backend);

  Application->Initialize();
  Application->Icon = MAINICON;
  CreateForms();
  return Application->Run();
}
