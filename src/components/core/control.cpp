#include "components/core/control.h"

#include <algorithm>

#include "components/core/application.h"
#include "components/core/form.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const TRect old = FBounds;
  FBounds = Bounds(ALeft, ATop, AWidth, AHeight);
  if (FBounds == old) return;
  Invalidate(old);
  Invalidate(FBounds);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (FParent) {
    Invalidate(FBounds);
    std::erase(FParent->FControls, this);
  }
  FParent = AParent;
  if (FParent) {
    FParent->FControls.push_back(this);
    Invalidate(FBounds);
  }
}

TForm* TControl::ParentForm() {
  TControl* c = this;
  while (c->FParent) c = c->FParent;
  return dynamic_cast<TForm*>(c);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Invalidate(FBounds);
}

bool TControl::DragOver(TControl* Source, int X, int Y, TDragState State) {
  bool accept = false;
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, accept);
  return accept;
}

void TControl::DragDrop(TControl* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::Invalidate(const TRect& Rect) {
  if (FParent && Application) Application->Backend().InvalidateRect(*FParent, Rect);
}

TWinControl::~TWinControl() {
  // Children owned elsewhere outlive this control; they only lose their place on it. Nothing is
  // repainted: the window goes with it.
  for (TControl* c : FControls) c->FParent = nullptr;
}

TControl* TWinControl::ControlAtPos(int X, int Y) const {
  auto it = std::find_if(FControls.rbegin(), FControls.rend(), [&](TControl* c) {
    return c->Visible() && c->BoundsRect().Contains(X, Y);
  });
  return it == FControls.rend() ? nullptr : *it;
}

void TWinControl::PaintControls(TCanvas& Canvas) const {
  for (TControl* c : FControls)
    if (c->Visible() && !dynamic_cast<TWinControl*>(c)) c->Paint(Canvas);
}
