#include "windows/boardreading.h"

#include <cassert>
#include <functional>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/backend.h"
#include "components/core/form.h"
#include "model/board.h"

// A pile is an item of the board's list: a screen reader says it as it comes to it, its top
// block first, and the block held if any, and then its description, its blocks from the bottom
// up, which a player who goes on need not wait for. Which pile an item stands for can change
// (SwapPileItems).
class TBoardReading::TPileItem : public TAccessible {
 public:
  TPileItem(const TBoardReading& AReading, int APile) : Pile(APile), FReading(AReading) {}

  int Pile;

  TAccessibleRole AccessibleRole() const override { return roListItem; }

  std::string AccessibleName() const override {
    const TShape* held = FReading.Keys().PickedUp();
    return PileName(Pile, FReading.WordsOn(Pile), held ? &FReading.WordsOf(*held) : nullptr);
  }

  std::string AccessibleDescription() const override {
    return PileDescription(FReading.WordsOn(Pile));
  }

  // The keys act on the chosen pile, whether or not its marks are shown yet.
  TAccessibleStates AccessibleStates() const override {
    return asFocusable | (FReading.Keys().SelectedPile() == Pile ? asFocused : 0);
  }

  // The pile's column: its base and the room above it up to the highest block it can hold.
  TRect AccessibleBounds() const override { return FReading.Board().PileBounds(Pile); }

  std::vector<TAccessible*> AccessibleChildren() const override {
    std::vector<TAccessible*> items;
    for (const TShape* block : FReading.Board().BlocksOn(Pile))
      items.push_back(&FReading.BlockItem(*block));
    return items;
  }

 private:
  const TBoardReading& FReading;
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

// The text of a notification. A screen reader shows a notification's texts on a braille
// display, and not its name, so the sentence is a text in it.
class TBoardReading::TNoticeText : public TAccessible {
 public:
  explicit TNoticeText(TAccessible& ANotice) : FNotice(ANotice) {}

  TAccessibleRole AccessibleRole() const override { return roStaticText; }
  std::string AccessibleName() const override { return Sentence ? Sentence() : std::string(); }
  TRect AccessibleBounds() const override { return {}; }
  TAccessible* AccessibleParent() const override { return &FNotice; }

  std::function<std::string()> Sentence;

 private:
  TAccessible& FNotice;
};

// A sentence the game said to a screen reader, as a notification, which says it in its text.
class TBoardReading::TNoticeItem : public TAccessible {
 public:
  TAccessibleRole AccessibleRole() const override { return roNotification; }
  std::string AccessibleName() const override { return {}; }
  TRect AccessibleBounds() const override { return {}; }
  std::vector<TAccessible*> AccessibleChildren() const override {
    return {const_cast<TNoticeText*>(&Text)};
  }

  TNoticeText Text{*this};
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

