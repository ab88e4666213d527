#include "components/core/form.h"

#include "components/core/application.h"

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {}

void TForm::SetCaption(std::string Value) {
  if (FCaption == Value) return;
  FCaption = std::move(Value);
  if (Application) Application->Backend().CaptionChanged(*this);
}

void TForm::SetClientSize(int AWidth, int AHeight) {
  FClientWidth = AWidth;
  FClientHeight = AHeight;
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

int TForm::ShowModal() {
  FModalResult = mrNone;
  return Application ? Application->Backend().ShowModal(*this) : mrNone;
}

void TForm::Close() {
  if (Application) Application->Backend().CloseForm(*this);
}
