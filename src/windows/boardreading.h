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

// The board as a screen reader reads it: a list of three piles, each with its blocks from the
// bottom up, named in words from the pieces' link codes and places, with the chosen pile and
// the block picked up in keyboard play as their states; and what the game says as it is
// played, as notifications. It lies in the client area of the form, which a screen reader
// reads as the board itself, and hears each step of keyboard play.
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

  // The client area as a screen reader reads it: the board, a list, which tells the chosen pile
  // and how to play by keys when a screen reader first comes to it.
  std::string Name() const { return BoardName(); }
  TAccessibleRole Role() const { return roList; }
  std::string Description() const;
  TAccessibleStates States() const { return asFocusable | asFocused; }
  // Where the keys act each time the form's window gets the keyboard: the first time the board
  // itself (the form's client area), which says the chosen pile and how to play; after that the
  // chosen pile.
  TAccessible* TakeFocus();
  // The piles, then what the game said last.
  std::vector<TAccessible*> Children() const;

  TAccessible& PileItem(int Pile) const;
  TAccessible& BlockItem(const TShape& Block) const;
  const TBlockWords& WordsOf(const TShape& Block) const;
  const TBoard& Board() const { return FBoard; }
  const TKeyboardPlay& Keys() const { return FKeys; }

  // What the form's handlers tell: a new game, and a block moved, by mouse or by keys alike,
  // with the count of moves made. Every pile and block may read differently after either.
  void NewGame();
  void Moved(const TShape& Block, int Moves);

 private:
  class TPileItem;
  class TBlockItem;
  class TNoticeItem;

  TBlockItem& ItemOf(const TShape& Block) const;

  // What keyboard play tells, told on to a screen reader: the focus and the states that
  // change, and what it says at once of a block picked up, a try at an empty pile, a drop
  // refused for the top block of a pile, and a block put back.
  void PileChosen(int From, int To);
  void HandChanged(const TShape* From, const TShape* To);
  void PickedUp(const TShape& Block, int Pile);
  void NothingToPickUp(int Pile);
  void Refused(const TShape& Held, const TShape& Top, int Pile);
  void PutBack(const TShape& Block);

  // Has a screen reader say a sentence at once. The sentence is made only when a reader reads
  // it, from what it was given here: play without a screen reader makes no words, nor looks
  // up any.
  void Say(std::function<std::string()> Sentence);
  std::string SelectedPileText() const;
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
