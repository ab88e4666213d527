// Crispness on Qt's offscreen platform, at whole and fractional scales: every logical pixel the
// game paints covers whole device pixels in one exact colour. The blocks' outlines and the
// panels' bevels are unbroken lines a logical pixel thick, the About picture shows only the
// colours of its bitmap, and nowhere is a colour a blend of two. The texts and the push button
// are left out: Qt's font and style code draws them, smoothing on purpose.
#include <QBackingStore>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "components/core/shape.h"
#include "components/core/stdctrls.h"
#include "support/qt_game_test.h"
#include "support/qt_play.h"
#include "windows/keyboardplay.h"

namespace {

// Where a widget's logical pixels fall in a grabbed image: logical coordinate v at device
// coordinate v * Scale + Origin on each axis. At scale 1.5 a widget may start half-way into a
// device pixel.
struct TGrid {
  double Scale;
  QPointF Origin;

  double Device(double v, Qt::Orientation axis) const {
    return v * Scale + (axis == Qt::Horizontal ? Origin.x() : Origin.y());
  }
  // The device pixels [first, last) lying wholly inside logical [from, to) on an axis.
  std::pair<int, int> Inside(double from, double to, Qt::Orientation axis) const {
    return {int(std::ceil(Device(from, axis))), int(std::floor(Device(to, axis)))};
  }
  // The first and the last logical pixel a device pixel overlaps on an axis.
  std::pair<int, int> Touched(int d, Qt::Orientation axis) const {
    const double o = axis == Qt::Horizontal ? Origin.x() : Origin.y();
    return {int(std::floor((d - o) / Scale)), int(std::ceil((d + 1 - o) / Scale)) - 1};
  }
  QRect WhollyInside(const TRect& r) const {
    const auto [x0, x1] = Inside(r.Left, r.Right, Qt::Horizontal);
    const auto [y0, y1] = Inside(r.Top, r.Bottom, Qt::Vertical);
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
  }
  // Every device pixel the logical rectangle overlaps, even in part.
  QRect Cover(const TRect& r) const {
    return QRect(QPoint(int(std::floor(Device(r.Left, Qt::Horizontal))),
                        int(std::floor(Device(r.Top, Qt::Vertical)))),
                 QPoint(int(std::ceil(Device(r.Right, Qt::Horizontal))) - 1,
                        int(std::ceil(Device(r.Bottom, Qt::Vertical))) - 1));
  }
};

TRect Translated(TRect r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

QString Name(QRgb c) { return QColor(c).name(); }

// The colours met in an area of the image, outside the masked rectangles, that are not in the
// set: each with how many device pixels show it and the first of them.
QString ForeignColours(const QImage& image, const QRect& area, const QSet<QRgb>& allowed,
                       const std::vector<QRect>& masked = {}) {
  std::map<QRgb, std::pair<QPoint, int>> found;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (allowed.contains(c) ||
          std::ranges::any_of(masked, [&](const QRect& m) { return m.contains(x, y); }))
        continue;
      ++found.try_emplace(c, QPoint(x, y), 0).first->second.second;
    }
  QStringList colours;
  for (const auto& [c, where] : found)
    if (colours.size() < 4)
      colours << QString("%1 on %2 device pixels, the first at %3,%4")
                     .arg(Name(c))
                     .arg(where.second)
                     .arg(where.first.x())
                     .arg(where.first.y());
  if (found.size() > 4) colours << QString("%1 more colours").arg(found.size() - 4);
  return colours.join("; ");
}

// A straight line of a frame in logical pixels: a column (a vertical side) or a row at Edge,
// from From to To along it, as many logical pixels thick as it has bands.
struct TSide {
  Qt::Orientation Line;
  int Edge, From, To;
};

// The colours a scan across a side meets at a logical position along it: the colour before
// it, each band's, the colour after it; nothing where no clean reading is due, as where
// another outline crosses.
using TExpected = std::function<std::optional<std::vector<QRgb>>(int)>;

// Scanned across, towards growing coordinates, at every device pixel along it, a crisp side
// reads as runs of device pixels: the colour before it, one run per band of floor(scale) or
// ceil(scale) pixels, the colour after it; the bands start within half a device pixel of
// where the edge falls, and at the same device pixel all along the side.
QString CheckSide(const QImage& image, const TGrid& grid, const TSide& side,
                  const TExpected& expected) {
  const Qt::Orientation along = side.Line,
                        across = along == Qt::Vertical ? Qt::Horizontal : Qt::Vertical;
  const double edge = grid.Device(side.Edge, across);
  const auto [first, last] = grid.Inside(side.From, side.To, along);
  std::optional<std::pair<int, int>> bands;  // where the first band starts and the last ends
  int read = 0;
  for (int a = first; a < last; ++a) {
    const auto [lo, hi] = grid.Touched(a, along);
    const auto colours = expected(lo);
    if (!colours || expected(hi) != colours) continue;
    const int count = int(colours->size()) - 2;
    const int from = int(std::floor(edge - grid.Scale / 2));
    const int to = int(std::floor(grid.Device(side.Edge + count, across) + grid.Scale / 2));
    struct Run {
      QRgb Color;
      int Start, Length;
    };
    std::vector<Run> runs;
    for (int d = from; d <= to; ++d) {
      const QRgb c = along == Qt::Vertical ? image.pixel(d, a) : image.pixel(a, d);
      if (runs.empty() || runs.back().Color != c)
        runs.push_back({c, d, 1});
      else
        ++runs.back().Length;
    }
    bool crisp = runs.size() == colours->size();
    for (std::size_t k = 0; crisp && k < runs.size(); ++k) {
      crisp = runs[k].Color == (*colours)[k];
      if (k > 0 && k + 1 < runs.size())
        crisp = crisp && runs[k].Length >= int(std::floor(grid.Scale)) &&
                runs[k].Length <= int(std::ceil(grid.Scale));
    }
    crisp = crisp && std::abs(runs[1].Start - edge) <= 0.5;
    if (crisp) {
      const std::pair<int, int> here{runs[1].Start,
                                     runs[runs.size() - 2].Start + runs[runs.size() - 2].Length};
      if (!bands) bands = here;
      crisp = *bands == here;
    }
    if (!crisp) {
      QStringList seen, due;
      for (const Run& run : runs) seen << QString("%1 x%2").arg(Name(run.Color)).arg(run.Length);
      for (QRgb c : *colours) due << Name(c);
      return QString(
                 "%1 side at logical %2 %3 (%4..%5 along): at device %6 %7 from %8 reads %9, "
                 "where %10 is due")
          .arg(along == Qt::Vertical ? "vertical" : "horizontal",
               along == Qt::Vertical ? "column" : "row")
          .arg(side.Edge)
          .arg(side.From)
          .arg(side.To - 1)
          .arg(along == Qt::Vertical ? "row" : "column")
          .arg(a)
          .arg(from)
          .arg(seen.join(", "), due.join(", "));
    }
    ++read;
  }
  if (read == 0)
    return QString("no device pixel along the side at logical %1 could be read").arg(side.Edge);
  return {};
}

// The four sides of a frame `thickness` logical pixels thick just inside a rectangle, the
// corners left out.
std::vector<TSide> SidesOf(const TRect& r, int thickness) {
  return {{Qt::Vertical, r.Left, r.Top + thickness, r.Bottom - thickness},
          {Qt::Vertical, r.Right - thickness, r.Top + thickness, r.Bottom - thickness},
          {Qt::Horizontal, r.Top, r.Left + thickness, r.Right - thickness},
          {Qt::Horizontal, r.Bottom - thickness, r.Left + thickness, r.Right - thickness}};
}

// Stretched without smoothing, each device pixel wholly inside the picture shows the
// bitmap's pixel under its centre, give or take one where rounding meets a boundary between
// two of them, and so only a colour of the bitmap's palette.
QString CheckPicture(const QImage& image, const TGrid& grid, const TRect& r,
                     const TPicture& picture) {
  const QImage bitmap = QImage(picture.Xpm).convertToFormat(QImage::Format_RGB32);
  QSet<QRgb> palette;
  int width = 0, height = 0, colours = 0;
  std::sscanf(picture.Xpm[0], "%d %d %d", &width, &height, &colours);
  for (int k = 1; k <= colours; ++k)
    palette.insert(QColor(QString(picture.Xpm[k]).section(' ', -1)).rgb());
  if (bitmap.size() != QSize(width, height) || palette.size() != colours)
    return "the bitmap does not read back";
  const QRect inside = grid.WhollyInside(r);
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      const double u = ((x + 0.5 - grid.Origin.x()) / grid.Scale - r.Left) * width / r.Width();
      const double v = ((y + 0.5 - grid.Origin.y()) / grid.Scale - r.Top) * height / r.Height();
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const QPoint p(std::clamp(int(u) + dx, 0, width - 1),
                         std::clamp(int(v) + dy, 0, height - 1));
          found = bitmap.pixel(p) == c;
        }
      if (!palette.contains(c) || !found)
        return QString("device %1,%2 is %3, not the bitmap's pixel near %4,%5")
            .arg(x)
            .arg(y)
            .arg(Name(c))
            .arg(int(u))
            .arg(int(v));
    }
  return {};
}

