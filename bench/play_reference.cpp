// The Qt reference for the play benchmark: the least a Qt Widgets program must do to show the
// same move. The window of the start-up floor (QMainWindow, menu bar File/Help with 2 items each, a
// fixed 480x174 board below it), the board being one plain QWidget that paints the 5 blocks and 3
// bases where the game has them (1-pixel black outline, filled), and plays them:
//   left press on the top block of a pile: setOverrideCursor (refusing: it is over itself)
//   motion: asks the piece under the pointer (frontmost; a block or an empty base wider
//           than the dragged block, with nothing on it, accepts); changeOverrideCursor when
//           the answer changes
//   release over an accepting piece: the block goes there, update() on its old and new
//           rectangles, setWindowTitle("Qtref - Moves : N"); restoreOverrideCursor always.
// No mouse grab of its own (the button's implicit grab carries the drag), no event filter,
// no modal boxes. With --grab (an experiment, not the reference) the board also calls
// grabMouse() on the press and releaseMouse() on the release.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

namespace {

struct Piece {
  QRect r;
  QColor c;
};

class Board : public QWidget {
 public:
  bool grab = false;
  Board() {
    setFixedSize(480, 174);
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const int w[5] = {65, 81, 97, 113, 129};
    static const QColor col[5] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 128, 0),
                                  QColor(0, 0, 255), QColor(128, 0, 128)};
    for (int k = 0; k < 5; ++k) p[k] = {QRect(56 - 8 * k, 24 + 24 * k, w[k], 25), col[k]};
    for (int b = 0; b < 3; ++b)
      p[5 + b] = {QRect(16 + 152 * b, 144, 145, 25), QColor(128, 128, 128)};
    // Piles from the bottom up: base, then blocks.
    for (int b = 0; b < 3; ++b) n[b] = 0;
    pile[0][n[0]++] = 4, pile[0][n[0]++] = 3, pile[0][n[0]++] = 2, pile[0][n[0]++] = 1,
    pile[0][n[0]++] = 0;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.fillRect(rect(), palette().color(QPalette::Window));
    for (const Piece& q : p) {  // creation order: later ones in front
      g.fillRect(q.r, Qt::black);
      g.fillRect(q.r.adjusted(1, 1, -1, -1), q.c);
    }
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || src >= 0) return;
    const int at = pieceAt(e->position().toPoint());
    if (at < 0 || at >= 5 || pileOfTop(at) < 0) return;
    src = at;
    accepting = false;
    if (grab) grabMouse();
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

  void mouseMoveEvent(QMouseEvent* e) override {
    if (src < 0) return;
    const bool a = accepts(e->position().toPoint()) >= 0;
    if (a == accepting) return;
    accepting = a;
    QGuiApplication::changeOverrideCursor(a ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || src < 0) return;
    const int to = accepts(e->position().toPoint());
    QGuiApplication::restoreOverrideCursor();
    if (grab) releaseMouse();
    const int s = src;
    src = -1;
    if (to < 0) return;
    const int from = pileOfTop(s);
    const QRect old = p[s].r;
    const QRect& t = p[top(to)].r;
    p[s].r.moveTo(t.left() + t.width() / 2 - p[s].r.width() / 2, t.top() - 24);
    --n[from];
    pile[to][n[to]++] = s;
    update(old);
    update(p[s].r);
    window()->setWindowTitle(QString("Reference - Moves : %1").arg(++moves));
  }

 private:
  int pieceAt(QPoint q) const {
    if (!rect().contains(q)) return -1;
    for (int i = 7; i >= 0; --i)
      if (p[i].r.contains(q)) return i;
    return -1;
  }
  // The top piece of pile b: its top block, or its base when it has none.
  int top(int b) const { return n[b] ? pile[b][n[b] - 1] : 5 + b; }
  // The pile whose top piece is i (a block, or a base with nothing on it), or -1.
  int pileOfTop(int i) const {
    for (int b = 0; b < 3; ++b)
      if (top(b) == i) return b;
    return -1;
  }
  // The pile the dragged block may be dropped on at q, or -1.
  int accepts(QPoint q) const {
    const int at = pieceAt(q);
    if (at < 0) return -1;
    const int b = pileOfTop(at);
    return b >= 0 && p[src].r.width() < p[at].r.width() ? b : -1;
  }

  Piece p[8];  // A..E, then the bases L, M, R
  int pile[3][5];
  int n[3];
  int src = -1;
  bool accepting = false;
  int moves = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto* board = new Board;
  for (int i = 1; i < argc; ++i) board->grab |= !std::strcmp(argv[i], "--grab");
  QMainWindow w;
  QMenu* file = w.menuBar()->addMenu("&File");
  file->addAction("&New Game", QKeySequence("Ctrl+N"), [] {});
  file->addAction("E&xit", QKeySequence("Ctrl+X"), &w, &QWidget::close);
  QMenu* help = w.menuBar()->addMenu("&Help");
  help->addAction("&Rules", QKeySequence("Ctrl+R"), [] {});
  help->addAction("&About", QKeySequence("Ctrl+A"), [] {});
  w.setCentralWidget(board);
  w.layout()->setSizeConstraint(QLayout::SetFixedSize);
  w.setWindowTitle("Reference");
  w.show();
  return app.exec();
}
