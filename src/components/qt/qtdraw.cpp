#include "components/qt/qtdraw.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "components/core/component.h"
#include "components/core/xpm.h"

QColor ToQColor(TColor Color, const QPalette& Palette) {
  switch (Color) {
    case clBtnFace:
      return Palette.color(QPalette::Window);
    case clBtnShadow:
      return Palette.color(QPalette::Dark);
    case clBtnHighlight:
      return Palette.color(QPalette::Light);
    case clWindowText:
      return Palette.color(QPalette::WindowText);
    case clHighlight:
      return Palette.color(QPalette::Highlight);
    default:
      // A system colour without a case of its own gets the window's background; any other is split
      // into its red, green and blue.
      return IsSystemColor(Color) ? Palette.color(QPalette::Window)
                                  : QColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
  }
}

void TQtLook::AddFaceFile(const std::string& Face, const QString& File) {
  FUnreadFaceFiles.push_back({Face, File});
}

// A face whose file is still waiting counts as there, so asking doesn't read the file.
bool TQtLook::HasFace(const std::string& Name) const {
  return std::ranges::any_of(FUnreadFaceFiles,
                             [&](const TFaceFile& f) { return SameText(f.Face, Name); }) ||
         QFontDatabase::families().contains(QString::fromStdString(Name), Qt::CaseInsensitive);
}

QFont TQtLook::OwnFace(const TFont& Font) {
  const auto unread =
      std::partition(FUnreadFaceFiles.begin(), FUnreadFaceFiles.end(),
                     [&](const TFaceFile& f) { return !SameText(f.Face, Font.Name); });
  for (auto f = unread; f != FUnreadFaceFiles.end(); ++f)
    if (QFontDatabase::addApplicationFont(f->File) < 0)
      std::fprintf(stderr, "%s: the face \"%s\" could not be read from %s\n", FProgramName.c_str(),
                   f->Face.c_str(), qPrintable(f->File));
  FUnreadFaceFiles.erase(unread, FUnreadFaceFiles.end());
  QFont font(QString::fromStdString(Font.Name));
  font.setPixelSize(std::abs(Font.Height));
  return font;
}

QFont TQtLook::Font(const TFont& Font) {
  auto it = FSubstitutes.find(Font.Name);
  if (it == FSubstitutes.end()) return OwnFace(Font);
  QFont font(it->second.Face);
  // With a height of -16 and Smaller 2 the substitute is shown at 14 pixels.
  font.setPixelSize(std::abs(Font.Height) - it->second.Smaller);
  return font;
}

void TQtLook::SubstituteFace(const std::string& Name, const QString& Face, int Smaller) {
  FSubstitutes[Name] = {Face, Smaller};
}

namespace {

bool Enlarges(const QFont& Font, qreal Scale) {
  // QFontInfo tells the family Qt really uses, which may not be the one asked for.
  return Scale != 1 && !QFontDatabase::isSmoothlyScalable(QFontInfo(Font).family());
}

}  // namespace

bool DrawsTextThroughImage(const QFont& Font, const QPaintDevice& Device) {
  return Device.depth() < 24 || Enlarges(Font, Device.devicePixelRatioF());
}

void DrawText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text,
              const QFont& Font, const QColor& Color) {
  const QPaintDevice& device = *Painter.device();
  if (!DrawsTextThroughImage(Font, device)) {
    Painter.setFont(Font);
    Painter.setPen(Color);
    Painter.drawText(Rect, Flags, Text);
    return;
  }
  // A face that is enlarged is drawn at its own size; any other at the screen's.
  const qreal ratio = Enlarges(Font, device.devicePixelRatioF()) ? 1 : device.devicePixelRatioF();
  QImage image(Rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter inImage(&image);
  inImage.setLayoutDirection(Painter.layoutDirection());
  inImage.setFont(Font);
  inImage.setPen(Color);
  inImage.drawText(QRect(QPoint(0, 0), Rect.size()), Flags, Text);
  inImage.end();
  Painter.drawImage(Rect, image);
}

namespace {

// The format Qt paints pictures in: a picture already in it is not converted at each paint.
constexpr QImage::Format PictureFormat = QImage::Format_ARGB32_Premultiplied;

// The pixels of a picture of the plain kind, row by row into Out, each row Stride pixels after
// the one above: copied where they were read as the program was built.
bool ReadPixels(const TPicture& Picture, const TPlainXpmHeader& Header, std::uint32_t* Out,
                std::size_t Stride) {
  // Without ready pixels the XPM text itself is read, which can fail.
  if (!Picture.Pixels) return ReadPlainXpm(Picture.Xpm, Header, Out, Stride);
  const auto width = static_cast<std::size_t>(Header.Width);
  // The source rows follow each other without gaps, while Out moves on by Stride, which may be
  // wider than the picture.
  for (int y = 0; y < Header.Height; ++y, Out += Stride)
    std::memcpy(Out, Picture.Pixels + std::size_t(y) * width, width * sizeof(std::uint32_t));
  return true;
}

// A picture in a 32-bit format with alpha, read by Qt's reader where it is not plain.
QImage ReadPicture(const TPicture& Picture, QImage::Format Format) {
  if (const std::optional<TPlainXpmHeader> header = PlainXpmHeader(Picture.Xpm)) {
    QImage image(header->Width, header->Height, Format);
    // A line of a 32-bit image is a line of whole pixels.
    if (!image.isNull() &&
        ReadPixels(Picture, *header, reinterpret_cast<std::uint32_t*>(image.bits()),
                   static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t)))
      return image;
  }
  // Also reached when the plain reading fails; what Qt can't read either comes back as a null
  // image.
  return QImage(Picture.Xpm).convertToFormat(Format);
}

}  // namespace

const QImage& TQtLook::Image(const TPicture& Picture) {
  auto it = FImages.find(Picture.Xpm);
  // A null image is kept like any other, so an unreadable picture isn't tried again at each paint.
  if (it == FImages.end())
    it = FImages.emplace(Picture.Xpm, ReadPicture(Picture, PictureFormat)).first;
  return it->second;
}
