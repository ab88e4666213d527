#include "windows/forms.h"

#include "components/core/application.h"
#include "model/form1.h"
#include "windows/aboutboxes.h"

void CreateForms() {
  Application->CreateForm<TForm1>(Form1);
  Application->CreateForm<TAboutBox>(AboutBox);
  Application->CreateForm<TAboutBox1>(AboutBox1);
  Application->CreateForm<TAboutBox2>(AboutBox2);
}
