#include "components/core/form.h"

#include <algorithm>

#include "components/core/application.h"
#include "components/core/stdctrls.h"

namespace {

// The first visible button on the control or on a panel of it: any, or one marked Cancel.
TButton* FindButton(const TWinControl& Control, bool CancelOnly) {
  for (TControl* child : Control.Controls()) {
    if (!child->Visible()) continue;
    if (auto* button = dynamic_cast<TButton*>(child); button && (!CancelOnly || button->Cancel))
      return button;
    if (auto* window = dynamic_cast<TWinControl*>(child))
      if (TButton* button = FindButton(*window, CancelOnly)) return button;
  }
  return nullptr;
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {}

TForm::~TForm() { App().Backend().FormDestroyed(*this); }

void TForm::SetCaption(std::string Value) {
  if (FCaption == Value) return;
  FCaption = std::move(Value);
  // The title goes out at once; the moves made before it are repainted first, so that the
  // window's pixels and its title reach the display together.
  TRepaintBatch::RepaintHeld(App());
  App().Backend().CaptionChanged(*this);
  // A screen reader reads the caption as the window's name.
  AccessibleChanged(*this, acName);
}

void TForm::SetClientSize(int AWidth, int AHeight) {
  FClientWidth = AWidth;
  FClientHeight = AHeight;
}

bool TForm::IsShortCut(TShortCut Value) {
  if (!Menu || App().SwallowsKeys()) return false;
  return Menu->IsShortCut(Value);
}

void TForm::ShowMenu() {
  if (Menu && !Menu->Items().Items().empty() && !App().SwallowsKeys())
    App().Backend().ShowMenu(*this);
}

bool TForm::KeyDown(const TKeyPress& Press) {
  const TKeyMeaning meaning = MeaningOf(Press);
  return KeyDown(meaning.Key, meaning.Shift);
}

bool TForm::KeyDown(TKey Key, TShiftState Shift) {
  if (App().SwallowsKeys()) return true;
  // A key the backend has no name for is none of the form's: zero only says that a handler
  // has used a key up.
  if (Key == 0) return false;
  if (IsShortCut(ShortCutOfKey(Key, Shift))) return true;
  if (KeyPreview && OnKeyDown) {
    const TRepaintBatch batch(App());
    OnKeyDown(this, Key, Shift);
    if (Key == 0) return true;
  }
  // A held key presses a button once: its repeats press none, the box it opened stays open.
  if ((Shift & ssRepeat) && (Key == vkReturn || Key == vkSpace || Key == vkEscape) &&
      FindButton(*this, false))
    return true;
  // Enter presses a button only on its own: with Shift, Ctrl or Alt held it does nothing.
  if (Key == vkReturn && (Shift & (ssShift | ssCtrl | ssAlt)) != 0 && FindButton(*this, false))
    return true;
  if (Key == vkEscape && (Shift & ~ssKeypad) == 0)
    if (TButton* button = FindButton(*this, true)) {
      button->Click();
      return true;
    }
  return false;
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TForm::Deactivate() {
  App().DragManager().CancelDrag();
  if (OnDeactivate) OnDeactivate(this);
}

void TForm::MouseDown(TMouseButton Button, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, X, Y);
  App().DragManager().MouseDown(*this, Button, X, Y);
}

void TForm::MouseMove(int X, int Y, bool Inside) { App().DragManager().MouseMove(X, Y, Inside); }

void TForm::MouseUp(TMouseButton Button, int X, int Y, bool Inside) {
  App().DragManager().MouseUp(Button, X, Y, Inside);
}

void TForm::PaintClient(TCanvas& Canvas) {
  PaintControls(Canvas);
  if (OnPaint) OnPaint(this, Canvas);
}

TAccessibleRole TForm::AccessibleRole() const {
  return BorderStyle == bsDialog ? roDialog : roWindow;
}

namespace {

void AddTexts(const TAccessible& Item, std::string& Texts) {
  for (const TAccessible* child : Item.AccessibleChildren()) {
    if (child->AccessibleRole() == roStaticText) {
      std::string text = child->AccessibleName();
      std::ranges::replace(text, '\n', ' ');
      const auto first = text.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      text = text.substr(first, text.find_last_not_of(' ') - first + 1);
      Texts += (Texts.empty() ? "" : " ") + text;
    }
    AddTexts(*child, Texts);
  }
}

}  // namespace

std::string TForm::AccessibleDescription() const {
  std::string texts;
  if (AccessibleRole() == roDialog) AddTexts(*this, texts);
  return texts;
}

void TForm::AccessibleChanged(TAccessible& Item, TAccessibleChange Change) {
  App().Backend().AccessibleChanged(*this, Item, Change);
}

void TForm::SetModalResult(int Value) {
  FModalResult = Value;
  if (FModal && Value != mrNone) {
    FModal = false;
    App().Backend().EndModal(*this);
  }
}

int TForm::ShowModal() {
  FModalResult = mrNone;
  // The box takes the input from the main window.
  App().DragManager().CancelDrag();
  if (TForm* main = App().MainForm(); main && main != this) main->Deactivate();
  const TRepaintBatch::TBreak shown(App());
  FModal = true;
  FUnder = App().FModalForm;
  App().FModalForm = this;
  App().Backend().ShowModal(*this);
  App().FModalForm = FUnder;
  FModal = false;
  return FModalResult;
}

void TForm::Close() {
  if (this == App().MainForm())
    App().Terminate();
  else if (FModal)
    SetModalResult(mrCancel);
}
