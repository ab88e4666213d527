#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>
#include <string>

#include "components/core/graphics.h"

// The core's colours, fonts, rectangles and pictures in Qt's terms, and text drawn the way the
// component layer shows it.

// The desktop's own colours come from the widget's palette.
QColor ToQColor(TColor Color, const QPalette& Palette);

// A font as Qt shows it: its face at its size, or what stands in for a face that is missing.
QFont ToQFont(const TFont& Font);
// From now on a font that names the face is shown in another face, smaller by some pixels. An
// empty Face puts the face itself back.
void SubstituteFace(const std::string& Name, const QString& Face, int Smaller);

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

// Text as a label or a button shows it. A face with bitmaps only has glyphs for an unscaled
// screen alone; on a scaled one its text is drawn at that size and enlarged pixel by pixel, so
// that it keeps its size, its lines and its line breaks. On a screen of fewer than 24 bits a
// pixel, Qt draws such a face garbled, several times over itself: there the text is drawn
// into a 32-bit image first, which comes out right, and the image onto the screen.
void DrawText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text,
              const QFont& Font, const QColor& Color);
// Whether DrawText goes through an image for text in this font on this device; where it does
// not, the text is Qt's own.
bool DrawsTextThroughImage(const QFont& Font, const QPaintDevice& Device);

// The picture as an image, decoded once and kept for the rest of the run: the same image as
// Qt's own reader makes of it.
const QImage& ImageOf(const TPicture& Picture);
