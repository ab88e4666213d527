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
// Text as a label or a button shows it. A face with bitmaps only, as the game's own is, has
// glyphs for an unscaled screen alone; on a scaled one its text is drawn at that size and
// enlarged pixel by pixel, so that it keeps its size, its lines and its line breaks.
void DrawText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text,
              const QFont& Font, const QColor& Color);
// Whether DrawText enlarges text in this font on a device of this scale.
bool EnlargesText(const QFont& Font, qreal Scale);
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
    DrawText(FPainter, ToQRect(Rect), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QString::fromStdString(Text), ToQFont(Font), ToQColor(Font.Color, FPalette));
    FPainter.restore();
  }

  void StretchDraw(const TRect& Rect, const TPicture& Picture) override {
    FPainter.drawImage(ToQRect(Rect), ImageOf(Picture));
  }

 private:
  QPainter& FPainter;
  const QPalette& FPalette;
};
