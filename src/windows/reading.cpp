// The board as a screen reader reads it: a list of three piles, each with its blocks from the
// bottom up, named in words from the pieces' link codes and places, with the chosen pile and
// the block picked up in keyboard play as their states; and what the game says as it is
// played, as notifications.
#include <functional>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/backend.h"
#include "windows/form1.h"
#include "windows/texts.h"

namespace {

std::vector<const TBlockWords*> BlocksOf(const TForm1& Form, int Pile) {
  std::vector<const TBlockWords*> blocks;
  for (const TShape* block : Form.Board().BlocksOn(Pile)) blocks.push_back(&WordsOf(*block));
  return blocks;
}

// A pile is an item of the board's list: a screen reader says it as it comes to it, the blocks
// from the bottom up with their widths and the one on top, and the block held if any.
class TPileItem : public TAccessible {
 public:
  TPileItem(const TForm1& AForm, int APile) : FForm(AForm), FPile(APile) {}

  TAccessibleRole AccessibleRole() const override { return roListItem; }

  std::string AccessibleName() const override {
    return PileName(FPile, BlocksOf(FForm, FPile),
                    FForm.PickedUp() ? &WordsOf(*FForm.PickedUp()) : nullptr);
  }

  // The keys act on the chosen pile, whether or not its marks are shown yet.
  TAccessibleStates AccessibleStates() const override {
    return asFocusable | (FForm.SelectedPile() == FPile ? asFocused : 0);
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
    const TShape* above = FForm.Board().Above(FBlock);
    const TBlockState state = FForm.PickedUp() == &FBlock        ? bsPickedUp
                              : FBlock.DragMode() == dmAutomatic ? bsMovable
                                                                 : bsStill;
    return BlockName(WordsOf(FBlock), FForm.Board().PileOf(FBlock),
                     above ? &WordsOf(*above) : nullptr, state);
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

// A sentence the game said to a screen reader, as a notification.
class TNoticeItem : public TAccessible {
 public:
  TAccessibleRole AccessibleRole() const override { return roNotification; }
  std::string AccessibleName() const override { return Sentence ? Sentence() : std::string(); }
  TRect AccessibleBounds() const override { return {}; }

  std::function<std::string()> Sentence;
};

}  // namespace

std::string TForm1::ClientAccessibleName() const { return BoardName(); }

// The chosen pile, then how to play by keys.
std::string TForm1::ClientAccessibleDescription() const {
  return SelectedPileText() + ". " + BoardDescription();
}

std::vector<TAccessible*> TForm1::AccessibleChildren() const {
  std::vector<TAccessible*> items;
  for (const auto& pile : FPileItems) items.push_back(pile.get());
  items.push_back(FNotices[FLastNotice].get());
  return items;
}

TAccessible& TForm1::PileAccessible(int Pile) const { return *FPileItems.at(Pile); }

TAccessible& TForm1::BlockAccessible(char Letter) const { return *FBlockItems.at(Letter - 'A'); }

// The first time the window gets the keyboard a screen reader comes to the board, which says
// the chosen pile and how to play; after that to the chosen pile.
TAccessible* TForm1::TakeAccessibleFocus() {
  if (FBoardMet) return &PileAccessible(FSelectedPile);
  FBoardMet = true;
  return this;
}

void TForm1::MakeAccessibleItems() {
  for (int pile = 0; pile < TBoard::Piles; ++pile)
    FPileItems.push_back(std::make_unique<TPileItem>(*this, pile));
  for (TShape* block : {A, B, C, D, E})
    FBlockItems.push_back(std::make_unique<TBlockItem>(*this, *block));
  // More than a screen reader lags behind when keys come as fast as a player presses them.
  constexpr int Notices = 8;
  for (int i = 0; i < Notices; ++i) FNotices.push_back(std::make_unique<TNoticeItem>());
}

void TForm1::Say(std::function<std::string()> Sentence) {
  FLastNotice = (FLastNotice + 1) % FNotices.size();
  static_cast<TNoticeItem&>(*FNotices[FLastNotice]).Sentence = std::move(Sentence);
  AccessibleChanged(*FNotices[FLastNotice], acShown);
}

std::string TForm1::SelectedPileText() const {
  return FPileItems.at(FSelectedPile)->AccessibleName();
}

// After a move or a new game every pile and block may read differently.
void TForm1::BoardChanged() {
  if (!App().Backend().ScreenReaderListens()) return;
  for (const auto& pile : FPileItems) AccessibleChanged(*pile, acChildren);
  for (const auto& pile : FPileItems) AccessibleChanged(*pile, acName);
  for (const auto& block : FBlockItems) AccessibleChanged(*block, acName);
}

TForm1::~TForm1() = default;
