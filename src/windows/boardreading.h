#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/core/accessible.h"
#include "windows/keyboardplay.h"
#include "windows/spokentexts.h"

class TBoard;
class TForm;
class TShape;

// The board as a screen reader reads it: a list of three piles, each named by its top block and
// described by its blocks from the bottom up, in words from the pieces' link codes and places,
// with the chosen pile and the block picked up in keyboard play as their states; and what the
// game says as it is played, as notifications, each what happened first. It lies in the client
// area of the form, which a screen reader reads as the board itself, and hears each step of
// keyboard play and each question the player asks.
class TBoardReading {
 public:
  // A block of the board and the words it is said by.
  struct TBlock {
    const TShape& Piece;
    const TBlockWords& Words;
  };
  TBoardReading(TForm& AForm, const TBoard& ABoard, TKeyboardPlay& AKeys,
                const std::vector<TBlock>& Blocks);
  ~TBoardReading();

  // The client area as a screen reader reads it: the board, a panel that holds the piles, which
  // tells the chosen pile and how to play by keys when a screen reader first comes to it. Not a
  // list: a braille display shows a list with its focused item, and so would show the chosen
  // pile twice on one line.
  std::string Name() const { return BoardName(); }
  TAccessibleRole Role() const { return roPanel; }
  std::string Description() const;
  TAccessibleStates States() const { return asFocusable | asFocused; }
  // Where the keys act each time the form's window gets the keyboard: the first time the board
  // itself (the form's client area), which says the chosen pile and how to play; after that the
  // chosen pile.
  TAccessible* TakeFocus();
  // The piles. What the game says lies in the board too, but is none of its items: a screen
  // reader counts the piles alone.
  std::vector<TAccessible*> Children() const;

  TAccessible& PileItem(int Pile) const;
  TAccessible& BlockItem(const TShape& Block) const;
  const TBlockWords& WordsOf(const TShape& Block) const;
  const TBoard& Board() const { return FBoard; }
  const TKeyboardPlay& Keys() const { return FKeys; }

  // What the form's handlers tell: a new game (with the block held put back, null for none), a
  // block moved, by mouse or by keys alike, with the count of moves made and whether it
  // completed the puzzle, and a block dropped with the mouse on a piece that did not take it.
  // Every pile and block may read differently after a new game or a move.
  void NewGame(const TShape* PutBack);
  void Moved(const TShape& Block, int Moves, bool Completed);
  void MouseRefused(const TShape& Block, const TShape& Target);
  // The notification shown last, for what reads it.
  const TAccessible& LastNotice() const;

 private:
  class TPileItem;
  class TBlockItem;
  class TNoticeItem;
  class TNoticeText;

  TBlockItem& ItemOf(const TShape& Block) const;

  // What keyboard play tells, told on to a screen reader: the focus and the states that
  // change, and what it says at once of a block picked up, a try at an empty pile, a drop
  // refused for the top block of a pile, and a block put back.
  void PileChosen(int From, int To, TKeyboardPlay::TChoosing How);
  void HandChanged(const TShape* From, const TShape* To);
  void PickedUp(const TShape& Block, int Pile);
  void NothingToPickUp(int Pile);
  void Refused(const TShape& Held, const TShape& Top, int Pile);
  void PutBack(const TShape& Block);
  void Asked(TKeyboardPlay::TQuestion Question);
  // The pile From's item comes to stand for the pile To and To's for From, so that the item a
  // screen reader holds as its focus is the chosen pile's without the focus moving, which it
  // would say before anything else.
  void SwapPileItems(int From, int To);

  // Has a screen reader say a sentence at once. The sentence is made only when a reader reads
  // it, from what it was given here: play without a screen reader makes no words, nor looks
  // up any.
  void Say(std::function<std::string()> Sentence);
  std::string SelectedPileText() const;
  std::vector<const TBlockWords*> WordsOn(int Pile) const;
  void BoardChanged();

  TForm& FForm;
  const TBoard& FBoard;
  const TKeyboardPlay& FKeys;
  std::vector<std::unique_ptr<TPileItem>> FPileItems;
  std::vector<std::unique_ptr<TBlockItem>> FBlockItems;
  // What the game said last, and before it: a screen reader reads a notification's text when
  // it comes to it, which may be after the game has said more, so each of the last few
  // sentences keeps an object of its own.
  std::vector<std::unique_ptr<TNoticeItem>> FNotices;
  std::size_t FLastNotice = 0;
  bool FBoardMet = false;  // a screen reader has come to the board
};
