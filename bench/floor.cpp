// The floor for the start-up benchmark: the game's main window as a plain Qt program would
// write it, with the same menu bar and the eight pieces painted at their start places, and
// nothing else. What the game costs above this is the cost of its own machinery.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <array>

namespace {

struct Piece {
  QRect bounds;
  QColor fill;
};

const QColor gray(128, 128, 128);

// Back to front, as the game paints them.
const std::array<Piece, 8> pieces{{
    {QRect(56, 24, 65, 25), QColor(255, 0, 0)},
    {QRect(48, 48, 81, 25), QColor(255, 255, 0)},
    {QRect(40, 72, 97, 25), QColor(0, 128, 0)},
    {QRect(32, 96, 113, 25), QColor(0, 0, 255)},
    {QRect(24, 120, 129, 25), QColor(128, 0, 128)},
    {QRect(16, 144, 145, 25), gray},
    {QRect(168, 144, 145, 25), gray},
    {QRect(320, 144, 145, 25), gray},
}};

class Board : public QWidget {
 public:
  Board() { setFixedSize(480, 174); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (const Piece& piece : pieces) {
      painter.fillRect(piece.bounds, Qt::black);
      painter.fillRect(piece.bounds.adjusted(1, 1, -1, -1), piece.fill);
    }
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  QMainWindow window;
  window.setWindowTitle("Quindle");

  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("&New Game", QKeySequence(Qt::CTRL | Qt::Key_N));
  file->addSeparator();
  file->addAction("&Exit", QKeySequence(Qt::CTRL | Qt::Key_X), &window, &QWidget::close);
  QMenu* help = window.menuBar()->addMenu("&Help");
  help->addAction("&Rules", QKeySequence(Qt::CTRL | Qt::Key_R));
  help->addSeparator();
  help->addAction("&About", QKeySequence(Qt::CTRL | Qt::Key_A));

  window.setCentralWidget(new Board);
  window.setFixedSize(window.sizeHint());
  window.move(152, 117);
  window.show();
  return app.exec();
}
