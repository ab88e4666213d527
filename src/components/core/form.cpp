#include "components/core/form.h"

#include "components/core/application.h"

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {}

TForm::~TForm() {
  if (Application) Application->Backend().FormDestroyed(*this);
}

void TForm::SetCaption(std::string Value) {
  if (FCaption == Value) return;
  FCaption = std::move(Value);
  if (Application) Application->Backend().CaptionChanged(*this);
}

void TForm::SetClientSize(int AWidth, int AHeight) {
  FClientWidth = AWidth;
  FClientHeight = AHeight;
}

bool TForm::IsShortCut(TShortCut Value) {
  if (!Menu || (Application && Application->DragManager().Dragging())) return false;
  return Menu->IsShortCut(Value);
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

int TForm::ShowModal() {
  FModalResult = mrNone;
  if (Application) Application->DragManager().CancelDrag();
  const TRepaintBatch::TBreak shown;
  return Application ? Application->Backend().ShowModal(*this) : mrNone;
}

void TForm::Close() {
  if (Application) Application->Backend().CloseForm(*this);
}
