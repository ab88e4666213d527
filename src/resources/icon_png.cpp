// Draws the application icon at a larger size for the desktop's icon theme, as crisp as the
// original. A plain rescale by a fraction such as 48/32 turns every one-pixel outline into
// lines of one or two pixels at random. Here each row and column of the picture is classed
// instead: outlines stay one pixel wide, the fills between them grow by the scale, and what
// is left of the new size goes to the empty margins around the picture.
//
//   quindle_icon_png <icon.xpm> <size> <icon.png>

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
    std::fprintf(stderr, "usage: %s <icon.xpm> <size> <icon.png>\n", argv[0]);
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
  const std::vector<int> columns = Widths(icon, false, size);
  const std::vector<int> rows = Widths(icon, true, size);
  if (columns.empty() || rows.empty()) {
    std::fprintf(stderr, "%s: %s does not fit into %s pixels\n", argv[0], argv[1], argv[2]);
    return 1;
  }

  const std::vector<int> x = SourceOf(columns);
  const std::vector<int> y = SourceOf(rows);
  QImage png(size, size, QImage::Format_ARGB32);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column)
      png.setPixel(column, row, icon.pixel(x[column], y[row]));
  if (!png.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
