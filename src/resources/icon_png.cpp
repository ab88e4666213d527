// Draws the application icon at another size for the desktop's icon theme and the window's
// icon, as crisp as the original. At a whole multiple of its size every pixel becomes a square
// of pixels. At any other size a plain rescale, by a fraction such as 48/32, would turn every
// one-pixel outline into lines of one or two pixels at random; there each row and column of
// the picture is classed instead: outlines stay one pixel wide, the fills between them grow by
// the scale, and what is left of the new size goes to the empty margins around the picture.
// Writes PNG, or XPM in the original's own colour characters when the output ends in .xpm.
//
//   quindle_icon_png <icon.xpm> <size> <icon.png|icon.xpm>
//
// The icons it draws are kept in the tree (src/resources); the icon_images target draws them
// again, and a test checks that they are as this tool draws them.

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr QRgb Outline = qRgb(0, 0, 0);

// Spreads Width pixels as evenly as whole pixels allow over Lines lines, appended to Widths.
void Spread(std::vector<int>& Widths, int Lines, int Width) {
  for (int i = 0; i < Lines; ++i) Widths.push_back((i + 1) * Width / Lines - i * Width / Lines);
}

// How many pixels of the new size each row (Rows) or column of Image takes, or an empty list
// if the picture cannot be fitted into Size.
std::vector<int> Widths(const QImage& Image, bool Rows, int Size) {
  const int lines = Rows ? Image.height() : Image.width();
  const int along = Rows ? Image.width() : Image.height();
  auto at = [&](int line, int i) { return Rows ? Image.pixel(i, line) : Image.pixel(line, i); };
  auto blank = [&](int line) {
    for (int i = 0; i < along; ++i)
      if (qAlpha(at(line, i)) != 0) return false;
    return true;
  };
  // An outline runs along the line: two neighbouring outline pixels, not a crossing.
  auto outline = [&](int line) {
    for (int i = 1; i < along; ++i)
      if (at(line, i - 1) == Outline && at(line, i) == Outline) return true;
    return false;
  };

  int first = 0;
  while (first < lines && blank(first)) ++first;
  int last = lines;
  while (last > first && blank(last - 1)) --last;

  const double scale = double(Size) / lines;
  std::vector<int> picture;
  for (int line = first; line < last;) {
    if (outline(line)) {
      picture.push_back(1);
      ++line;
      continue;
    }
    int end = line;
    while (end < last && !outline(end)) ++end;
    Spread(picture, end - line, int(std::lround((end - line) * scale)));
    line = end;
  }

  int left = Size;
  for (int width : picture) left -= width;
  const int margins = first + (lines - last);
  if (left < 0 || (left > 0 && margins == 0)) return {};
  const int before = margins == 0 ? 0 : left * first / margins;
  std::vector<int> widths;
  Spread(widths, first, before);
  widths.insert(widths.end(), picture.begin(), picture.end());
  Spread(widths, lines - last, left - before);
  return widths;
}

// Every pixel of a whole multiple of the picture's size: each line of the picture Scale times.
std::vector<int> Repeated(int Lines, int Scale) { return std::vector<int>(Lines, Scale); }

// Writes Image as XPM with the colour table of Xpm (the picture it was drawn from), in its
// order and characters, the array named after the file.
bool SaveXpm(const QImage& Image, const QString& Xpm, const QString& Path) {
  QFile source(Xpm);
  if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QStringList table;
  std::map<QRgb, QChar> letters;
  const QRegularExpression colour(QString::fromLatin1(R"re(^"(.) c (#[0-9A-Fa-f]{6}|None)",?$)re"));
  QTextStream in(&source);
  while (!in.atEnd()) {
    const QRegularExpressionMatch match = colour.match(in.readLine().trimmed());
    if (!match.hasMatch()) continue;
    const QString value = match.captured(2);
    letters[value == QLatin1String("None") ? 0u : QColor(value).rgba()] = match.captured(1)[0];
    table << QStringLiteral("\"%1 c %2\",\n").arg(match.captured(1), value);
  }
  // Constant as the program is built, so that the program reads the pixels then.
  QString text = QStringLiteral("/* XPM */\nstatic constexpr const char* %1_xpm[] = {\n")
                     .arg(QFileInfo(Path).completeBaseName());
  text +=
      QStringLiteral("\"%1 %2 %3 1\",\n").arg(Image.width()).arg(Image.height()).arg(table.size());
  text += table.join(QString());
  for (int row = 0; row < Image.height(); ++row) {
    text += QLatin1Char('"');
    for (int column = 0; column < Image.width(); ++column) {
      const QRgb pixel = Image.pixel(column, row);
      const auto it = letters.find(qAlpha(pixel) == 0 ? 0u : pixel);
      if (it == letters.end()) return false;
      text += it->second;
    }
    text += row + 1 < Image.height() ? QStringLiteral("\",\n") : QStringLiteral("\"};\n");
  }
  QFile out(Path);
  return out.open(QIODevice::WriteOnly | QIODevice::Text) && out.write(text.toUtf8()) >= 0;
}

// For each pixel of the new size, the row or column of the picture it shows.
std::vector<int> SourceOf(const std::vector<int>& Widths) {
  std::vector<int> source;
  for (int line = 0; line < int(Widths.size()); ++line)
    source.insert(source.end(), Widths[line], line);
  return source;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <icon.xpm> <size> <icon.png|icon.xpm>\n", argv[0]);
    return 2;
  }
  const QImage icon =
      QImage(QString::fromLocal8Bit(argv[1]), "XPM").convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "%s: bad size %s\n", argv[0], argv[2]);
    return 2;
  }
  const bool whole = size % icon.width() == 0 && size % icon.height() == 0;
  const std::vector<int> columns =
      whole ? Repeated(icon.width(), size / icon.width()) : Widths(icon, false, size);
  const std::vector<int> rows =
      whole ? Repeated(icon.height(), size / icon.height()) : Widths(icon, true, size);
  if (columns.empty() || rows.empty()) {
    std::fprintf(stderr, "%s: %s does not fit into %s pixels\n", argv[0], argv[1], argv[2]);
    return 1;
  }

  const std::vector<int> x = SourceOf(columns);
  const std::vector<int> y = SourceOf(rows);
  QImage drawn(size, size, QImage::Format_ARGB32);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column)
      drawn.setPixel(column, row, icon.pixel(x[column], y[row]));
  const QString path = QString::fromLocal8Bit(argv[3]);
  if (path.endsWith(QLatin1String(".xpm")) ? !SaveXpm(drawn, QString::fromLocal8Bit(argv[1]), path)
                                           : !drawn.save(path, "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
