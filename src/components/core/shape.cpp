#include "components/core/shape.h"

#include "components/core/canvas.h"

void TShape::Paint(TCanvas& Canvas) {
  const TRect r = ShownRect();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // The bounds filled with the pen, then the inside with the brush: each edge of a fill is put
  // on the device's pixels by itself, so at every scale the outline is a ring of whole pixels.
  Canvas.FillRect(r, Pen.Color);
  if (r.Width() > 2 && r.Height() > 2)
    Canvas.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, Brush.Color);
}