// The colours the game paints its blocks and bases in.
const std::map<std::string, QRgb> Fills = {
    {"A", qRgb(255, 0, 0)},     {"B", qRgb(255, 255, 0)},   {"C", qRgb(0, 128, 0)},
    {"D", qRgb(0, 0, 255)},     {"E", qRgb(128, 0, 128)},   {"L", qRgb(128, 128, 128)},
    {"M", qRgb(128, 128, 128)}, {"R", qRgb(128, 128, 128)},
};
const QRgb Black = qRgb(0, 0, 0);

// What the main window shows at a logical pixel by the pieces' places: the frontmost piece's
// outline or fill there, or the background.
struct TLook {
  QRgb Color;
  bool Outline;
};

TLook LookAt(int x, int y, QRgb background) {
  TLook look{background, false};
  for (TControl* control : Form1->Controls()) {
    const TRect& r = control->BoundsRect();
    if (!dynamic_cast<TShape*>(control) || !r.Contains(x, y)) continue;
    const bool outline = x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1;
    look = {outline ? Black : Fills.at(control->Name()), outline};
  }
  return look;
}

// The main window as it is on the screen: its backing store, with what the repaints of the
// changed parts left in it, read while the client's paint is open, the only time Qt lends it
// out. A grab() would paint everything afresh.
class TPaintedWindow : public QObject {
 public:
  explicit TPaintedWindow(QWidget* AClient) : FClient(AClient) {
    FClient->installEventFilter(this);
  }
  ~TPaintedWindow() override { FClient->removeEventFilter(this); }

