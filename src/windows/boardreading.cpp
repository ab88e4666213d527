#include "windows/boardreading.h"

#include <cassert>
#include <functional>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/backend.h"
#include "components/core/form.h"
#include "model/board.h"

// A pile is an item of the board's list: a screen reader says it as it comes to it, the blocks
// from the bottom up with their widths and the one on top, and the block held if any.
class TBoardReading::TPileItem : public TAccessible {
 public:
  TPileItem(const TBoardReading& AReading, int APile) : FReading(AReading), FPile(APile) {}

  TAccessibleRole AccessibleRole() const override { return roListItem; }

  std::string AccessibleName() const override {
    std::vector<const TBlockWords*> blocks;
    for (const TShape* block : FReading.Board().BlocksOn(FPile))
      blocks.push_back(&FReading.WordsOf(*block));
    const TShape* held = FReading.Keys().PickedUp();
    return PileName(FPile, blocks, held ? &FReading.WordsOf(*held) : nullptr);
  }

  // The keys act on the chosen pile, whether or not its marks are shown yet.
  TAccessibleStates AccessibleStates() const override {
    return asFocusable | (FReading.Keys().SelectedPile() == FPile ? asFocused : 0);
  }

  // The pile's column: its base and the room above it up to the highest block it can hold.
  TRect AccessibleBounds() const override { return FReading.Board().PileBounds(FPile); }

  std::vector<TAccessible*> AccessibleChildren() const override {
    std::vector<TAccessible*> items;
    for (const TShape* block : FReading.Board().BlocksOn(FPile))
      items.push_back(&FReading.BlockItem(*block));
    return items;
  }

 private:
  const TBoardReading& FReading;
  int FPile;
};

class TBoardReading::TBlockItem : public TAccessible {
 public:
  TBlockItem(const TBoardReading& AReading, const TBlock& ABlock)
      : Block(ABlock), FReading(AReading) {}

  const TBlock Block;

  TAccessibleRole AccessibleRole() const override { return roListItem; }

  // "Red block, narrowest, top of left pile, can be picked up".
  std::string AccessibleName() const override {
    const TShape* above = FReading.Board().Above(Block.Piece);
    const TBlockState state = FReading.Keys().PickedUp() == &Block.Piece ? bsPickedUp
                              : Block.Piece.DragMode() == dmAutomatic    ? bsMovable
                                                                         : bsStill;
    return BlockName(Block.Words, FReading.Board().PileOf(Block.Piece),
                     above ? &FReading.WordsOf(*above) : nullptr, state);
  }

  TAccessibleStates AccessibleStates() const override {
    return FReading.Keys().PickedUp() == &Block.Piece ? asChecked : 0;
  }

  TRect AccessibleBounds() const override { return Block.Piece.BoundsRect(); }

  TAccessible* AccessibleParent() const override {
    return &FReading.PileItem(FReading.Board().PileOf(Block.Piece));
  }

 private:
  const TBoardReading& FReading;
};

// A sentence the game said to a screen reader, as a notification.
class TBoardReading::TNoticeItem : public TAccessible {
 public:
  TAccessibleRole AccessibleRole() const override { return roNotification; }
  std::string AccessibleName() const override { return Sentence ? Sentence() : std::string(); }
  TRect AccessibleBounds() const override { return {}; }

  std::function<std::string()> Sentence;
};

TBoardReading::TBoardReading(TForm& AForm, const TBoard& ABoard, TKeyboardPlay& AKeys,
                             const std::vector<TBlock>& Blocks)
    : FForm(AForm), FBoard(ABoard), FKeys(AKeys) {
  for (int pile = 0; pile < TBoard::Piles; ++pile)
    FPileItems.push_back(std::make_unique<TPileItem>(*this, pile));
  for (const TBlock& block : Blocks)
    FBlockItems.push_back(std::make_unique<TBlockItem>(*this, block));
  // More than a screen reader lags behind when keys come as fast as a player presses them.
  constexpr int Notices = 8;
  for (int i = 0; i < Notices; ++i) FNotices.push_back(std::make_unique<TNoticeItem>());

  AKeys.OnPileChosen = [this](int From, int To) { PileChosen(From, To); };
  AKeys.OnHandChanged = [this](const TShape* From, const TShape* To) { HandChanged(From, To); };
  AKeys.OnPickedUp = [this](const TShape& Block, int Pile) { PickedUp(Block, Pile); };
  AKeys.OnNothingToPickUp = [this](int Pile) { NothingToPickUp(Pile); };
  AKeys.OnRefused = [this](const TShape& Held, const TShape& Top, int Pile) {
    Refused(Held, Top, Pile);
  };
  AKeys.OnPutBack = [this](const TShape& Block) { PutBack(Block); };
}

