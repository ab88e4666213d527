#pragma once

#include "components/core/graphics.h"

// What a control needs to paint itself. The backend draws on its own surface through it; a
// test can record it instead.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
};
