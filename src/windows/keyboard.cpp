// Playing with the keyboard alone. The arrows choose a pile; Space or Enter picks up its top
// block, or puts the block picked up onto it; 1, 2 and 3 choose a pile and act on it at once;
// Esc puts the block back. A drop is asked of the pile's top piece and made by it exactly as a
// drop of the mouse is, so the count, the caption and the completion box are those of a move
// by mouse. Marks on the board show the chosen pile and the block picked up: painted after the
// pieces, beside them, above the piles and inside the outline of the block in hand, they never
// move a piece nor hide one.
#include "components/core/canvas.h"
#include "windows/form1.h"
#include "windows/texts.h"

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

}  // namespace

// Shortcuts have been matched before this is called; keys with a modifier held are none of
// keyboard play's.
void TForm1::FormKeyDown(TObject*, TKey& Key, TShiftState Shift) {
  if ((Shift & ~(ssKeypad | ssRepeat)) != 0) return;
  const int named = PileNamed(Key);
  // A key that acts acts once while held: its repeats are used up. An arrow's go on choosing
  // piles.
  if ((Shift & ssRepeat) && Key != vkLeft && Key != vkRight) {
    if (named >= 0 || Key == vkSpace || Key == vkReturn || Key == vkEscape) Key = 0;
    return;
  }
  if (named >= 0) {
    SelectPile(named);
    ActOnPile(named);
  } else if (Key == vkLeft) {
    SelectPile((FSelectedPile + Piles - 1) % Piles);
  } else if (Key == vkRight) {
    SelectPile((FSelectedPile + 1) % Piles);
  } else if (Key == vkSpace || Key == vkReturn) {
    SelectPile(FSelectedPile);
    ActOnPile(FSelectedPile);
  } else if (Key == vkEscape) {
    PutBackAloud();
  } else {
    return;
  }
  Key = 0;
}

// Any press of the mouse ends keyboard play: what it picked up is put back and its marks go.
void TForm1::FormMouseDown(TObject*, TMouseButton, int, int) {
  SetMarks(FSelectedPile, nullptr, false);
}

void TForm1::FormDeactivate(TObject*) { PutBack(); }

TForm1::TMarks TForm1::Marks() const {
  if (!FMarksShown) return {};
  TMarks marks{RingOf(Board().PileBounds(FSelectedPile)), {}, {}};
  if (!FPickedUp) return marks;
  marks.Picked = Inset(FPickedUp->BoundsRect(), PickInset);
  const TShape& base = Board().Base(FSelectedPile);
  const int left = base.Left() + base.Width() / 2 - FPickedUp->Width() / 2;
  marks.Held = Bounds(left, HeldTop, FPickedUp->Width(), HeldHeight);
  return marks;
}

void TForm1::FormPaint(TObject*, TCanvas& Canvas) {
  const TMarks marks = Marks();
  if (marks.Ring.Width() > 0) Frame(Canvas, marks.Ring, RingThickness, clHighlight);
  if (marks.Held.Width() <= 0) return;
  Frame(Canvas, marks.Picked, 1, clBlack);
  Frame(Canvas, Inset(marks.Picked, 1), 1, clWhite);
  Frame(Canvas, marks.Held, 1, clBlack);
  Canvas.FillRect(Inset(marks.Held, 1), FPickedUp->Brush.Color);
}

void TForm1::SelectPile(int Pile) { SetMarks(Pile, FPickedUp, true); }

void TForm1::ActOnPile(int Pile) {
  TShape& top = Board().TopOfPile(Pile);
  if (!FPickedUp) {
    if (top.DragMode() != dmAutomatic) {
      Say([Pile] { return NothingToPickUpText(Pile); });
      return;
    }
    SetMarks(Pile, &top, true);
    Say([&top, Pile] { return PickedUpText(WordsOf(top), Pile); });
    return;
  }
  if (Board().PileOf(*FPickedUp) == Pile) {
    PutBackAloud();
    return;
  }
  // Asked once, as a mouse drop asks the piece it is released over; a refusal keeps the block
  // in hand. Only a narrower block on top refuses it: an empty base takes any.
  const int x = top.Width() / 2, y = top.Height() / 2;
  if (!top.DragOver(FPickedUp, x, y, dsDragLeave)) {
    Say([held = FPickedUp, &top, Pile] { return RefusedText(WordsOf(*held), WordsOf(top), Pile); });
    return;
  }
  TShape* source = FPickedUp;
  SetMarks(Pile, nullptr, true);
  top.DragDrop(source, x, y);
}

void TForm1::PutBack() { SetMarks(FSelectedPile, nullptr, FMarksShown); }

void TForm1::PutBackAloud() {
  if (!FPickedUp) return;
  const TShape& block = *FPickedUp;
  PutBack();
  Say([&block, pile = Board().PileOf(block)] { return PutBackText(WordsOf(block), pile); });
}

void TForm1::SetMarks(int Pile, TShape* Picked, bool Shown) {
  const int oldPile = FSelectedPile;
  TShape* oldPicked = FPickedUp;
  const bool oldShown = FMarksShown;
  if (Pile == oldPile && Picked == oldPicked && Shown == oldShown) return;
  FSelectedPile = Pile;
  FPickedUp = Picked;
  FMarksShown = Shown;
  if (oldShown) InvalidateClient(MarksArea(Board().PileBounds(oldPile)));
  if (Shown) InvalidateClient(MarksArea(Board().PileBounds(Pile)));
  for (TShape* block : {oldPicked, Picked})
    if (block && (oldShown || Shown)) InvalidateClient(block->BoundsRect());

  // A screen reader follows the chosen pile, marked or not, and hears each pile it comes to.
  if (Pile != oldPile) {
    AccessibleChanged(PileAccessible(oldPile), acFocused);
    AccessibleChanged(PileAccessible(Pile), acFocused);
    AccessibleChanged(PileAccessible(Pile), acFocus);
  }
  for (TShape* block : {oldPicked, Picked})
    if (block && oldPicked != Picked) {
      AccessibleChanged(BlockAccessible(block->Name()[0]), acChecked);
      AccessibleChanged(BlockAccessible(block->Name()[0]), acName);
    }
}