TBoardReading::~TBoardReading() = default;

// The chosen pile, then how to play by keys.
std::string TBoardReading::Description() const {
  return SelectedPileText() + ". " + BoardDescription();
}

TAccessible* TBoardReading::TakeFocus() {
  if (FBoardMet) return &PileItem(Keys().SelectedPile());
  FBoardMet = true;
  return &FForm;
}

std::vector<TAccessible*> TBoardReading::Children() const {
  std::vector<TAccessible*> items;
  for (const auto& pile : FPileItems) items.push_back(pile.get());
  items.push_back(FNotices[FLastNotice].get());
  return items;
}

TAccessible& TBoardReading::PileItem(int Pile) const {
  assert(Pile >= 0 && Pile < TBoard::Piles);
  return *FPileItems[static_cast<std::size_t>(Pile)];
}

TBoardReading::TBlockItem& TBoardReading::ItemOf(const TShape& Block) const {
  for (const auto& item : FBlockItems)
    if (&item->Block.Piece == &Block) return *item;
  assert(false && "a block of the board");
  return *FBlockItems.front();
}

TAccessible& TBoardReading::BlockItem(const TShape& Block) const { return ItemOf(Block); }

const TBlockWords& TBoardReading::WordsOf(const TShape& Block) const {
  return ItemOf(Block).Block.Words;
}

// A screen reader follows the chosen pile, marked or not, and hears each pile it comes to.
void TBoardReading::PileChosen(int From, int To) {
  FForm.AccessibleChanged(PileItem(From), acFocused);
  FForm.AccessibleChanged(PileItem(To), acFocused);
  FForm.AccessibleChanged(PileItem(To), acFocus);
}

void TBoardReading::HandChanged(const TShape* From, const TShape* To) {
  for (const TShape* block : {From, To})
    if (block) {
      FForm.AccessibleChanged(BlockItem(*block), acChecked);
      FForm.AccessibleChanged(BlockItem(*block), acName);
    }
}

void TBoardReading::PickedUp(const TShape& Block, int Pile) {
  Say([this, &Block, Pile] { return PickedUpText(WordsOf(Block), Pile); });
}

void TBoardReading::NothingToPickUp(int Pile) {
  Say([Pile] { return NothingToPickUpText(Pile); });
}

void TBoardReading::Refused(const TShape& Held, const TShape& Top, int Pile) {
  Say([this, &Held, &Top, Pile] { return RefusedText(WordsOf(Held), WordsOf(Top), Pile); });
}

void TBoardReading::PutBack(const TShape& Block) {
  Say([this, &Block, pile = FBoard.PileOf(Block)] { return PutBackText(WordsOf(Block), pile); });
}

void TBoardReading::NewGame() {
  BoardChanged();
  // The chosen pile as it reads now: it may read differently when the sentence is read.
  Say([text = NewGameText(SelectedPileText())] { return text; });
}

void TBoardReading::Moved(const TShape& Block, int Moves) {
  BoardChanged();
  Say([this, &Block, pile = FBoard.PileOf(Block), Moves] {
    return MovedText(WordsOf(Block), pile, Moves);
  });
}

void TBoardReading::Say(std::function<std::string()> Sentence) {
  FLastNotice = (FLastNotice + 1) % FNotices.size();
  FNotices[FLastNotice]->Sentence = std::move(Sentence);
  FForm.AccessibleChanged(*FNotices[FLastNotice], acShown);
}

std::string TBoardReading::SelectedPileText() const {
  return PileItem(Keys().SelectedPile()).AccessibleName();
}

void TBoardReading::BoardChanged() {
  if (!FForm.App().Backend().ScreenReaderListens()) return;
  for (const auto& pile : FPileItems) FForm.AccessibleChanged(*pile, acChildren);
  for (const auto& pile : FPileItems) FForm.AccessibleChanged(*pile, acName);
  for (const auto& block : FBlockItems) FForm.AccessibleChanged(*block, acName);
}
