#include "components/qt/qtbackend.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/faces.h"
#include "components/core/form.h"
#include "components/core/translate.h"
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
                             const std::string& Package, std::span<const char* const> Misdrawn) {
  if (std::ranges::find(Misdrawn, CatalogueLanguage()) != Misdrawn.end()) {
    FSetAsideFaces.push_back(Face);
    return;
  }
  const QString file = QFile::decodeName(Path.c_str());
  if (QFile::exists(file))
    FLook.AddFaceFile(Face, file);
  else if (!Package.empty() &&
           std::ranges::find(FMissingFacePackages, Package) == FMissingFacePackages.end())
    FMissingFacePackages.push_back(Package);
}

// The player is told on one line of each face that is missing and of what shows instead; of a
// face set aside, nothing.
void TQtBackend::FitTexts(TApplication& Application, std::span<const char* const> StandIns) {
  assert(FWindows.empty() && "the texts are fitted before the first window is made");
  for (const TStandIn& s : ::FitTexts(Application, *this, StandIns)) {
    if (!s.Face.empty()) FLook.SubstituteFace(s.Name, QString::fromStdString(s.Face), s.Smaller);
    if (IsSetAside(s.Name)) continue;
    std::string line = FProgramName + ": the face \"" + s.Name + "\" is missing";
    for (const std::string& package : FMissingFacePackages) line += " (package " + package + ")";
    if (s.Face.empty())
      line += "; no face at hand fits its texts";
    else
      line += "; its texts are shown in " + s.Face + " at " + std::to_string(s.Pixels) + " pixels";
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

TQtBackend::~TQtBackend() {
  FWindows.clear();
  if (FCursor != crDefault) QGuiApplication::restoreOverrideCursor();
}

TFormWindow* TQtBackend::Window(TForm& Form) {
  if (auto it = FWindows.find(&Form); it != FWindows.end()) return it->second.get();
  auto refit = [this](TFormWindow& Shown) { Refit(Shown); };
  TFormWindow* window;
  if (&Form == Form.App().MainForm())
    window = new TMainFormWindow(Form, FLook, *FAccessibility, refit);
  else
    window = new TBoxWindow(Form, FLook, *FAccessibility, refit);
  FWindows.emplace(&Form, window);
  return window;
}

// Only the main form's window is no box, and no main form is shown modally.
TBoxWindow& TQtBackend::Box(TForm& Form) {
  auto* box = dynamic_cast<TBoxWindow*>(Window(Form));
  assert(box && "only a box is shown modally");
  return *box;
}

QWidget* TQtBackend::WindowOf(TForm& Form) { return &Window(Form)->Widget(); }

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

TSize ToTSize(QSize s) { return {s.width(), s.height()}; }

TMargins ToTMargins(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

std::optional<TMargins> ToTMargins(const std::optional<QMargins>& m) {
  return m ? std::optional(ToTMargins(*m)) : std::nullopt;
}

QMargins ToQMargins(const TMargins& m) { return {m.Left, m.Top, m.Right, m.Bottom}; }

TSize Grown(QSize Size, const QMargins& Frame) {
  return {Size.width() + Frame.left() + Frame.right(),
          Size.height() + Frame.top() + Frame.bottom()};
}

}  // namespace

// Where the placement says, for the frame the window will have: on X11 the one the window
// manager says it will give, in the screen's pixels; elsewhere Qt's.
std::optional<TFramePlace> TQtBackend::Place(TForm& Form, TFormWindow& Window) {
  const TScreenArea screen = ScreenArea();
  QWidget& widget = Window.Widget();
  if (X11Frames::Screen()) {
    widget.winId();
    const QSize client = X11Frames::Client(widget).value_or(QRect()).size();
    const std::optional<TFramePlace> place = FPlacement.PlaceToShow(
        Form, screen, ToTSize(client), ToTMargins(X11Frames::FrameToCome(widget, client)));
    // Qt's own place for it, as near as its pixels come; the frame is put exactly on showing.
    if (place) widget.move(QPoint(place->At.X, place->At.Y) / screen.Scale);
    return place;
  }
  const QWindow* handle = widget.windowHandle();
  const std::optional<QMargins> frame =
      handle ? std::optional(handle->frameMargins()) : std::nullopt;
  if (const auto place =
          FPlacement.PlaceToShow(Form, screen, ToTSize(widget.size()), ToTMargins(frame)))
    widget.move(place->At.X, place->At.Y);
  return std::nullopt;
}

// Where the first place was chosen before the window had a frame, it is chosen again once it
// has one, so that a frame that does not fit moves onto the screen.
void TQtBackend::Refit(TFormWindow& Window) {
  QWidget& widget = Window.Widget();
  const std::optional<QRect> client = X11Frames::Client(widget);
  const std::optional<QMargins> frame =
      client ? X11Frames::Frame(widget, client->size()) : std::nullopt;
  if (!client || !frame) {
    if (X11Frames::Screen()) return;
    const QRect outer = widget.frameGeometry();
    const TPoint place = TPlacement::FirstPlace(Window.Form(), ScreenArea(), ToTSize(outer.size()));
    if (QPoint(place.X, place.Y) != outer.topLeft()) widget.move(place.X, place.Y);
    return;
  }
  const QPoint at = client->topLeft() - QPoint(frame->left(), frame->top());
  const TPoint place =
      TPlacement::FirstPlace(Window.Form(), ScreenArea(), Grown(client->size(), *frame));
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
  const std::optional<TFramePlace> place = Place(Form, box);
  // A box belongs to the main window: the desktop keeps it above and lists it with it.
  if (TForm* main = Form.App().MainForm()) {
    box.winId();
    box.windowHandle()->setTransientParent(WindowOf(*main)->windowHandle());
  }
  // Shown first, so that its frame is put exactly in its place, then run modally.
  box.setWindowModality(Qt::ApplicationModal);
  Put(box, place);
  box.exec();
  // Without a window manager nothing gives the keyboard back to the window under the box.
  if (TForm* main = Form.App().MainForm(); main != &Form && X11Frames::WithoutWindowManager())
    X11Frames::GiveKeyboard(*WindowOf(*main));
}

// However a box closes, the place of its client area is kept to show it there again, with the
// frame it had.
void TQtBackend::EndModal(TForm& Form) {
  TBoxWindow& box = Box(Form);
  const std::optional<QRect> client = X11Frames::Client(box);
  const std::optional<QMargins> frame =
      client ? X11Frames::Frame(box, client->size()) : std::nullopt;
  if (client && frame) FPlacement.Left(Form, {client->x(), client->y()}, ToTMargins(*frame));
  box.done(Form.ModalResult());
}

// The windows go at once, before the loop returns.
void TQtBackend::Terminate() {
  for (auto& [form, window] : FWindows) window->Widget().hide();
  QCoreApplication::exit(0);
}

void TQtBackend::Show(TForm& Form) {
  TFormWindow* window = Window(Form);
  Put(*window, Place(Form, *window));
}

void TQtBackend::Put(TFormWindow& Window, const std::optional<TFramePlace>& Place) {
  Window.Show();
  if (Place)
    X11Frames::MoveFrame(Window.Widget(), {Place->At.X, Place->At.Y}, ToQMargins(Place->Frame));
}

int TQtBackend::Run(TForm& MainForm) {
  Show(MainForm);
  return QApplication::exec();
}

void TQtBackend::FormDestroyed(TForm& Form) {
  FPlacement.Forget(Form);
  if (FWindows.erase(&Form) != 0) FAccessibility->Forget(Form);
}

void TQtBackend::ShowMenu(TForm& Form) { Window(Form)->ShowMenu(); }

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

bool TQtBackend::HasFace(const std::string& Name) {
  return !IsSetAside(Name) && FLook.HasFace(Name);
}

bool TQtBackend::IsSetAside(const std::string& Face) const {
  return std::ranges::any_of(FSetAsideFaces,
                             [&](const std::string& Aside) { return SameText(Aside, Face); });
}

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
