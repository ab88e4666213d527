#include "components/qt/qtdraw.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <charconv>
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

QFont ToQFont(const TFont& Font) {
  QFont font(QString::fromStdString(Font.Name));
  font.setPixelSize(std::abs(Font.Height));
  return font;
}

QFont TQtLook::Font(const TFont& Font) const {
  auto it = FSubstitutes.find(Font.Name);
  if (it == FSubstitutes.end()) return ToQFont(Font);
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

// The format Qt paints pictures in and hands the window's icon on in: a picture already in it is
// neither converted at each paint nor once more for the icon.
constexpr QImage::Format PictureFormat = QImage::Format_ARGB32_Premultiplied;

// What the colour table holds for a key that names no colour: a colour no picture can have, as
// each is opaque or wholly transparent.
constexpr QRgb Undefined = 1;

// The rows of an XPM, each pixel its colour looked up by the Chars characters that name it.
// False when a row is short or names an undefined colour.
template <int Chars>
bool ReadRows(const char* const* Rows, QImage& Image, const QRgb* Colour) {
  const int width = Image.width();
  for (int y = 0; y < Image.height(); ++y) {
    const char* row = Rows[y];
    if (std::strlen(row) < static_cast<std::size_t>(width * Chars)) return false;
    // A line of a 32-bit image is a line of whole pixels.
    auto* out = reinterpret_cast<QRgb*>(Image.scanLine(y));
    for (int x = 0; x < width; ++x, row += Chars) {
      std::size_t key = static_cast<unsigned char>(row[0]);
      if constexpr (Chars == 2) key = key << 8 | static_cast<unsigned char>(row[1]);
      const QRgb colour = Colour[key];
      if (colour == Undefined) return false;
      out[x] = colour;
    }
  }
  return true;
}

// An XPM of the plain kind this program's pictures are drawn in, read straight into the picture
// format: one or two characters a pixel, at most 256 colours, each given under the key c as
// #RRGGBB or None. Anything else is left to Qt's reader, which takes many times longer.
std::optional<QImage> ReadPlainXpm(const char* const* Xpm) {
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
  QImage image(width, height, PictureFormat);
  if (image.isNull()) return std::nullopt;
  std::vector<QRgb> colour(std::size_t(1) << (8 * chars), Undefined);
  for (int c = 0; c < colours; ++c) {
    const char* line = Xpm[1 + c];
    if (std::strlen(line) < static_cast<std::size_t>(chars)) return std::nullopt;
    std::string_view rest(line + chars);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.starts_with("c")) return std::nullopt;
    rest.remove_prefix(1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    QRgb rgb;
    // Each colour is opaque or wholly transparent, and so premultiplied as it stands.
    if (rest == "None") {
      rgb = qRgba(0, 0, 0, 0);
    } else {
      unsigned value = 0;
      if (rest.size() != 7 || rest[0] != '#') return std::nullopt;
      const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + 7, value, 16);
      if (error != std::errc() || end != rest.data() + 7) return std::nullopt;
      rgb = 0xFF000000u | value;
    }
    std::size_t key = static_cast<unsigned char>(line[0]);
    if (chars == 2) key = key << 8 | static_cast<unsigned char>(line[1]);
    colour[key] = rgb;
  }
  const char* const* rows = Xpm + 1 + colours;
  if (!(chars == 1 ? ReadRows<1>(rows, image, colour.data())
                   : ReadRows<2>(rows, image, colour.data())))
    return std::nullopt;
  return image;
}

}  // namespace

const QImage& TQtLook::Image(const TPicture& Picture) {
  auto it = FImages.find(Picture.Xpm);
  if (it == FImages.end()) {
    std::optional<QImage> plain = ReadPlainXpm(Picture.Xpm);
    it = FImages
             .emplace(Picture.Xpm, plain ? *std::move(plain)
                                         : QImage(Picture.Xpm).convertToFormat(PictureFormat))
             .first;
  }
  return it->second;
}
