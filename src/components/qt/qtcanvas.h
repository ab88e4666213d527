#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include "components/core/canvas.h"

// The desktop's own colours come from the widget's palette.
QColor ToQColor(TColor Color, const QPalette& Palette);

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

class TQtCanvas : public TCanvas {
 public:
  TQtCanvas(QPainter& APainter, const QPalette& APalette)
      : FPainter(APainter), FPalette(APalette) {}

  void FillRect(const TRect& Rect, TColor Color) override {
    FPainter.fillRect(ToQRect(Rect), ToQColor(Color, FPalette));
  }

 private:
  QPainter& FPainter;
  const QPalette& FPalette;
};
