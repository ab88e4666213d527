#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <string>

#include "components/core/canvas.h"
#include "components/core/stdctrls.h"

// The desktop's own colours come from the widget's palette.
QColor ToQColor(TColor Color, const QPalette& Palette);

QFont ToQFont(const TFont& Font);
// The picture as an image, decoded once and kept for the rest of the run.
const QImage& ImageOf(const TPicture& Picture);

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

class TQtCanvas : public TCanvas {
 public:
  TQtCanvas(QPainter& APainter, const QPalette& APalette)
      : FPainter(APainter), FPalette(APalette) {}

  void FillRect(const TRect& Rect, TColor Color) override {
    FPainter.fillRect(ToQRect(Rect), ToQColor(Color, FPalette));
  }

  void TextRect(const TRect& Rect, const std::string& Text, const TFont& Font) override {
    FPainter.save();
    FPainter.setClipRect(ToQRect(Rect), Qt::IntersectClip);
    FPainter.setFont(ToQFont(Font));
    FPainter.setPen(ToQColor(Font.Color, FPalette));
    FPainter.drawText(ToQRect(Rect), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      QString::fromStdString(Text));
    FPainter.restore();
  }

  void StretchDraw(const TRect& Rect, const TPicture& Picture) override {
    FPainter.drawImage(ToQRect(Rect), ImageOf(Picture));
  }

 private:
  QPainter& FPainter;
  const QPalette& FPalette;
};
