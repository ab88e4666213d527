#include "components/qt/qtbackend.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "components/core/application.h"
#include "components/core/form.h"
#include "components/qt/formwindow.h"
#include "components/qt/qtcanvas.h"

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

bool EnlargesText(const QFont& Font, qreal Scale) {
  return Scale != 1 && !QFontDatabase::isSmoothlyScalable(QFontInfo(Font).family());
}

void DrawText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text,
              const QFont& Font, const QColor& Color) {
  if (!EnlargesText(Font, Painter.device()->devicePixelRatioF())) {
    Painter.setFont(Font);
    Painter.setPen(Color);
    Painter.drawText(Rect, Flags, Text);
    return;
  }
  QImage image(Rect.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter unscaled(&image);
  unscaled.setFont(Font);
  unscaled.setPen(Color);
  unscaled.drawText(image.rect(), Flags, Text);
  unscaled.end();
  Painter.drawImage(Rect, image);
}

const QImage& ImageOf(const TPicture& Picture) {
  static std::unordered_map<const char* const*, QImage> images;
  auto it = images.find(Picture.Xpm);
  if (it == images.end()) it = images.emplace(Picture.Xpm, QImage(Picture.Xpm)).first;
  return it->second;
}

namespace {

// A key press as a shortcut: the key with exactly the modifiers held. Keys that no shortcut
// can name, and any press with the Meta key held, give scNone.
TShortCut ShortCutOf(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
  if (m & Qt::MetaModifier) return scNone;
  const int key = e.key();
  std::uint16_t code = 0;
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    code = static_cast<std::uint16_t>(key);
  else if (key == Qt::Key_Return || key == Qt::Key_Enter)
    code = 13;
  else if (key == Qt::Key_Space)
    code = 32;
  if (code == 0) return scNone;
  TShiftState shift = 0;
  if (m & Qt::ShiftModifier) shift |= ssShift;
  if (m & Qt::ControlModifier) shift |= ssCtrl;
  if (m & Qt::AltModifier) shift |= ssAlt;
  return ShortCut(code, shift);
}

// The game's face, shipped by Debian's fonts-wine; fontconfig does not list it by itself.
void LoadFonts() {
  const char* face = "/usr/share/wine/fonts/ms_sans_serif.ttf";
  if (QFile::exists(face)) QFontDatabase::addApplicationFont(face);
}

}  // namespace

// Sees every input event first. While a block is being dragged, no key does anything: not
// the menu's shortcuts, nor its access letters. Otherwise a key press is offered to the
// form it was made in as a shortcut.
class TInputFilter : public QObject {
 public:
  explicit TInputFilter(TQtBackend& ABackend) : FBackend(ABackend) {}

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    const bool dragging = Application && Application->DragManager().Dragging();
    switch (Event->type()) {
      case QEvent::ShortcutOverride:
        if (dragging) Event->accept();
        return dragging;
      case QEvent::KeyRelease:
        return dragging;
      case QEvent::KeyPress:
        return dragging || ShortCut(Watched, static_cast<QKeyEvent&>(*Event));
      default:
        return false;
    }
  }

 private:
  // A window under a modal box takes no keys, even those sent to it directly.
  bool ShortCut(QObject* Watched, const QKeyEvent& Event) {
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (!widget) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != widget->window()) return false;
    TForm* form = FBackend.FormOf(widget->window());
    return form && form->IsShortCut(ShortCutOf(Event));
  }

  TQtBackend& FBackend;
};

TQtBackend::TQtBackend() : FFilter(std::make_unique<TInputFilter>(*this)) {
  const QByteArray exe = QFile::encodeName(QCoreApplication::applicationFilePath());
  QCoreApplication::setApplicationName(
      QString::fromLocal8Bit(TitleFromExeName({exe.constData(), std::size_t(exe.size())})));
  // The desktop entry this program is installed with, so that the desktop can tell the two
  // belong together.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quindle.Quindle"));
  LoadFonts();
  qApp->installEventFilter(FFilter.get());
}

TQtBackend::~TQtBackend() {
  qApp->removeEventFilter(FFilter.get());
  for (auto& [form, window] : FWindows) delete window;
  if (FCursor != crDefault) QGuiApplication::restoreOverrideCursor();
}

TFormWindow* TQtBackend::Window(TForm& Form) {
  if (auto it = FWindows.find(&Form); it != FWindows.end()) return it->second;
  auto* window = new TFormWindow(*this, Form);
  FWindows[&Form] = window;
  FClients[&Form] = window->Client();
  return window;
}

