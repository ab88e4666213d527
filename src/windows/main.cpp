#include <QApplication>

#include "components/core/application.h"
#include "components/qt/qtbackend.h"
#include "model/form1.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  TQtBackend backend;
  TApplication application(backend);

  Application->Initialize();
  Application->CreateForm<TForm1>(Form1);
  Application->CreateForm<TForm>(AboutBox);
  Application->CreateForm<TForm>(AboutBox1);
  Application->CreateForm<TForm>(AboutBox2);
  return Application->Run();
}
