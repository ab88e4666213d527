#include <cstdio>

#include "components/core/application.h"
#include "components/qt/qtbackend.h"
#include "model/form1.h"

int main() {
  TQtBackend backend;
  TApplication app(backend);
  app.Initialize();
  app.CreateForm<TForm1>(Form1);
  std::puts("Quindle: the main window is not built yet.");
  return 0;
}
