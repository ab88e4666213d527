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

namespace {

// Along one side of the screen: the least move that puts [Place, Place + Size) within
// [Low, High), or Low where it is longer.
int Within(int Place, int Size, int Low, int High) {
  return Size >= High - Low ? Low : std::clamp(Place, Low, High - Size);
}

// The same, then onto the screen [ScreenLow, ScreenHigh) where it fits there: a work area too
// small for the window does not put it off the screen.
int Within(int Place, int Size, int Low, int High, int ScreenLow, int ScreenHigh) {
  const int in = Within(Place, Size, Low, High);
  return Size >= ScreenHigh - ScreenLow ? in : std::clamp(in, ScreenLow, ScreenHigh - Size);
}

TPoint OntoWorkArea(const TScreenArea& Screen, TPoint Place, TSize Outer) {
  const TRect& work = Screen.WorkArea;
  const TRect& s = Screen.Bounds;
  return {Within(Place.X, Outer.cx, work.Left, work.Right, s.Left, s.Right),
          Within(Place.Y, Outer.cy, work.Top, work.Bottom, s.Top, s.Bottom)};
}

int Across(std::int64_t Extent, int Screen) {
  return static_cast<int>(std::clamp<std::int64_t>(Extent, 0, std::max(Screen - 1, 0)));
}

}  // namespace

TMargins FrameWithin(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom,
                     TSize Screen) {
  return {Across(Left, Screen.cx), Across(Top, Screen.cy), Across(Right, Screen.cx),
          Across(Bottom, Screen.cy)};
}

TRect WorkAreaWithin(std::int64_t X, std::int64_t Y, std::int64_t Width, std::int64_t Height,
                     const TRect& Screen) {
  const std::int64_t left = std::max<std::int64_t>(X, Screen.Left);
  const std::int64_t top = std::max<std::int64_t>(Y, Screen.Top);
  const std::int64_t right =
      std::min<std::int64_t>(X + std::max<std::int64_t>(Width, 0), Screen.Right);
  const std::int64_t bottom =
      std::min<std::int64_t>(Y + std::max<std::int64_t>(Height, 0), Screen.Bottom);
  if (right <= left || bottom <= top) return Screen;
  // Within the screen, so within an int.
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
}

TPoint TForm::FirstPlace(const TScreenArea& Screen, TSize Outer) const {
  const TRect& s = Screen.Bounds;
  const TPoint wanted =
      Position == poDesigned
          ? TPoint{s.Left + static_cast<int>(Left() * Screen.Scale),
                   s.Top + static_cast<int>(Top() * Screen.Scale)}
          : TPoint{s.Left + (s.Width() - Outer.cx) / 2, s.Top + (s.Height() - Outer.cy) / 2};
  return OntoWorkArea(Screen, wanted, Outer);
}

TMargins TForm::FrameToPlaceWith() const {
  return App().Backend().FrameOf(*this).value_or(TMargins{});
}

std::optional<TPoint> TForm::PlaceToShow(const TScreenArea& Screen, TSize Outer,
                                         std::optional<TPoint> LeftAt) {
  if (!FPlaced) {
    FPlaced = true;
    return FirstPlace(Screen, Outer);
  }
  if (!LeftAt) return std::nullopt;
  return OntoWorkArea(Screen, *LeftAt, Outer);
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
