#include "components/qt/qtdraw.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
      return IsSystemColor(Color) ? Palette.color(QPalette::Window)
                                  : QColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
  }
}

void TQtLook::AddFaceFile(const std::string& Face, const QString& File) {
  FUnreadFaceFiles.push_back({Face, File});
}

namespace {

bool SameFace(const std::string& A, const std::string& B) {
  return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool TQtLook::HasFace(const std::string& Name) const {
  return std::ranges::any_of(FUnreadFaceFiles,
                             [&](const TFaceFile& f) { return SameFace(f.Face, Name); }) ||
         QFontDatabase::families().contains(QString::fromStdString(Name), Qt::CaseInsensitive);
}

QFont TQtLook::OwnFace(const TFont& Font) {
  const auto unread = std::ranges::partition(
      FUnreadFaceFiles, [&](const TFaceFile& f) { return !SameFace(f.Face, Font.Name); });
  for (const TFaceFile& f : unread)
    if (QFontDatabase::addApplicationFont(f.File) < 0)
      std::fprintf(stderr, "%s: the face \"%s\" could not be read from %s\n",
                   qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                   f.Face.c_str(), qPrintable(f.File));
  FUnreadFaceFiles.erase(unread.begin(), unread.end());
  QFont font(QString::fromStdString(Font.Name));
  font.setPixelSize(std::abs(Font.Height));
  return font;
}

QFont TQtLook::Font(const TFont& Font) {
  auto it = FSubstitutes.find(Font.Name);
  if (it == FSubstitutes.end()) return OwnFace(Font);
  QFont font(it->second.Face);
  font.setPixelSize(std::abs(Font.Height) - it->second.Smaller);
  return font;
}

void TQtLook::SubstituteFace(const std::string& Name, const QString& Face, int Smaller) {
  FSubstitutes[Name] = {Face, Smaller};
}

namespace {

bool Enlarges(const QFont& Font, qreal Scale) {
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
  inImage.setFont(Font);
  inImage.setPen(Color);
  inImage.drawText(QRect(QPoint(0, 0), Rect.size()), Flags, Text);
  inImage.end();
  Painter.drawImage(Rect, image);
}

namespace {

// The format Qt paints pictures in: a picture already in it is not converted at each paint.
constexpr QImage::Format PictureFormat = QImage::Format_ARGB32_Premultiplied;

// What the colour table holds for a key that names no colour: a colour no picture can have, as
// each is opaque or wholly transparent.
constexpr QRgb Undefined = 1;

// An XPM of the plain kind this program's pictures are drawn in: one or two characters a pixel,
// at most 256 colours, each given under the key c as #RRGGBB or None. Its colours are looked up
// by the characters that name them. Each is opaque or wholly transparent, and so the same
// premultiplied or not.
struct TPlainXpm {
  int Width = 0, Height = 0, Chars = 0;
  std::vector<QRgb> Colour;  // by key, Undefined for a key that names none
  const char* const* Rows = nullptr;
};

// The index in the colour table of the Chars characters that name a colour.
constexpr std::size_t KeyAt(const char* P, int Chars) {
  const std::size_t first = static_cast<unsigned char>(P[0]);
  return Chars == 2 ? first << 8 | static_cast<unsigned char>(P[1]) : first;
}

// The header and the colours of a plain XPM; anything else is left to Qt's reader, which takes
// many times longer.
std::optional<TPlainXpm> ReadPlainXpm(const char* const* Xpm) {
  int values[4];
  std::string_view header = Xpm[0];
  for (int& v : values) {
    while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
    const auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), v);
    if (error != std::errc() || v <= 0) return std::nullopt;
    header.remove_prefix(static_cast<std::size_t>(end - header.data()));
  }
  const auto [width, height, colours, chars] = values;
  if (colours > 256 || chars > 2) return std::nullopt;
  TPlainXpm xpm{width, height, chars, std::vector<QRgb>(std::size_t(1) << (8 * chars), Undefined),
                Xpm + 1 + colours};
  for (int c = 0; c < colours; ++c) {
    const char* line = Xpm[1 + c];
    if (std::strlen(line) < static_cast<std::size_t>(chars)) return std::nullopt;
    std::string_view rest(line + chars);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.starts_with("c")) return std::nullopt;
    rest.remove_prefix(1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    QRgb rgb;
    if (rest == "None") {
      rgb = qRgba(0, 0, 0, 0);
    } else {
      unsigned value = 0;
      if (rest.size() != 7 || rest[0] != '#') return std::nullopt;
      const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + 7, value, 16);
      if (error != std::errc() || end != rest.data() + 7) return std::nullopt;
      rgb = 0xFF000000u | value;
    }
    xpm.Colour[KeyAt(line, chars)] = rgb;
  }
  return xpm;
}

// The rows of a plain XPM into pixels, each row Stride pixels after the one above it. False when
// a row is short or names an undefined colour.
template <int Chars>
bool ReadRowsOf(const TPlainXpm& Xpm, QRgb* Out, std::size_t Stride) {
  const QRgb* colours = Xpm.Colour.data();
  for (int y = 0; y < Xpm.Height; ++y, Out += Stride) {
    const char* row = Xpm.Rows[y];
    if (std::strlen(row) < static_cast<std::size_t>(Xpm.Width * Chars)) return false;
    for (int x = 0; x < Xpm.Width; ++x, row += Chars) {
      const QRgb colour = colours[KeyAt(row, Chars)];
      if (colour == Undefined) return false;
      Out[x] = colour;
    }
  }
  return true;
}

bool ReadRows(const TPlainXpm& Xpm, QRgb* Out, std::size_t Stride) {
  return Xpm.Chars == 1 ? ReadRowsOf<1>(Xpm, Out, Stride) : ReadRowsOf<2>(Xpm, Out, Stride);
}

// A picture in a 32-bit format with alpha, read by Qt's reader where it is not plain.
QImage ReadPicture(const TPicture& Picture, QImage::Format Format) {
  if (const std::optional<TPlainXpm> xpm = ReadPlainXpm(Picture.Xpm)) {
    QImage image(xpm->Width, xpm->Height, Format);
    // A line of a 32-bit image is a line of whole pixels.
    if (!image.isNull() && ReadRows(*xpm, reinterpret_cast<QRgb*>(image.bits()),
                                    static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb)))
      return image;
  }
  return QImage(Picture.Xpm).convertToFormat(Format);
}

}  // namespace

