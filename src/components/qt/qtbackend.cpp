#include "components/qt/qtbackend.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/faces.h"
#include "components/core/form.h"
#include "components/qt/formwindow.h"
#include "components/qt/handle.h"
#include "components/qt/qtaccessible.h"
#include "components/qt/qtdraw.h"
#include "components/qt/x11frames.h"

TQtBackend::TQtBackend(const std::string& ExeName)
    : FProgramName(ProgramName(ExeName)),
      FLook(FProgramName),
      FAccessibility(std::make_unique<TQtAccessibility>()) {
  QCoreApplication::setApplicationName(QString::fromLocal8Bit(TitleFromExeName(ExeName)));
}

void TQtBackend::AddFontFile(const std::string& Path, const std::string& Face,
                             const std::string& Package) {
  const QString file = QFile::decodeName(Path.c_str());
  if (QFile::exists(file))
    FLook.AddFaceFile(Face, file);
  else if (!Package.empty() &&
           std::ranges::find(FMissingFacePackages, Package) == FMissingFacePackages.end())
    FMissingFacePackages.push_back(Package);
}

// The texts are fitted to their rooms, and the player is told on one line of each face that is
// missing and of what shows instead.
void TQtBackend::ChooseFaces() {
  for (const TStandIn& s : FitTexts(*FApplication, *this)) {
    std::string line = FProgramName + ": the face \"" + s.Name + "\" is missing";
    for (const std::string& package : FMissingFacePackages) line += " (package " + package + ")";
    if (s.Face.empty()) {
      line += "; no face at hand fits its texts";
    } else {
      FLook.SubstituteFace(s.Name, QString::fromStdString(s.Face), s.Smaller);
      line += "; its texts are shown in " + s.Face + " at " + std::to_string(s.Pixels) + " pixels";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

TQtBackend::~TQtBackend() {
  FWindows.clear();
  if (FCursor != crDefault) QGuiApplication::restoreOverrideCursor();
}

TFormWindow* TQtBackend::Window(TForm& Form) {
  if (auto it = FWindows.find(&Form); it != FWindows.end()) return it->second.get();
  // All forms are made before the first is shown: their texts decide the faces.
  if (FWindows.empty()) {
    FApplication = &Form.App();
    ChooseFaces();
  }
  TFormWindow* window;
  if (&Form == Form.App().MainForm())
    window = new TMainFormWindow(Form, FLook, *FAccessibility);
  else
    window = new TBoxWindow(Form, FLook, *FAccessibility);
  window->OnFirstActive = [this, window] { Refit(*window); };
  window->OnActive = [this, window] {
    FAccessibility->Activated(window->Form(), window->Widget());
  };
  FWindows.emplace(&Form, window);
  return window;
}

// Only the main form's window cannot be shown modally.
TBoxWindow& TQtBackend::Box(TForm& Form) { return dynamic_cast<TBoxWindow&>(*Window(Form)); }

QWidget* TQtBackend::WindowOf(TForm& Form) { return &Window(Form)->Widget(); }

// Moves the frame where the form says, if it says anywhere.
namespace {

TRect ToTRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

// The screen as the core places windows on it, as it is now. On X11 in the screen's own
// pixels, for Qt's would be rounded on a scaled screen and put a window a pixel away from its
// place; elsewhere in Qt's.
TScreenArea ScreenArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (const std::optional<QRect> whole = X11Frames::Screen())
    return {ToTRect(*whole), ToTRect(X11Frames::WorkArea(*whole)), screen->devicePixelRatio()};
  return {ToTRect(screen->geometry()), ToTRect(screen->availableGeometry()), 1};
}

QMargins ToQMargins(const TMargins& m) { return {m.Left, m.Top, m.Right, m.Bottom}; }

TSize Grown(QSize Size, const QMargins& Frame) {
  return {Size.width() + Frame.left() + Frame.right(),
          Size.height() + Frame.top() + Frame.bottom()};
}

}  // namespace

// The first showing puts the frame where the form says, the next ones where the player left
// it, each with the frame it will have, in the screen's place as it is now.
void TQtBackend::Place(TForm& Form, TFormWindow& Window) {
  const TScreenArea screen = ScreenArea();
  QWidget& widget = Window.Widget();
  Window.Target.reset();
  if (X11Frames::Screen()) {
    widget.winId();
    const QRect client = X11Frames::Client(widget).value_or(QRect());
    const QMargins frame = ToQMargins(Form.FrameToPlaceWith());
    Window.TargetFrame = frame;
    // The client area back where it was: the frame may be another now.
    std::optional<TPoint> left;
    if (Window.LeftAt)
      left = TPoint{Window.LeftAt->x() - frame.left(), Window.LeftAt->y() - frame.top()};
    if (const auto place = Form.PlaceToShow(screen, Grown(client.size(), frame), left))
      Window.Target = QPoint(place->X, place->Y);
    // Qt's own place for it, as near as its pixels come; the frame is put exactly on showing.
    if (Window.Target) widget.move(*Window.Target / screen.Scale);
    return;
  }
  const QMargins frame = ToQMargins(Form.FrameToPlaceWith());
  if (const auto place = Form.PlaceToShow(screen, Grown(widget.size(), frame)))
    widget.move(place->X, place->Y);
}

// On X11 the frame as the window manager tells it, in the screen's pixels: for a window not
// shown, the one it says it will give, or else the one it gave at the last showing. Elsewhere
// Qt's.
std::optional<TMargins> TQtBackend::FrameOf(const TForm& Form) {
  auto it = FWindows.find(&Form);
  if (it == FWindows.end()) return std::nullopt;
  const TFormWindow& shown = *it->second;
  const QWidget& window = shown.Widget();
  std::optional<QMargins> frame;
  if (!X11Frames::Screen())
    frame =
        window.windowHandle() ? std::optional(window.windowHandle()->frameMargins()) : std::nullopt;
  else if (window.isVisible())
    frame = X11Frames::Frame(window);
  else if (!(frame = X11Frames::FrameToCome(window)) && shown.LeftAt)
    frame = shown.LeftWith;
  if (!frame) return std::nullopt;
  return TMargins{frame->left(), frame->top(), frame->right(), frame->bottom()};
}

// Where the first place was chosen before the window had a frame, it is chosen again once it
// has one, so that a frame that does not fit moves onto the screen.
void TQtBackend::Refit(TFormWindow& Window) {
  QWidget& widget = Window.Widget();
  const std::optional<QRect> client = X11Frames::Client(widget);
  const std::optional<QMargins> frame = X11Frames::Frame(widget);
  if (!client || !frame) {
    if (X11Frames::Screen()) return;
    const QRect outer = widget.frameGeometry();
    const TPoint place = Window.Form().FirstPlace(ScreenArea(), {outer.width(), outer.height()});
    if (QPoint(place.X, place.Y) != outer.topLeft()) widget.move(place.X, place.Y);
    return;
  }
  const QPoint at = client->topLeft() - QPoint(frame->left(), frame->top());
  const TPoint place = Window.Form().FirstPlace(ScreenArea(), Grown(client->size(), *frame));
  if (QPoint(place.X, place.Y) != at) X11Frames::MoveFrame(widget, {place.X, place.Y}, *frame);
}

void TQtBackend::InvalidateRect(TWinControl& Window, const TRect& Rect) {
  if (QWidget* client = ClientOf(Window)) client->update(ToQRect(Rect));
}

void TQtBackend::CaptionChanged(TForm& Form) {
  if (auto it = FWindows.find(&Form); it != FWindows.end())
    it->second->Widget().setWindowTitle(QString::fromStdString(Form.Caption()));
}

void TQtBackend::ShowModal(TForm& Form) {
  TBoxWindow& box = Box(Form);
  Place(Form, box);
  // A box belongs to the main window: the desktop keeps it above and lists it with it.
  if (TForm* main = Form.App().MainForm()) {
    box.winId();
    box.windowHandle()->setTransientParent(WindowOf(*main)->windowHandle());
  }
  // Shown first, so that its frame is put exactly in its place, then run modally.
  box.setWindowModality(Qt::ApplicationModal);
  Put(box);
  box.exec();
  // Without a window manager nothing gives the keyboard back to the window under the box.
  if (TForm* main = Form.App().MainForm(); main != &Form && X11Frames::WithoutWindowManager())
    X11Frames::GiveKeyboard(*WindowOf(*main));
}

void TQtBackend::EndModal(TForm& Form) { Box(Form).done(Form.ModalResult()); }

// The windows go at once, before the loop returns.
void TQtBackend::Terminate() {
  for (auto& [form, window] : FWindows) window->Widget().hide();
  QCoreApplication::exit(0);
}

void TQtBackend::Show(TForm& Form) {
  TFormWindow* window = Window(Form);
  Place(Form, *window);
  Put(*window);
}

// The program's pictures go to each window once it exists (on X11 placing it made it), before
// it is first shown. On X11 they go straight into its icon property, read from the pictures in
// the form the property holds them; handed to Qt, each would be converted to another format and
// copied twice more. Elsewhere, or for pictures of another kind, Qt is given them once, for all
// the windows.
void TQtBackend::GiveIcon(TFormWindow& Window) {
  const TIcon& pictures = Window.Form().App().Icon;
  if (Window.IconGiven || pictures.empty()) return;
  Window.IconGiven = true;
  if (X11Frames::OnX11()) {
    if (!FIconProperty) FIconProperty = IconProperty(pictures);
    if (FIconProperty &&
        X11Frames::SetIcon(Window.Widget(), FIconProperty->Values.get(), FIconProperty->Size))
      return;
  }
  if (!QApplication::windowIcon().isNull()) return;
  QIcon icon;
  for (const TPicture& picture : pictures) icon.addPixmap(QPixmap::fromImage(FLook.Image(picture)));
  QApplication::setWindowIcon(icon);
  // Handing the pictures on put copies of them in Qt's pixmap cache, which nothing reads again;
  // emptied, it stops the timer that would otherwise be looked at on every turn of the event
  // loop until it fired.
  QPixmapCache::clear();
}

void TQtBackend::Put(TFormWindow& Window) {
  GiveIcon(Window);
  Window.Widget().show();
  if (Window.Target) X11Frames::MoveFrame(Window.Widget(), *Window.Target, Window.TargetFrame);
}

int TQtBackend::Run(TForm& MainForm) {
  Show(MainForm);
  return QApplication::exec();
}

void TQtBackend::FormDestroyed(TForm& Form) {
  if (FWindows.erase(&Form) != 0) FAccessibility->Forget(Form);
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
  const QFontMetrics metrics(FLook.Font(Font));
  return {metrics.horizontalAdvance(QString::fromStdString(Text)), metrics.height()};
}

TSize TQtBackend::TextRectExtent(const TFont& Font, const std::string& Text, TSize Room) {
  const QRect needed = QFontMetrics(FLook.OwnFace(Font))
                           .boundingRect(QRect(0, 0, Room.cx, Room.cy),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                         QString::fromStdString(Text));
  return {needed.width(), needed.height()};
}

bool TQtBackend::HasFace(const std::string& Name) { return FLook.HasFace(Name); }

void TQtBackend::AccessibleChanged(TForm& Form, TAccessible& Item, TAccessibleChange Change) {
  FAccessibility->Changed(Form, Item, Change);
}

bool TQtBackend::ScreenReaderListens() { return QAccessible::isActive(); }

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
