/*
 * A shortcut packs the key code into its low 13 bits and the modifiers into the top three, so one
 * integer comparison matches both. A menu searches its item tree for the value, and the item found
 * is clicked, which runs its handler only when its form takes input.
 */
#include "components/core/menu.h"

#include <algorithm>

#include "components/core/application.h"
#include "components/core/form.h"

std::string ShortCutToText(TShortCut Value) {
  const unsigned key = Value & 0x1FFF;
  if (key == 0) return {};
  std::string text;
  if (Value & scShift) text += "Shift+";
  if (Value & scCtrl) text += "Ctrl+";
  if (Value & scAlt) text += "Alt+";
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    text += static_cast<char>(key);
  else {
    // Other keys show their code: vkF1 gives "#112".
    text += '#';
    text += std::to_string(key);
  }
  return text;
}

TShortCut ShortCutOfKey(TKey Key, TShiftState Shift) {
  if (Key == 0 || (Shift & ssMeta)) return scNone;
  return ShortCut(Key, Shift & (ssShift | ssCtrl | ssAlt));
}

void TMenuItem::Add(TMenuItem* Item) { FItems.push_back(Item); }

void TMenuItem::Click() {
  // The form is reached through the owners, and an item with no form above it skips the input
  // check.
  const TComponent* owner = Owner();
  while (owner && !dynamic_cast<const TForm*>(owner)) owner = owner->Owner();
  TApplication& app = ApplicationOf(*this);
  if (owner && !app.TakesInput(*static_cast<const TForm*>(owner))) return;
  const TRepaintBatch batch(app);
  if (OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Value) const {
  // Items without a shortcut hold scNone, so a search for it would match them.
  if (Value == scNone) return nullptr;
  for (TMenuItem* item : FItems) {
    if (item->ShortCut == Value || std::ranges::count(item->SecondaryShortCuts, Value) > 0)
      return item;
    if (TMenuItem* found = item->FindShortCut(Value)) return found;
  }
  return nullptr;
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

bool TMainMenu::IsShortCut(TShortCut Value) {
  TMenuItem* item = FItems->FindShortCut(Value);
  if (!item) return false;
  item->Click();
  return true;
}