std::optional<TIconProperty> IconProperty(const TIcon& Pictures) {
  std::vector<TPlainXpm> xpms;
  std::size_t size = 0;
  for (const TPicture& picture : Pictures) {
    std::optional<TPlainXpm> xpm = ReadPlainXpm(picture.Xpm);
    if (!xpm) return std::nullopt;
    size += 2 + std::size_t(xpm->Width) * std::size_t(xpm->Height);
    xpms.push_back(*std::move(xpm));
  }
  // Every value is written below: none is cleared first.
  TIconProperty property{std::make_unique_for_overwrite<std::uint32_t[]>(size), size};
  std::uint32_t* out = property.Values.get();
  for (const TPlainXpm& xpm : xpms) {
    *out++ = static_cast<std::uint32_t>(xpm.Width);
    *out++ = static_cast<std::uint32_t>(xpm.Height);
    if (!ReadRows(xpm, out, std::size_t(xpm.Width))) return std::nullopt;
    out += std::size_t(xpm.Width) * std::size_t(xpm.Height);
  }
  return property;
}

const QImage& TQtLook::Image(const TPicture& Picture) {
  auto it = FImages.find(Picture.Xpm);
  if (it == FImages.end())
    it = FImages.emplace(Picture.Xpm, ReadPicture(Picture, PictureFormat)).first;
  return it->second;
}
