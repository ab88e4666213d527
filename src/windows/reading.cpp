// The board as a screen reader reads it: three piles, each a list of its blocks from the
// bottom up, named in words from the pieces' link codes and places, with the chosen pile and
// the block picked up in keyboard play as their states.
#include <string>
#include <vector>

#include "windows/form1.h"

namespace {

const char* const PileNames[] = {"left", "middle", "right"};

std::string Capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

class TPileItem : public TAccessible {
 public:
  TPileItem(const TForm1& AForm, int APile) : FForm(AForm), FPile(APile) {}

  TAccessibleRole AccessibleRole() const override { return roList; }

  // "Left pile: purple, blue, green, yellow, red", from the bottom up.
  std::string AccessibleName() const override {
    std::string blocks;
    for (const TShape* block : FForm.Board().BlocksOn(FPile))
      blocks += (blocks.empty() ? "" : ", ") + std::string(DesignOf(FForm, *block).ColourWord);
    return Capitalised(PileNames[FPile]) + " pile: " + (blocks.empty() ? "empty" : blocks);
  }

  TAccessibleStates AccessibleStates() const override {
    TAccessibleStates states = asFocusable;
    if (FForm.MarksShown() && FForm.SelectedPile() == FPile) states |= asFocused;
    return states;
  }

  // The pile's column: its base and the room above it up to the highest block it can hold.
  TRect AccessibleBounds() const override { return FForm.Board().PileBounds(FPile); }

  std::vector<TAccessible*> AccessibleChildren() const override {
    std::vector<TAccessible*> items;
    for (const TShape* block : FForm.Board().BlocksOn(FPile))
      items.push_back(&FForm.BlockAccessible(block->Name()[0]));
    return items;
  }

 private:
  const TForm1& FForm;
  int FPile;
};

class TBlockItem : public TAccessible {
 public:
  TBlockItem(const TForm1& AForm, const TShape& ABlock) : FForm(AForm), FBlock(ABlock) {}

  TAccessibleRole AccessibleRole() const override { return roListItem; }

  // "Red block, narrowest, top of left pile, can be picked up".
  std::string AccessibleName() const override {
    const TPieceDesign& design = DesignOf(FForm, FBlock);
    std::string name = Capitalised(design.ColourWord) + " block, " + design.SizeWord + ", ";
    const std::string pile = std::string(PileNames[FForm.Board().PileOf(FBlock)]) + " pile";
    if (const TShape* above = FForm.Board().Above(FBlock))
      name += "on " + pile + " under " + DesignOf(FForm, *above).ColourWord;
    else
      name += "top of " + pile;
    if (FForm.PickedUp() == &FBlock)
      name += ", picked up";
    else if (FBlock.DragMode() == dmAutomatic)
      name += ", can be picked up";
    return name;
  }

  TAccessibleStates AccessibleStates() const override {
    return FForm.PickedUp() == &FBlock ? asChecked : 0;
  }

  TRect AccessibleBounds() const override { return FBlock.BoundsRect(); }

  TAccessible* AccessibleParent() const override {
    return &FForm.PileAccessible(FForm.Board().PileOf(FBlock));
  }

 private:
  const TForm1& FForm;
  const TShape& FBlock;
};

}  // namespace

std::vector<TAccessible*> TForm1::AccessibleChildren() const {
  std::vector<TAccessible*> piles;
  for (const auto& pile : FPileItems) piles.push_back(pile.get());
  return piles;
}

TAccessible& TForm1::PileAccessible(int Pile) const { return *FPileItems.at(Pile); }

TAccessible& TForm1::BlockAccessible(char Letter) const { return *FBlockItems.at(Letter - 'A'); }

void TForm1::MakeAccessibleItems() {
  for (int pile = 0; pile < TBoard::Piles; ++pile)
    FPileItems.push_back(std::make_unique<TPileItem>(*this, pile));
  for (TShape* block : {A, B, C, D, E})
    FBlockItems.push_back(std::make_unique<TBlockItem>(*this, *block));
}

// After a move or a new game every pile and block may read differently.
void TForm1::BoardChanged() {
  for (const auto& pile : FPileItems) AccessibleChanged(*pile, acChildren);
  for (const auto& pile : FPileItems) AccessibleChanged(*pile, acName);
  for (const auto& block : FBlockItems) AccessibleChanged(*block, acName);
}

TForm1::~TForm1() = default;
