/*
 * Keeps the place of controls on their parents and turns changes of it into rectangles for the
 * backend to repaint. Bounds are stored as designed; Shown mirrors them where needed, and hit
 * testing, painting and accessibility work on the result. A move is held by the innermost open
 * TRepaintBatch, or repainted at once when there is none. Open batches form a chain from the
 * application's FRepaintBatch through FOuter, so they must end in the reverse order of their
 * opening.
 */
#include "components/core/control.h"

#include <algorithm>

#include "components/core/application.h"
#include "components/core/canvas.h"
#include "components/core/form.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FApplication(&ApplicationOf(*this)) {}

TControl::~TControl() {
  // SetParent releases too, but returns early when the parent was destroyed first; without this
  // call a batch would keep a pointer to the dead control.
  TRepaintBatch::Release(*this);
  SetParent(nullptr);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const TRect old = FBounds;
  FBounds = Bounds(ALeft, ATop, AWidth, AHeight);
  if (FBounds == old || TRepaintBatch::Hold(*this, old)) return;
  Invalidate(old);
  Invalidate(FBounds);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (FParent) {
    // The held rectangle belongs to the old parent, and Invalidate needs that parent, so this
    // comes before FParent changes.
    TRepaintBatch::Release(*this);
    Invalidate(FBounds);
    std::erase(FParent->FControls, this);
  }
  FParent = AParent;
  if (FParent) {
    FParent->FControls.push_back(this);
    Invalidate(FBounds);
  }
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return const_cast<TForm*>(c->AsForm());
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Invalidate(FBounds);
}

TBiDiMode TControl::BiDiMode() const {
  if (!FParentBiDiMode) return FBiDiMode;
  return FParent ? FParent->BiDiMode() : FApplication->BiDiMode;
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  // Taken before the mode changes, since ShownRect depends on it. It is already mirrored, so it
  // goes to the backend directly: Invalidate would apply Shown to it once more.
  const TRect shown = ShownRect();
  FBiDiMode = Value;
  FParentBiDiMode = false;
  if (FParent) App().Backend().InvalidateRect(*FParent, shown);
  Invalidate(FBounds);
}

TRect TControl::Shown(const TRect& Rect) const {
  if (!FParent || !UseRightToLeftReading() || !FParent->UseRightToLeftReading()) return Rect;
  // Left and right swap roles, which keeps the width: on a parent 200 wide, 10 to 60 becomes 140
  // to 190.
  const int width = FParent->ClientWidth();
  return {width - Rect.Right, Rect.Top, width - Rect.Left, Rect.Bottom};
}

bool TControl::DragOver(TControl* Source, int X, int Y, TDragState State) {
  bool accept = false;
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, accept);
  return accept;
}

void TControl::DragDrop(TControl* Source, int X, int Y) {
  const TRepaintBatch batch(App());
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

TRect TControl::AccessibleBounds() const {
  TRect r = ShownRect();
  // Stops below the root, whose own place is not added: the result is in the root's client pixels.
  for (const TWinControl* p = FParent; p && p->FParent; p = p->FParent) {
    const TRect at = p->ShownRect();
    r = {r.Left + at.Left, r.Top + at.Top, r.Right + at.Left, r.Bottom + at.Top};
  }
  return r;
}

TAccessible* TControl::AccessibleParent() const {
  return FParent && FParent->FParent ? FParent : nullptr;
}

void TControl::Invalidate(const TRect& Rect) {
  if (FParent) App().Backend().InvalidateRect(*FParent, Shown(Rect));
}

TRepaintBatch::TRepaintBatch(TApplication& AApplication)
    : FApplication(AApplication), FOuter(AApplication.FRepaintBatch) {
  FApplication.FRepaintBatch = this;
}

// A batch opened inside another hands its moves on, to be repainted when the outer one ends.
TRepaintBatch::~TRepaintBatch() {
  // The outer batch must be current again before Hold is called, or Hold would find each move in
  // this batch and nothing would be repainted. Without an outer batch Hold returns false and the
  // move is repainted here.
  FApplication.FRepaintBatch = FOuter;
  for (const TMove& m : FMoves)
    if (!Hold(*m.Control, m.Before)) Repaint(m);
}

void TRepaintBatch::RepaintHeld(TApplication& AApplication) {
  for (TRepaintBatch* b = AApplication.FRepaintBatch; b; b = b->FOuter) {
    for (const TMove& m : b->FMoves) Repaint(m);
    b->FMoves.clear();
  }
}

TRepaintBatch::TBreak::TBreak(TApplication& AApplication)
    : FApplication(AApplication), FHeld(AApplication.FRepaintBatch) {
  // Done while FRepaintBatch still leads to the batches, as the walk starts there.
  RepaintHeld(FApplication);
  FApplication.FRepaintBatch = nullptr;
}

TRepaintBatch::TBreak::~TBreak() { FApplication.FRepaintBatch = FHeld; }

bool TRepaintBatch::Hold(TControl& Control, const TRect& Before) {
  TRepaintBatch* current = Control.App().FRepaintBatch;
  if (!current || !Control.FParent) return false;
  std::vector<TMove>& moves = current->FMoves;
  // Only the first rectangle is kept: for moves from left 10 to 20 and on to 30, the batch holds
  // 10, and Repaint reads 30 from the control at the end.
  if (std::ranges::none_of(moves, [&](const TMove& m) { return m.Control == &Control; }))
    moves.push_back({&Control, Before});
  return true;
}

void TRepaintBatch::Release(TControl& Control) {
  for (TRepaintBatch* b = Control.App().FRepaintBatch; b; b = b->FOuter)
    std::erase_if(b->FMoves, [&](const TMove& m) {
      if (m.Control != &Control) return false;
      Control.Invalidate(m.Before);
      return true;
    });
}

void TRepaintBatch::Repaint(const TMove& Move) {
  if (Move.Control->FBounds == Move.Before) return;
  Move.Control->Invalidate(Move.Before);
  Move.Control->Invalidate(Move.Control->FBounds);
}

TWinControl::~TWinControl() {
  // Children owned elsewhere outlive this control; they only lose their place on it. Nothing is
  // repainted: the window goes with it.
  for (TControl* c : FControls) c->FParent = nullptr;
}

TControl* TWinControl::ControlAtPos(int X, int Y) const {
  auto it = std::find_if(FControls.rbegin(), FControls.rend(), [&](TControl* c) {
    return c->Visible() && c->ShownRect().Contains(X, Y);
  });
  return it == FControls.rend() ? nullptr : *it;
}

void TWinControl::PaintControls(TCanvas& Canvas) const {
  for (TControl* c : FControls)
    if (!c->FHasWindow && c->Visible() && Canvas.RectVisible(c->ShownRect())) c->Paint(Canvas);
}

void TWinControl::InvalidateClient(const TRect& Rect) {
  App().Backend().InvalidateRect(*this, Rect);
}

std::vector<TAccessible*> TWinControl::AccessibleChildren() const {
  std::vector<TAccessible*> children;
  for (TControl* c : FControls)
    if (c->Visible() && c->AccessibleRole() != roNone) children.push_back(c);
  return children;
}