  AKeys.OnPileChosen = [this](int From, int To, TKeyboardPlay::TChoosing How) {
    PileChosen(From, To, How);
  };
  AKeys.OnHandChanged = [this](const TShape* From, const TShape* To) { HandChanged(From, To); };
  AKeys.OnPickedUp = [this](const TShape& Block, int Pile) { PickedUp(Block, Pile); };
  AKeys.OnNothingToPickUp = [this](int Pile) { NothingToPickUp(Pile); };
  AKeys.OnRefused = [this](const TShape& Held, const TShape& Top, int Pile) {
    Refused(Held, Top, Pile);
  };
  AKeys.OnPutBack = [this](const TShape& Block) { PutBack(Block); };
  AKeys.OnAsked = [this](TKeyboardPlay::TQuestion Question) { Asked(Question); };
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
  for (int pile = 0; pile < TBoard::Piles; ++pile) items.push_back(&PileItem(pile));
  return items;
}

const TAccessible& TBoardReading::LastNotice() const { return *FNotices[FLastNotice]; }

TAccessible& TBoardReading::PileItem(int Pile) const {
  assert(Pile >= 0 && Pile < TBoard::Piles);
  for (const auto& item : FPileItems)
    if (item->Pile == Pile) return *item;
  return *FPileItems.front();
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

// A screen reader follows the chosen pile, marked or not. It hears each pile a step comes to;
// a key that acts at once says what it did, and a step round from one end to the other says
// so, without the pile's focus said before it.
void TBoardReading::PileChosen(int From, int To, TKeyboardPlay::TChoosing How) {
  if (How == TKeyboardPlay::chStep) {
    FForm.AccessibleChanged(PileItem(From), acFocused);
    FForm.AccessibleChanged(PileItem(To), acFocused);
    FForm.AccessibleChanged(PileItem(To), acFocus);
    return;
  }
  SwapPileItems(From, To);
  if (How != TKeyboardPlay::chRound) return;
  const TShape* held = FKeys.PickedUp();
  Say([this, To, blocks = WordsOn(To), held] {
    return WrappedText(PileName(To, blocks, held ? &WordsOf(*held) : nullptr));
  });
}

void TBoardReading::SwapPileItems(int From, int To) {
  TPileItem& from = static_cast<TPileItem&>(PileItem(From));
  TPileItem& to = static_cast<TPileItem&>(PileItem(To));
  from.Pile = To;
  to.Pile = From;
  if (!FForm.App().Backend().ScreenReaderListens()) return;
  FForm.AccessibleChanged(FForm, acChildren);
  for (TPileItem* item : {&from, &to}) {
    FForm.AccessibleChanged(*item, acChildren);
    FForm.AccessibleChanged(*item, acName);
  }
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

void TBoardReading::Refused(const TShape& Held, const TShape& Top, int) {
  Say([this, &Held, &Top] { return RefusedText(WordsOf(Held), WordsOf(Top)); });
}

// Said with the reason where the block is wider than the top of the pile it was let go over.
void TBoardReading::MouseRefused(const TShape& Block, const TShape& Target) {
  if (!FBoard.IsBlock(Block)) return;
  const TShape& top = FBoard.TopOfPile(FBoard.PileOf(Target));
  const TShape* wider = FBoard.IsBlock(top) && top.Width() < Block.Width() ? &top : nullptr;
  Say([this, &Block, pile = FBoard.PileOf(Block), wider] {
    return StaysText(WordsOf(Block), pile, wider ? &WordsOf(*wider) : nullptr);
  });
}

void TBoardReading::PutBack(const TShape& Block) {
  Say([this, &Block, pile = FBoard.PileOf(Block)] { return PutBackText(WordsOf(Block), pile); });
}

void TBoardReading::Asked(TKeyboardPlay::TQuestion Question) {
  switch (Question) {
    case TKeyboardPlay::quBoard:
      // The board as it is now, whenever the sentence is read.
      {
        std::vector<std::vector<const TBlockWords*>> piles;
        for (int pile = 0; pile < TBoard::Piles; ++pile) piles.push_back(WordsOn(pile));
        const TShape* held = FKeys.PickedUp();
        Say([piles = std::move(piles), held = held ? &WordsOf(*held) : nullptr] {
          return BoardText(piles, held);
        });
      }
      break;
    case TKeyboardPlay::quMoves:
      Say([moves = MoveCount] { return MovesText(moves); });
      break;
    case TKeyboardPlay::quHelp:
      Say(BoardDescription);
      break;
  }
}

void TBoardReading::NewGame(const TShape* PutBack) {
  BoardChanged();
  Say([this, PutBack] { return NewGameText(PutBack ? &WordsOf(*PutBack) : nullptr); });
}

void TBoardReading::Moved(const TShape& Block, int Moves, bool Completed) {
  BoardChanged();
  Say([this, &Block, pile = FBoard.PileOf(Block), Moves,
       fewest = Completed && Moves == TBoard::FewestMoves] {
    return MovedText(WordsOf(Block), pile, Moves, fewest);
  });
}

void TBoardReading::Say(std::function<std::string()> Sentence) {
  FLastNotice = (FLastNotice + 1) % FNotices.size();
  FNotices[FLastNotice]->Text.Sentence = std::move(Sentence);
  FForm.AccessibleChanged(*FNotices[FLastNotice], acShown);
}

std::string TBoardReading::SelectedPileText() const {
  return PileItem(Keys().SelectedPile()).AccessibleName();
}

std::vector<const TBlockWords*> TBoardReading::WordsOn(int Pile) const {
  std::vector<const TBlockWords*> words;
  for (const TShape* block : FBoard.BlocksOn(Pile)) words.push_back(&WordsOf(*block));
  return words;
}

void TBoardReading::BoardChanged() {
  if (!FForm.App().Backend().ScreenReaderListens()) return;
  for (const auto& pile : FPileItems) FForm.AccessibleChanged(*pile, acChildren);
  for (const auto& pile : FPileItems) FForm.AccessibleChanged(*pile, acName);
  for (const auto& block : FBlockItems) FForm.AccessibleChanged(*block, acName);
}
