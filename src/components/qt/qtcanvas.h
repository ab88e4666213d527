#pragma once

#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <string>

#include "components/core/canvas.h"
#include "components/qt/qtdraw.h"

// A control paints itself on a widget through this.
class TQtCanvas : public TCanvas {
 public:
  // Dirty is the part of the widget being painted.
  TQtCanvas(QPainter& APainter, const QPalette& APalette, const QRegion& ADirty, TQtLook& ALook)
      : FPainter(APainter), FPalette(APalette), FDirty(ADirty), FLook(ALook) {}

  bool RectVisible(const TRect& Rect) const override { return FDirty.intersects(ToQRect(Rect)); }

  void FillRect(const TRect& Rect, TColor Color) override {
    FPainter.fillRect(ToQRect(Rect), ToQColor(Color, FPalette));
  }

  // Aligned as the core says whatever Qt's own layout direction: the painter reads that way,
  // and the side is given absolutely.
  void TextRect(const TRect& Rect, const std::string& Text, const TFont& Font,
                TBiDiMode Reading) override {
    FPainter.save();
    FPainter.setClipRect(ToQRect(Rect), Qt::IntersectClip);
    FPainter.setLayoutDirection(ToLayoutDirection(Reading));
    const Qt::Alignment side = Reading == bdRightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    DrawText(FPainter, ToQRect(Rect), side | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextWordWrap,
             QString::fromStdString(Text), FLook.Font(Font), ToQColor(Font.Color, FPalette));
    FPainter.restore();
  }

  void StretchDraw(const TRect& Rect, const TPicture& Picture) override {
    FPainter.drawImage(ToQRect(Rect), FLook.Image(Picture));
  }

  void Draw(const TRect& Rect, const TPicture& Picture) override {
    FPainter.save();
    FPainter.setClipRect(ToQRect(Rect), Qt::IntersectClip);
    // Drawn at its own size from the top left corner; the clip cuts what reaches past Rect.
    FPainter.drawImage(QPoint(Rect.Left, Rect.Top), FLook.Image(Picture));
    FPainter.restore();
  }

 private:
  QPainter& FPainter;
  const QPalette& FPalette;
  const QRegion& FDirty;
  TQtLook& FLook;
};
