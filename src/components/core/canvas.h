#pragma once

#include <string>

#include "components/core/graphics.h"

// What a control needs to paint itself. The backend draws on its own surface through it; a
// test can record it instead.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
  // Text wrapped at the rectangle's width and clipped to it, from its top-left corner, or read
  // from its top-right corner.
  virtual void TextRect(const TRect& Rect, const std::string& Text, const TFont& Font,
                        TBiDiMode Reading) = 0;
  // The picture scaled to fill the rectangle.
  virtual void StretchDraw(const TRect& Rect, const TPicture& Picture) = 0;
  // The picture at its own size from the rectangle's top-left corner, cut off at its edges.
  virtual void Draw(const TRect& Rect, const TPicture& Picture) = 0;
  // Whether any of the rectangle is being painted: what lies wholly outside may be left out.
  virtual bool RectVisible(const TRect&) const { return true; }
};
