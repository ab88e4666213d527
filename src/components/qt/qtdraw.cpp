#include "components/qt/qtdraw.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <cstdlib>
#include <unordered_map>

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

namespace {

struct TSubstitute {
  QString Face;
  int Smaller = 0;
};
std::unordered_map<std::string, TSubstitute> Substitutes;

}  // namespace

QFont ToQFont(const TFont& Font) {
  auto it = Substitutes.find(Font.Name);
  if (it == Substitutes.end()) {
    QFont font(QString::fromStdString(Font.Name));
    font.setPixelSize(std::abs(Font.Height));
    return font;
  }
  QFont font(it->second.Face);
  font.setPixelSize(std::abs(Font.Height) - it->second.Smaller);
  return font;
}

void SubstituteFace(const std::string& Name, const QString& Face, int Smaller) {
  if (Face.isEmpty())
    Substitutes.erase(Name);
  else
    Substitutes[Name] = {Face, Smaller};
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

const QImage& ImageOf(const TPicture& Picture) {
  static std::unordered_map<const char* const*, QImage> images;
  auto it = images.find(Picture.Xpm);
  if (it == images.end()) it = images.emplace(Picture.Xpm, QImage(Picture.Xpm)).first;
  return it->second;
}
