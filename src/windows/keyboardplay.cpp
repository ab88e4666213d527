#include "windows/keyboardplay.h"

#include "components/core/application.h"
#include "components/core/form.h"
#include "components/core/shape.h"
#include "model/board.h"

namespace {

constexpr int Piles = TBoard::Piles;

// The ring around a pile, two pixels thick, in the free pixels beside and below the bases and
// above the highest block a pile can hold.
constexpr int RingGap = 2;
constexpr int RingGapAbove = 4;
constexpr int RingThickness = 2;

// The block picked up, shown small above the chosen pile: where it would go.
constexpr int HeldTop = 4;
constexpr int HeldHeight = 11;

// The block picked up is marked at its place by a black and a white line inside its outline.
constexpr int PickInset = 3;

// Around a pile's column: its base and the room above it for every block.
TRect RingOf(const TRect& Column) {
  const int outside = RingGap + RingThickness;
  return {Column.Left - outside, Column.Top - RingGapAbove - RingThickness, Column.Right + outside,
          Column.Bottom + outside};
}

// Everything the marks of a pile can cover.
TRect MarksArea(const TRect& Column) {
  const TRect ring = RingOf(Column);
  return {ring.Left, 0, ring.Right, ring.Bottom};
}

void Frame(TCanvas& Canvas, const TRect& r, int Thickness, TColor Color) {
  Canvas.FillRect({r.Left, r.Top, r.Right, r.Top + Thickness}, Color);
  Canvas.FillRect({r.Left, r.Bottom - Thickness, r.Right, r.Bottom}, Color);
  Canvas.FillRect({r.Left, r.Top + Thickness, r.Left + Thickness, r.Bottom - Thickness}, Color);
  Canvas.FillRect({r.Right - Thickness, r.Top + Thickness, r.Right, r.Bottom - Thickness}, Color);
}

TRect Inset(const TRect& r, int d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

// The pile a key names: 1, 2 and 3, on the main keys or the keypad; -1 for any other key.
int PileNamed(TKey Key) { return Key >= '1' && Key < '1' + Piles ? Key - '1' : -1; }

// The letter keys that ask to hear something, by the letter their layout types, or the Latin
// letter of their place where it types another script (MeaningOf): B, M and H.
bool Asks(TKey Key, TKeyboardPlay::TQuestion& Question) {
  switch (Key) {
    case 'B':
      Question = TKeyboardPlay::quBoard;
      return true;
    case 'M':
      Question = TKeyboardPlay::quMoves;
      return true;
    case 'H':
      Question = TKeyboardPlay::quHelp;
      return true;
    default:
      return false;
  }
}

}  // namespace

TKeyboardPlay::TKeyboardPlay(TForm& AForm, const TBoard& ABoard) : FForm(AForm), FBoard(ABoard) {}

// Keys with a modifier held are none of keyboard play's; the keypad's own keys act as the main
// keys do, and the keys of letters and F10 are only ever those alone.
void TKeyboardPlay::KeyDown(TKey& Key, TShiftState Shift) {
  if ((Shift & ~(ssKeypad | ssRepeat)) != 0) return;
  const int named = PileNamed(Key);
  TQuestion question{};
  // A key that acts acts once while held: its repeats are used up. An arrow's go on choosing
  // piles.
  if ((Shift & ssRepeat) && Key != vkLeft && Key != vkRight) {
    const bool alone = (Shift & ~ssRepeat) == 0;
    if (named >= 0 || Key == vkSpace || Key == vkReturn || Key == vkEscape ||
        (alone && (Key == vkF10 || Asks(Key, question))))
      Key = 0;
    return;
  }
  if (named >= 0) {
    SelectPile(named, chAtOnce);
    ActOnPile(named);
  } else if (Key == vkLeft || Key == vkRight) {
    const int pile = (FSelectedPile + (Key == vkLeft ? Piles - 1 : 1)) % Piles;
    SelectPile(pile, (Key == vkLeft) == (pile > FSelectedPile) ? chRound : chStep);
  } else if (Key == vkSpace || Key == vkReturn) {
    SelectPile(FSelectedPile, chStep);
    ActOnPile(FSelectedPile);
  } else if (Key == vkEscape) {
    PutBackAloud();
  } else if (Shift == 0 && Asks(Key, question)) {
    if (OnAsked) OnAsked(question);
  } else if (Shift == 0 && Key == vkF10) {
    FForm.ShowMenu();
  } else {
    return;
  }
  Key = 0;
}

void TKeyboardPlay::MousePressed() { SetMarks(FSelectedPile, nullptr, false); }

void TKeyboardPlay::PutBack() { SetMarks(FSelectedPile, nullptr, FMarksShown); }

TKeyboardPlay::TMarks TKeyboardPlay::Marks() const {
  if (!FMarksShown) return {};
  TMarks marks{RingOf(FBoard.PileBounds(FSelectedPile)), {}, {}};
  if (!FPickedUp) return marks;
  marks.Picked = Inset(FPickedUp->BoundsRect(), PickInset);
  const TShape& base = FBoard.Base(FSelectedPile);
  const int left = base.Left() + base.Width() / 2 - FPickedUp->Width() / 2;
  marks.Held = Bounds(left, HeldTop, FPickedUp->Width(), HeldHeight);
  return marks;
}

void TKeyboardPlay::Paint(TCanvas& Canvas) const {
  const TMarks marks = Marks();
  if (marks.Ring.Width() > 0) Frame(Canvas, marks.Ring, RingThickness, clHighlight);
  if (marks.Held.Width() <= 0) return;
  Frame(Canvas, marks.Picked, 1, clBlack);
  Frame(Canvas, Inset(marks.Picked, 1), 1, clWhite);
  Frame(Canvas, marks.Held, 1, clBlack);
  Canvas.FillRect(Inset(marks.Held, 1), FPickedUp->Brush.Color);
}

void TKeyboardPlay::SelectPile(int Pile, TChoosing How) { SetMarks(Pile, FPickedUp, true, How); }

void TKeyboardPlay::ActOnPile(int Pile) {
  TShape& top = FBoard.TopOfPile(Pile);
  if (!FPickedUp) {
    if (top.DragMode() != dmAutomatic) {
      if (OnNothingToPickUp) OnNothingToPickUp(Pile);
      return;
    }
    SetMarks(Pile, &top, true);
    if (OnPickedUp) OnPickedUp(top, Pile);
    return;
  }
  if (FBoard.PileOf(*FPickedUp) == Pile) {
    PutBackAloud();
    return;
  }
  // Dropped at the middle of the pile's top piece, which asks it as it asks a block released
  // over it; a refusal keeps the block in hand. Only a narrower block on top refuses it: an
  // empty base takes any. A block taken leaves the hand before it is put down.
  const bool taken =
      FForm.App().DragManager().Drop(*FPickedUp, top, top.Width() / 2, top.Height() / 2,
                                     [this, Pile] { SetMarks(Pile, nullptr, true); });
  if (!taken && OnRefused) OnRefused(*FPickedUp, top, Pile);
}

void TKeyboardPlay::PutBackAloud() {
  if (!FPickedUp) return;
  const TShape& block = *FPickedUp;
  PutBack();
  if (OnPutBack) OnPutBack(block);
}

void TKeyboardPlay::SetMarks(int Pile, TShape* Picked, bool Shown, TChoosing How) {
  const int oldPile = FSelectedPile;
  TShape* oldPicked = FPickedUp;
  const bool oldShown = FMarksShown;
  if (Pile == oldPile && Picked == oldPicked && Shown == oldShown) return;
  FSelectedPile = Pile;
  FPickedUp = Picked;
  FMarksShown = Shown;
  if (oldShown) FForm.InvalidateClient(MarksArea(FBoard.PileBounds(oldPile)));
  if (Shown) FForm.InvalidateClient(MarksArea(FBoard.PileBounds(Pile)));
  for (TShape* block : {oldPicked, Picked})
    if (block && (oldShown || Shown)) FForm.InvalidateClient(block->BoundsRect());

  if (Pile != oldPile && OnPileChosen) OnPileChosen(oldPile, Pile, How);
  if (Picked != oldPicked && OnHandChanged) OnHandChanged(oldPicked, Picked);
}
