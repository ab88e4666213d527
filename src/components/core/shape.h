#pragma once

#include "components/core/control.h"

// A rectangle filled with the brush and outlined by the pen, one pixel wide, over exactly the
// control's bounds.
class TShape : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

  TBrush Brush;
  TPen Pen;

  void Paint(TCanvas& Canvas) override;
};