  QImage Image;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched != FClient || Event->type() != QEvent::Paint) return false;
    static_cast<QObject*>(FClient)->event(Event);  // the client paints first
    QPaintDevice* device = FClient->window()->backingStore()->paintDevice();
    if (device && device->devType() == QInternal::Image)
      Image = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    return true;
  }

 private:
  QWidget* FClient;
};

}  // namespace

class HiDpiTest : public TGameTest {
  Q_OBJECT

 private slots:
  // After each of a few moves, as the client paints itself at its own origin and as it sits
  // in its window, below the menu bar: on a fractional scale the two fall differently on the
  // device pixels. And what the window shows after repainting only what changed is what a
  // full repaint gives.
  void board() {
    QWidget* window = game->Window();
    QWidget* client = game->Client();
    const QRgb background = client->palette().color(QPalette::Window).rgb();
    QSet<QRgb> allowed{Black, background};
    for (const auto& [name, fill] : Fills) allowed.insert(fill);
    const QPointF placed = client->mapTo(window, QPoint(0, 0));
    const TRect area{0, 0, client->width(), client->height()};
    {
      // The first showing's paint, done before the moves so that each repaints only what it
      // changes.
      TPaintedWindow tap(client);
      client->update();
      QTRY_VERIFY(!tap.Image.isNull());
    }
    // A block onto an empty base, another onto the middle one, the first onto the second.
    const std::pair<char, char> moves[] = {{'L', 'R'}, {'L', 'M'}, {'R', 'M'}};
    int made = 0;
    for (const auto& [from, to] : moves) {
      QImage painted;
      {
        TPaintedWindow tap(client);
        MoveByMouse(client, from, to);
        QTRY_VERIFY(!tap.Image.isNull());
        QTest::qWait(10);  // should the move paint twice, the later paint stands
        painted = tap.Image;
      }
      QCOMPARE(MoveCount, ++made);
      const QImage own = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const double scale = own.devicePixelRatio();
      QCOMPARE(whole.devicePixelRatio(), scale);
      const struct {
        const char* name;
        const QImage& image;
        TGrid grid;
      } views[] = {{"the client alone", own, {scale, {0, 0}}},
                   {"the window", whole, {scale, placed * scale}}};
      for (const auto& view : views) {
        const QString where = QString("%1 after move %2").arg(view.name).arg(MoveCount);
        const QString foreign = ForeignColours(view.image, view.grid.WhollyInside(area), allowed);
        QVERIFY2(foreign.isEmpty(), qPrintable(where + ": " + foreign));
        for (TControl* control : Form1->Controls()) {
          if (!dynamic_cast<TShape*>(control)) continue;
          for (const TSide& side : SidesOf(control->BoundsRect(), 1)) {
            const TExpected expected = [&](int t) -> std::optional<std::vector<QRgb>> {
              std::vector<QRgb> colours;
              for (int k = -1; k <= 1; ++k) {
                const int e = side.Edge + k;
                const TLook look =
                    side.Line == Qt::Vertical ? LookAt(e, t, background) : LookAt(t, e, background);
                if (look.Outline != (k == 0)) return std::nullopt;
                colours.push_back(look.Color);
              }
              return colours;
            };
            const QString fault = CheckSide(view.image, view.grid, side, expected);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QString("%1, piece %2: %3")
                                    .arg(where, QString::fromStdString(control->Name()), fault)));
          }
        }
      }
      QCOMPARE(painted.size(), whole.size());
      const QRect inside = views[1].grid.WhollyInside(area);
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
          if (painted.pixel(x, y) != whole.pixel(x, y))
            QFAIL(qPrintable(QString("after move %1 the window shows %2 at device %3,%4 where a "
                                     "full repaint gives %5")
                                 .arg(MoveCount)
                                 .arg(Name(painted.pixel(x, y)))
                                 .arg(x)
                                 .arg(y)
                                 .arg(Name(whole.pixel(x, y)))));
    }
  }

  // The marks of keyboard play, with a block in hand over another pile: the ring and the lines
  // are unbroken and as thick at every place, nowhere a blend of two colours, and the pieces
  // still where the game has them.
  void keyboardMarks() {
    QWidget* client = game->Client();
    QTest::keyClick(game->Window()->windowHandle(), Qt::Key_1);
    QTest::keyClick(game->Window()->windowHandle(), Qt::Key_Right);
    QVERIFY(Form1->KeyboardPlay().PickedUp() == Form1->A);
    QCOMPARE(Form1->A->Left(), 56);
    const QImage image = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TGrid grid{image.devicePixelRatio(), {0, 0}};
    const QRgb background = client->palette().color(QPalette::Window).rgb(),
               ring = client->palette().color(QPalette::Highlight).rgb(),
               white = qRgb(255, 255, 255), red = Fills.at("A");
    QSet<QRgb> allowed{Black, background, ring, white};
    for (const auto& [name, fill] : Fills) allowed.insert(fill);
    const QString foreign = ForeignColours(
        image, grid.WhollyInside({0, 0, client->width(), client->height()}), allowed);
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign));

    const TKeyboardPlay::TMarks marks = Form1->KeyboardPlay().Marks();
    const auto check = [&](const char* what, const TRect& r, int thickness,
                           std::vector<QRgb> outward, std::vector<QRgb> inward) {
      const std::vector<TSide> sides = SidesOf(r, thickness);
      for (std::size_t k = 0; k < sides.size(); ++k) {
        // Left and top sides are met from outside, right and bottom ones from inside.
        const auto colours = k % 2 == 0 ? outward : inward;
        const QString fault = CheckSide(image, grid, sides[k], [&](int) { return colours; });
        QVERIFY2(fault.isEmpty(), qPrintable(QString(what) + ": " + fault));
      }
    };
    // The ring is one colour two pixels thick: across each side, a run of it as long as two
    // logical pixels are, starting where its edge falls, the same all along.
    for (const TSide& side : SidesOf(marks.Ring, 2)) {
      const bool vertical = side.Line == Qt::Vertical;
      const auto [first, last] =
          grid.Inside(side.From, side.To, vertical ? Qt::Vertical : Qt::Horizontal);
      const Qt::Orientation across = vertical ? Qt::Horizontal : Qt::Vertical;
      const int from = int(std::floor(grid.Device(side.Edge, across))) - 2;
      const int to = std::min(int(std::ceil(grid.Device(side.Edge + 2, across))) + 2,
                              vertical ? image.width() : image.height());
      std::optional<std::pair<int, int>> band;
      for (int a = first; a < last; ++a) {
        int start = -1, length = 0;
        for (int d = from; d < to; ++d) {
          const QRgb c = vertical ? image.pixel(d, a) : image.pixel(a, d);
          QVERIFY2(c == ring || c == background,
                   qPrintable(QString("ring at %1: %2").arg(d).arg(Name(c))));
          if (c == ring && start < 0) start = d;
          if (c == ring) ++length;
        }
        QVERIFY(std::abs(start - grid.Device(side.Edge, across)) <= 0.5);
        QVERIFY(length >= int(std::floor(2 * grid.Scale)) &&
                length <= int(std::ceil(2 * grid.Scale)));
        if (!band) band = std::pair{start, length};
        QCOMPARE(std::pair(start, length), *band);
      }
      QVERIFY(band);
    }
    check("the block in hand", marks.Picked, 2, {red, Black, white, red}, {red, white, Black, red});
    check("the block drawn small", marks.Held, 1, {background, Black, red},
          {red, Black, background});
  }

  void boxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("pictures");
    QTest::newRow("AboutBox") << "AboutBox" << 1;
    QTest::newRow("AboutBox1") << "AboutBox1" << 0;
    QTest::newRow("AboutBox2") << "AboutBox2" << 0;
  }

  // Grabbed while the box is open: the panel's two bevels, lowered outside and raised inside,
  // are lines of the palette's Dark and Light with nothing between them and the face; the
  // picture is stretched without smoothing; the rest is the face, bar the texts and the button.
  void boxes() {
    QFETCH(QString, box);
    QFETCH(int, pictures);
    TForm* form = BoxNamed(box);
    QImage image;
    QPalette palette;
    QPoint origin;
    TModalCloser closer([&](QWidget* modal) {
      QTest::qWait(20);
      image = modal->grab().toImage().convertToFormat(QImage::Format_RGB32);
      palette = modal->palette();
      origin = ClientOf(*form)->mapTo(modal, QPoint(0, 0));
    });
    form->ShowModal();
    QVERIFY(closer.Seen);
    const TGrid grid{image.devicePixelRatio(), QPointF(origin) * image.devicePixelRatio()};
    const QRgb face = palette.color(QPalette::Window).rgb(),
               dark = palette.color(QPalette::Dark).rgb(),
               light = palette.color(QPalette::Light).rgb();
    QVERIFY(face != dark && face != light && dark != light);
    std::vector<QRect> masked;  // texts, pictures and buttons
    int seen = 0;
    for (TControl* control : form->Controls()) {
      if (dynamic_cast<TButton*>(control)) masked.push_back(grid.Cover(control->BoundsRect()));
      auto* panel = dynamic_cast<TPanel*>(control);
      if (!panel) continue;
      for (const TSide& side : SidesOf(panel->BoundsRect(), 2)) {
        const QString fault = CheckSide(image, grid, side, [&](int) {
          return std::optional<std::vector<QRgb>>({face, dark, light, face});
        });
        QVERIFY2(fault.isEmpty(), qPrintable(box + " panel: " + fault));
      }
      for (TControl* child : panel->Controls()) {
        const TRect r = Translated(child->BoundsRect(), panel->Left(), panel->Top());
        masked.push_back(grid.Cover(r));
        if (auto* picture = dynamic_cast<TImage*>(child)) {
          const QString fault = CheckPicture(image, grid, r, picture->Picture);
          QVERIFY2(fault.isEmpty(), qPrintable(box + " picture: " + fault));
          ++seen;
        }
      }
    }
    QCOMPARE(seen, pictures);
    const QString foreign = ForeignColours(image, image.rect(), {face, dark, light}, masked);
    QVERIFY2(foreign.isEmpty(), qPrintable(box + ": " + foreign));
  }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_qttest.moc"