QWidget* TQtBackend::WindowOf(TForm& Form) { return Window(Form); }

QWidget* TQtBackend::ClientOf(const TWinControl& Control) const {
  auto it = FClients.find(&Control);
  return it == FClients.end() ? nullptr : it->second;
}

TForm* TQtBackend::FormOf(const QWidget* Widget) const {
  auto it = std::ranges::find_if(FWindows, [&](auto& entry) { return entry.second == Widget; });
  return it == FWindows.end() ? nullptr : &it->second->Form();
}

// The first showing puts the frame where the form says; later ones leave it where it was.
void TQtBackend::Place(TForm& Form, TFormWindow& Window) {
  if (Window.Placed) return;
  Window.Placed = true;
  if (Form.Position == poDesigned) {
    Window.move(Form.Left(), Form.Top());
    return;
  }
  // Centred by the outer size. Before its first showing a window has no frame yet, so it is
  // taken to get the same frame as the main window.
  QMargins frame;
  if (Application && Application->MainForm())
    if (QWidget* main = ClientOf(*Application->MainForm()); main && main->window()->windowHandle())
      frame = main->window()->windowHandle()->frameMargins();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int outerWidth = Window.width() + frame.left() + frame.right();
  const int outerHeight = Window.height() + frame.top() + frame.bottom();
  Window.move(std::max(0, (screen.width() - outerWidth) / 2),
              std::max(0, (screen.height() - outerHeight) / 2));
}

void TQtBackend::InvalidateRect(TWinControl& Window, const TRect& Rect) {
  if (QWidget* client = ClientOf(Window)) client->update(ToQRect(Rect));
}

void TQtBackend::CaptionChanged(TForm& Form) {
  if (auto it = FWindows.find(&Form); it != FWindows.end())
    it->second->setWindowTitle(QString::fromStdString(Form.Caption()));
}

int TQtBackend::ShowModal(TForm& Form) {
  TFormWindow* window = Window(Form);
  Place(Form, *window);
  // A box belongs to the main window: the desktop keeps it above and lists it with it.
  if (Application && Application->MainForm() && Application->MainForm() != &Form) {
    window->winId();
    window->windowHandle()->setTransientParent(WindowOf(*Application->MainForm())->windowHandle());
  }
  window->exec();
  return Form.ModalResult();
}

void TQtBackend::CloseForm(TForm& Form) {
  if (auto it = FWindows.find(&Form); it != FWindows.end()) it->second->close();
}

void TQtBackend::Show(TForm& Form) {
  TFormWindow* window = Window(Form);
  Place(Form, *window);
  window->show();
}

int TQtBackend::Run(TForm& MainForm) {
  if (Application && Application->Icon.Xpm)
    QApplication::setWindowIcon(QPixmap::fromImage(ImageOf(Application->Icon)));
  Show(MainForm);
  return QApplication::exec();
}

void TQtBackend::FormDestroyed(TForm& Form) {
  auto it = FWindows.find(&Form);
  if (it == FWindows.end()) return;
  TFormWindow* window = it->second;
  FWindows.erase(it);
  std::erase_if(FClients, [&](auto& entry) { return entry.second->window() == window; });
  delete window;
}

// A press made with no other button down already holds the mouse: Qt sends every pointer event
// to the widget pressed until the last button is up. A press made while another button is down
// is not followed so, and its release could be lost; only then does the drag take a grab of
// its own, since each grab and its release wait for the X server.
void TQtBackend::CaptureMouse(TForm* Form) {
  if (!Form) {
    if (FGrab) FGrab->releaseMouse();
    FGrab = nullptr;
    return;
  }
  QWidget* client = ClientOf(*Form);
  if (!client || QGuiApplication::mouseButtons() == Qt::LeftButton) return;
  client->grabMouse();
  FGrab = client;
}

TSize TQtBackend::TextExtent(const TFont& Font, const std::string& Text) {
  const QFontMetrics metrics(ToQFont(Font));
  return {metrics.horizontalAdvance(QString::fromStdString(Text)), metrics.height()};
}

void TQtBackend::SetCursor(TCursor Cursor) {
  if (Cursor == FCursor) return;
  const Qt::CursorShape shape = Cursor == crDrag ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
  if (FCursor == crDefault)
    QGuiApplication::setOverrideCursor(shape);
  else if (Cursor == crDefault)
    QGuiApplication::restoreOverrideCursor();
  else
    QGuiApplication::changeOverrideCursor(shape);
  FCursor = Cursor;
}
