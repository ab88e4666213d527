#include "components/core/shape.h"

#include "components/core/canvas.h"

void TShape::Paint(TCanvas& Canvas) {
  const TRect& r = BoundsRect();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // The outline is four one-pixel bars rather than a stroked line, so that it lands on whole
  // device pixels at every scale.
  Canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, Pen.Color);
  Canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, Pen.Color);
  Canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, Pen.Color);
  Canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, Pen.Color);
  if (r.Width() > 2 && r.Height() > 2)
    Canvas.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, Brush.Color);
}
