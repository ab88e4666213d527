#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/core/control.h"
#include "components/core/keys.h"

// A shortcut is a virtual-key code (capital letters are their ASCII codes) with the modifiers
// that must be held with it, and no others.
using TShortCut = std::uint16_t;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

constexpr TShortCut ShortCut(std::uint16_t Key, TShiftState Shift) {
  return static_cast<TShortCut>((Key & 0x1FFF) | (Shift & ssShift ? scShift : 0) |
                                (Shift & ssCtrl ? scCtrl : 0) | (Shift & ssAlt ? scAlt : 0));
}
// The shortcut a key press makes: the key with exactly the Shift, Ctrl and Alt keys held. A
// press with the Meta key held makes none, those keys being the desktop's own; a key of the
// keypad makes the same as its twin on the main keyboard. No key makes scNone.
TShortCut ShortCutOfKey(TKey Key, TShiftState Shift);
// "Ctrl+N" and the like, as a menu shows it beside its item.
std::string ShortCutToText(TShortCut Value);

class TMenuItem : public TComponent {
 public:
  using TComponent::TComponent;

  // An ampersand marks the access letter; a caption of "-" makes the item a separator line.
  std::string Caption;
  TShortCut ShortCut = scNone;
  // More shortcuts that call the item, which its menu does not show.
  std::vector<TShortCut> SecondaryShortCuts;
  TNotifyEvent OnClick;

  bool IsLine() const { return Caption == "-"; }
  void Add(TMenuItem* Item);
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  // Runs OnClick, when the item's form takes input (TApplication::TakesInput).
  void Click();

  // The item of this submenu, at any depth, that the shortcut calls, or null.
  TMenuItem* FindShortCut(TShortCut Value) const;

 private:
  std::vector<TMenuItem*> FItems;
};

// The menu bar of a form: its top-level items are the entries of the bar.
class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* AOwner);

  TMenuItem& Items() { return *FItems; }
  const TMenuItem& Items() const { return *FItems; }
  // Clicks the item the shortcut belongs to; false if there is none.
  bool IsShortCut(TShortCut Value);

 private:
  TMenuItem* FItems;
};
