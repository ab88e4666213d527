/*
 * Fills the form pointers that handlers use later, such as AboutBox2 when a move completes the
 * puzzle.
 */
#include "windows/forms.h"

#include "components/core/application.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

void CreateForms() {
  Application->CreateForm<TForm1>(Form1);
  Application->CreateForm<TAboutBox>(AboutBox);
  Application->CreateForm<TAboutBox1>(AboutBox1);
  Application->CreateForm<TAboutBox2>(AboutBox2);
}
