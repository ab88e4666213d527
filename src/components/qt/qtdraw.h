#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "components/core/graphics.h"

// The core's colours, fonts, rectangles and pictures in Qt's terms, and text drawn the way the
// component layer shows it.

// The desktop's own colours come from the widget's palette.
QColor ToQColor(TColor Color, const QPalette& Palette);

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

inline Qt::LayoutDirection ToLayoutDirection(TBiDiMode Mode) {
  return Mode == bdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

// Text as a label or a button shows it, reading the painter's way. A face with bitmaps only has
// glyphs for an unscaled screen alone; on a scaled one its text is drawn at that size and enlarged
// pixel by pixel, so that it keeps its size, its lines and its line breaks. On a screen of fewer
// than 24 bits a pixel, Qt draws such a face garbled, several times over itself: there the text is
// drawn into a 32-bit image first, which comes out right, and the image onto the screen.
void DrawText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text,
              const QFont& Font, const QColor& Color);
// Whether DrawText goes through an image for text in this font on this device; where it does
// not, the text is Qt's own.
bool DrawsTextThroughImage(const QFont& Font, const QPaintDevice& Device);

// How the core's fonts and pictures come out in Qt for the windows of one backend: the faces
// of the program's own font files, the faces that stand in for missing ones, and each picture
// decoded once.
class TQtLook {
 public:
  // ProgramName begins what the look tells the player on standard error.
  explicit TQtLook(std::string ProgramName) : FProgramName(std::move(ProgramName)) {}

  // The face a font file holds is known from now on, and the file is read the first time a font
  // in that face is asked for: reading it scans every character it has, and the main window may
  // show no text in it.
  void AddFaceFile(const std::string& Face, const QString& File);
  // Whether the windows can show the face: one the system lists, or one of a face file.
  bool HasFace(const std::string& Name) const;
  // A font as the windows show it: its face at its size, or what stands in for a face that is
  // missing.
  QFont Font(const TFont& Font);
  // A font in its own face at its size, whatever stands in for the face.
  QFont OwnFace(const TFont& Font);
  // From now on a font that names the face is shown in another face, smaller by some pixels.
  void SubstituteFace(const std::string& Name, const QString& Face, int Smaller);

  // The picture as an image, decoded once and kept as long as this lives: the same image as
  // Qt's own reader makes of it.
  const QImage& Image(const TPicture& Picture);

 private:
  struct TSubstitute {
    QString Face;
    int Smaller = 0;
  };
  struct TFaceFile {
    std::string Face;
    QString File;
  };
  std::string FProgramName;
  std::vector<TFaceFile> FUnreadFaceFiles;
  std::unordered_map<std::string, TSubstitute> FSubstitutes;
  std::unordered_map<const char* const*, QImage> FImages;
};
