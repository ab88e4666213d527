/*
 * Paints panels, labels and images on the canvas it is handed, and carries out a button's click. A
 * label uses its form's font both to measure its caption and to paint it, so an automatic size
 * matches the text drawn. A click runs the handler first and then hands the button's modal result
 * to the form.
 */
#include "components/core/stdctrls.h"

#include "components/core/application.h"
#include "components/core/canvas.h"
#include "components/core/form.h"
#include "components/core/keys.h"

namespace {

// One pixel of frame: the top and left edges in one colour, the right and bottom edges, the
// top-right and bottom-left corners included, in the other. Returns the rectangle inside.
TRect Frame3D(TCanvas& Canvas, TRect r, TColor TopLeft, TColor BottomRight) {
  Canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, TopLeft);
  Canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, TopLeft);
  Canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, BottomRight);
  Canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, BottomRight);
  return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

TRect Bevel(TCanvas& Canvas, TRect r, TPanelBevel Bevel) {
  switch (Bevel) {
    case bvLowered:
      return Frame3D(Canvas, r, clBtnShadow, clBtnHighlight);
    case bvRaised:
      return Frame3D(Canvas, r, clBtnHighlight, clBtnShadow);
    case bvNone:
      break;
  }
  return r;
}

}  // namespace

void TPanel::PaintBevels(TCanvas& Canvas) const {
  // The nested call draws the outer bevel first and the inner one goes in the rectangle it leaves:
  // with both, a 100 by 40 panel has its second ring just inside (1, 1, 99, 39). With bvNone the
  // rectangle comes back whole, so a lone inner bevel lies on the panel's edge.
  Bevel(Canvas, Bevel(Canvas, {0, 0, Width(), Height()}, BevelOuter), BevelInner);
}

void TLabel::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  if (AutoSize) {
    const TSize size = App().Backend().TextExtent(Font(), FCaption);
    SetBounds(Left(), Top(), size.cx, size.cy);
  }
  Invalidate(BoundsRect());
}

const TFont& TLabel::Font() {
  static const TFont standard;
  TForm* form = ParentForm();
  return form ? form->Font : standard;
}

void TLabel::Paint(TCanvas& Canvas) {
  const TRect shown = ShownRect();
  Canvas.FillRect(shown, Parent()->Color);
  Canvas.TextRect(shown, FCaption, Font(), BiDiMode());
}

void TImage::Paint(TCanvas& Canvas) {
  if (!Picture.Xpm) return;
  if (Stretch)
    Canvas.StretchDraw(ShownRect(), Picture);
  else
    Canvas.Draw(ShownRect(), Picture);
}

TAccessible* TLabel::AccessibleDescribed() const {
  TForm* form = ParentForm();
  return form && form->AccessibleRole() == roDialog ? form : nullptr;
}

void TButton::Click() {
  if (TForm* form = ParentForm(); form && !App().TakesInput(*form)) return;
  if (OnClick) OnClick(this);
  // Read after the handler has run, so a handler can set or clear the result for this very click.
  if (ModalResult == mrNone) return;
  if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
}

std::string TButton::AccessibleName() const { return WithoutAccessMark(Caption); }
