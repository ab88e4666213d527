#include "components/core/form.h"

#include <algorithm>

#include "components/core/application.h"
#include "components/core/stdctrls.h"

namespace {

// The first visible button marked Cancel, on the control or on a panel of it.
TButton* CancelButton(const TWinControl& Control) {
  for (TControl* child : Control.Controls()) {
    if (!child->Visible()) continue;
    if (auto* button = dynamic_cast<TButton*>(child); button && button->Cancel) return button;
    if (auto* window = dynamic_cast<TWinControl*>(child))
      if (TButton* button = CancelButton(*window)) return button;
  }
  return nullptr;
}

}  // namespace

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
  if (!Menu || (Application && Application->SwallowsKeys())) return false;
  return Menu->IsShortCut(Value);
}

bool TForm::KeyDown(TKey Key, TShiftState Shift) {
  if (Application && Application->SwallowsKeys()) return true;
  if (IsShortCut(ShortCutOfKey(Key, Shift))) return true;
  if (KeyPreview && OnKeyDown) {
    OnKeyDown(this, Key, Shift);
    if (Key == 0) return true;
  }
  if (Key == vkEscape && (Shift & ~ssKeypad) == 0)
    if (TButton* button = CancelButton(*this)) {
      button->Click();
      return true;
    }
  return false;
}

std::optional<TPoint> TForm::PlaceToShow(TSize Screen, TSize Outer) {
  if (FPlaced) return std::nullopt;
  FPlaced = true;
  if (Position == poDesigned) return TPoint{Left(), Top()};
  return TPoint{std::max(0, (Screen.cx - Outer.cx) / 2), std::max(0, (Screen.cy - Outer.cy) / 2)};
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
