#pragma once

#include <functional>

#include "components/core/canvas.h"
#include "components/core/keys.h"

class TBoard;
class TForm;
class TShape;

// Playing with the keyboard alone. The arrows choose a pile; Space or Enter picks up its top
// block, or puts the block picked up onto it; 1, 2 and 3 choose a pile and act on it at once;
// Esc puts the block back; B, M and H ask for the board, the count and the help, and F10 opens
// the menu. A drop is made by the drag manager exactly as a drop of the mouse
// is, so the count, the caption and the completion box are those of a move by mouse. Neither
// the pile chosen nor the block picked up is part of the game: they never change a piece.
// Marks on the board show them, from the first key of keyboard play until a press of the
// mouse: painted after the pieces, beside them, above the piles and inside the outline of the
// block in hand, they never move a piece nor hide one.
class TKeyboardPlay {
 public:
  TKeyboardPlay(TForm& AForm, const TBoard& ABoard);

  // The pile the keys act on (0 left, 1 middle, 2 right) and the block picked up, if any.
  int SelectedPile() const { return FSelectedPile; }
  const TShape* PickedUp() const { return FPickedUp; }
  bool MarksShown() const { return FMarksShown; }
  // Where the marks are, while they are shown: a ring two pixels thick around the chosen pile;
  // with a block in hand, a black and a white line inside the block's outline, and the block
  // drawn small, outlined, above the chosen pile. Empty rectangles for marks not shown.
  struct TMarks {
    TRect Ring, Picked, Held;
  };
  TMarks Marks() const;

  // A key pressed on the form, after its shortcuts; sets Key to zero when it is one of
  // keyboard play's.
  void KeyDown(TKey& Key, TShiftState Shift);
  // Any press of the mouse ends keyboard play: what it picked up is put back and its marks go.
  void MousePressed();
  // Puts the block picked up back, as when a new game starts; the aloud one says so, as when the
  // form loses the input.
  void PutBack();
  void PutBackAloud();
  void Paint(TCanvas& Canvas) const;

  // How a pile came to be chosen: a step to the next, a step round from one end of the board to
  // the other, or by a key that acts on it at once, which says what it did.
  enum TChoosing { chStep, chRound, chAtOnce };
  // What the player asks to hear.
  enum TQuestion { quBoard, quMoves, quHelp };

  // What keyboard play tells as it goes, for a screen reader to follow: another pile chosen,
  // another block in hand (either null for none), a block picked up, a try at an empty pile,
  // a drop refused by the top piece of a pile, the block held put back, and a question asked.
  std::function<void(int From, int To, TChoosing How)> OnPileChosen;
  std::function<void(const TShape* From, const TShape* To)> OnHandChanged;
  std::function<void(const TShape& Block, int Pile)> OnPickedUp;
  std::function<void(int Pile)> OnNothingToPickUp;
  std::function<void(const TShape& Held, const TShape& Top, int Pile)> OnRefused;
  std::function<void(const TShape& Block)> OnPutBack;
  std::function<void(TQuestion Question)> OnAsked;

 private:
  void SelectPile(int Pile, TChoosing How);
  void ActOnPile(int Pile);
  void SetMarks(int Pile, TShape* Picked, bool Shown, TChoosing How = chStep);

  TForm& FForm;
  const TBoard& FBoard;
  int FSelectedPile = 0;
  TShape* FPickedUp = nullptr;
  bool FMarksShown = false;
};
