#include "components/qt/formwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <string_view>

#include "components/core/application.h"
#include "components/core/form.h"
#include "components/core/stdctrls.h"
#include "components/qt/qtaccessible.h"
#include "components/qt/qtcanvas.h"
#include "components/qt/qtdraw.h"
#include "components/qt/x11frames.h"

namespace {

TMouseButton ToMouseButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return mbLeft;
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    case Qt::BackButton:
      return mbExtra1;
    default:
      return mbExtra2;
  }
}

// The whole number at or below a position: the pixel it falls in. Asked at every motion of a
// drag, where the library's floor would be a call of its own.
int PixelAt(qreal Position) {
  const int truncated = static_cast<int>(Position);
  return truncated - (Position < truncated ? 1 : 0);
}

// The client pixel under the pointer; at fractional scales a position can fall between two.
QPoint PixelOf(const QMouseEvent* e) {
  const QPointF at = e->position();
  return {PixelAt(at.x()), PixelAt(at.y())};
}

// The key of a key press as the core names it, or 0 for one it has no name for.
TKey KeyOf(const QKeyEvent& e) {
  const int key = e.key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<TKey>(key);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vkReturn;
    case Qt::Key_Space:
      return vkSpace;
    case Qt::Key_Escape:
      return vkEscape;
    case Qt::Key_Left:
      return vkLeft;
    case Qt::Key_Right:
      return vkRight;
    case Qt::Key_F1:
      return vkF1;
    case Qt::Key_F10:
      return vkF10;
    default:
      return 0;
  }
}

// The character a key types as Qt names the key: its Unicode code, in upper case for a letter.
// Keys that type none have codes beyond Unicode's.
char32_t CharOf(const QKeyEvent& e) {
  const int key = e.key();
  return key > 0 && key <= 0x10FFFF ? static_cast<char32_t>(key) : 0;
}

// The key of a US keyboard at the place of the key pressed. On X11 and Wayland the native scan
// code is the XKB key code, the evdev code plus 8, which names the place whatever the layout.
TKey PlaceOf(const QKeyEvent& e) {
  // The letters and the digit row by key code from 10 on; a space for the keys between.
  static constexpr std::string_view UsKeys = "1234567890    QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
  const quint32 code = e.nativeScanCode();
  if (code < 10 || code - 10 >= UsKeys.size() || UsKeys[code - 10] == ' ') return 0;
  return static_cast<TKey>(UsKeys[code - 10]);
}

TShiftState ShiftOf(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers();
  TShiftState shift = 0;
  if (m & Qt::ShiftModifier) shift |= ssShift;
  if (m & Qt::ControlModifier) shift |= ssCtrl;
  if (m & Qt::AltModifier) shift |= ssAlt;
  if (m & Qt::MetaModifier) shift |= ssMeta;
  if (m & Qt::KeypadModifier) shift |= ssKeypad;
  return shift;
}

// A menu item's shortcut as Qt shows it beside the item.
QKeySequence ToQKeySequence(TShortCut Value) {
  if (Value == scNone) return {};
  return QKeySequence(QString::fromStdString(ShortCutToText(Value)), QKeySequence::PortableText);
}

// An item of a menu, shown with its shortcut. The form alone decides what a key does, so the
// shortcut never triggers the action by itself.
class TMenuAction : public QAction {
 public:
  using QAction::QAction;

 protected:
  bool event(QEvent* Event) override {
    return Event->type() == QEvent::Shortcut || QAction::event(Event);
  }
};

// The widget of a button: a push button whose caption, where Qt's own drawing of it would not
// be right, is drawn like the labels' text.
class TButtonWidget : public QPushButton {
 public:
  TButtonWidget(TButton& AButton, QWidget* AParent)
      : QPushButton(QString::fromStdString(AButton.Caption), AParent), FHandle(AButton, *this) {}

 protected:
  void paintEvent(QPaintEvent* Event) override {
    if (!DrawsTextThroughImage(font(), *this)) {
      QPushButton::paintEvent(Event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    DrawText(painter, area, Qt::AlignCenter | Qt::TextShowMnemonic, caption, font(),
             palette().color(QPalette::ButtonText));
  }

 private:
  TWindowHandle FHandle;
};

}  // namespace

TClientWidget::TClientWidget(TWinControl& AControl, TQtLook& ALook, QWidget* AParent)
    : QWidget(AParent),
      FControl(AControl),
      FLook(ALook),
      FForm(dynamic_cast<TForm*>(&AControl)),
      FPanel(dynamic_cast<TPanel*>(&AControl)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setLayoutDirection(ToLayoutDirection(AControl.BiDiMode()));
}

void TClientWidget::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  TQtCanvas canvas(painter, palette(), Event->region(), FLook);
  painter.fillRect(rect(), ToQColor(FControl.Color, palette()));
  if (FPanel) FPanel->PaintBevels(canvas);
  if (FForm)
    FForm->PaintClient(canvas);
  else
    FControl.PaintControls(canvas);
}

void TClientWidget::mousePressEvent(QMouseEvent* Event) {
  if (!FForm) return;
  const QPoint p = PixelOf(Event);
  FForm->MouseDown(ToMouseButton(Event->button()), p.x(), p.y());
}

// The second press of a double-click is a press like any other.
void TClientWidget::mouseDoubleClickEvent(QMouseEvent* Event) { mousePressEvent(Event); }

void TClientWidget::mouseMoveEvent(QMouseEvent* Event) {
  if (!FForm) return;
  const QPoint p = PixelOf(Event);
  FForm->MouseMove(p.x(), p.y(), Over(p));
}

void TClientWidget::mouseReleaseEvent(QMouseEvent* Event) {
  if (!FForm) return;
  const QPoint p = PixelOf(Event);
  FForm->MouseUp(ToMouseButton(Event->button()), p.x(), p.y(), Over(p));
}

TFormWindow::TFormWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
                         TFirstActive AFirstActive)
    : FForm(AForm),
      FLook(ALook),
      FAccessibility(AAccessibility),
      FFirstActive(std::move(AFirstActive)) {}

// The window reads as the form does, not as Qt's own catalogue of the language would have it:
// its menu bar and menus with it.
void TFormWindow::SetFrame(QWidget& Window) {
  Window.setLayoutDirection(ToLayoutDirection(FForm.BiDiMode()));
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint |
                          (FForm.BorderStyle == bsDialog ? Qt::Dialog : Qt::Window);
  if (FForm.BorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint;
  if (FForm.BorderStyle != bsDialog && (FForm.BorderIcons & biMinimize))
    flags |= Qt::WindowMinimizeButtonHint;
  if (FForm.BorderStyle != bsDialog && (FForm.BorderIcons & biMaximize))
    flags |= Qt::WindowMaximizeButtonHint;
  Window.setWindowFlags(flags);
  Window.setWindowTitle(QString::fromStdString(FForm.Caption()));
  // A panel or an iconified window shows the application's title, not the caption.
  Window.setWindowIconText(QCoreApplication::applicationName());
}

void TFormWindow::Show() {
  GiveIcon();
  Widget().show();
}

void TFormWindow::ShowMenu() {
  if (FMenuBar && !FMenuBar->actions().isEmpty())
    FMenuBar->setActiveAction(FMenuBar->actions().front());
}

// The program's pictures go to Qt once, before the first window is shown, as the icon of all
// the windows.
void TFormWindow::GiveIcon() {
  const TIcon& pictures = FForm.App().Icon;
  if (pictures.empty() || !QApplication::windowIcon().isNull()) return;
  QIcon icon;
  for (const TPicture& picture : pictures) icon.addPixmap(QPixmap::fromImage(FLook.Image(picture)));
  QApplication::setWindowIcon(icon);
  // Handing the pictures on put copies of them in Qt's pixmap cache, which nothing reads again;
  // emptied, it stops the timer that would otherwise be looked at on every turn of the event
  // loop until it fired.
  QPixmapCache::clear();
}

TClientWidget* TFormWindow::MakeClient(QWidget& Window) {
  FClient = new TClientWidget(FForm, FLook, &Window);
  FClient->setFixedSize(FForm.ClientWidth(), FForm.ClientHeight());
  BuildControls(FForm, *FClient);
  return FClient;
}

// Every child with a window of its own gets a widget at its place: panels a client area of
// their own, buttons a push button.
void TFormWindow::BuildControls(TWinControl& Control, QWidget& Client) {
  for (TControl* child : Control.Controls()) {
    if (auto* panel = dynamic_cast<TPanel*>(child)) {
      auto* widget = new TClientWidget(*panel, FLook, &Client);
      widget->setGeometry(ToQRect(panel->ShownRect()));
      BuildControls(*panel, *widget);
    } else if (auto* button = dynamic_cast<TButton*>(child)) {
      auto* push = new TButtonWidget(*button, &Client);
      push->setFont(FLook.Font(FForm.Font));
      push->setLayoutDirection(ToLayoutDirection(button->BiDiMode()));
      push->setGeometry(ToQRect(button->ShownRect()));
      push->setDefault(button->Default);
      push->setAccessibleName(QString::fromStdString(button->AccessibleName()));
      if (button->Default) push->setFocus();
      QObject::connect(push, &QPushButton::clicked, push, [button] { button->Click(); });
    }
  }
}

QMenuBar* TFormWindow::MakeMenuBar(QWidget& Window) {
  if (!FForm.Menu) return nullptr;
  auto* bar = new QMenuBar(&Window);
  FMenuBar = bar;
  for (TMenuItem* entry : FForm.Menu->Items().Items()) {
    QMenu* menu = bar->addMenu(QString::fromStdString(entry->Caption));
    QObject::connect(menu, &QMenu::aboutToHide, bar, [this] { MenuMayBeLeft(); });
    for (TMenuItem* item : entry->Items()) {
      if (item->IsLine()) {
        menu->addSeparator();
        continue;
      }
      auto* action = new TMenuAction(QString::fromStdString(item->Caption), menu);
      action->setShortcut(ToQKeySequence(item->ShortCut));
      menu->addAction(action);
      QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
    }
  }
  return bar;
}

void TFormWindow::Shown(const QShowEvent& Event) {
  X11Frames::SetIconName(Widget(), Widget().windowIconText());
  // The keys reach the window's handle before any widget of it: the window hears them there.
  if (QWindow* handle = Widget().windowHandle()) handle->installEventFilter(&Widget());
  if (!Event.spontaneous()) FForm.Activate();
}

// The close box and the window menu's Close close the form as the core closes it.
void TFormWindow::Closed(QCloseEvent& Event) {
  FForm.Close();
  Event.accept();
}

// Losing the mouse to another window, or being minimised, ends a drag with no drop.
void TFormWindow::Changed(const QEvent& Event) {
  const QWidget& window = Widget();
  if (Event.type() == QEvent::ActivationChange && window.isActiveWindow()) {
    if (!FWasActive) FFirstActive(*this);
    FWasActive = true;
    FAccessibility.Activated(FForm, Widget());
  }
  const bool lost = (Event.type() == QEvent::ActivationChange && !window.isActiveWindow()) ||
                    (Event.type() == QEvent::WindowStateChange && window.isMinimized());
  if (lost) FForm.Deactivate();
}

// The platform hands a key to the window, which passes it on to the widget with the focus: here
// the form has it first. While a control is being dragged no key goes further, not even a
// menu's access letter. A key that is one of the menu's shortcuts is claimed from Qt's, which
// never act (the menus only show them), and comes back as a key press for the form to decide.
bool TFormWindow::KeyReached(QEvent& Event) {
  switch (Event.type()) {
    case QEvent::ShortcutOverride: {
      const bool swallow = FForm.App().SwallowsKeys();
      if (swallow || (HasKeyboard() && IsMenuShortCut(static_cast<QKeyEvent&>(Event))))
        Event.accept();
      return swallow;
    }
    case QEvent::KeyRelease: {
      const auto& key = static_cast<QKeyEvent&>(Event);
      FReleased = TRelease{key.nativeScanCode(), key.timestamp()};
      return FForm.App().SwallowsKeys();
    }
    case QEvent::KeyPress: {
      if (FForm.App().SwallowsKeys()) return true;
      const auto& key = static_cast<QKeyEvent&>(Event);
      // A key the platform names by its place and time, as every real one is.
      const bool placed = key.nativeScanCode() != 0 && key.timestamp() != 0;
      const bool repeat =
          key.isAutoRepeat() || (placed && FReleased && key.timestamp() == FReleased->Time &&
                                 key.nativeScanCode() == FReleased->Place);
      const TShiftState shift = ShiftOf(key) | (repeat ? ssRepeat : 0);
      return HasKeyboard() && FForm.KeyDown({KeyOf(key), CharOf(key), PlaceOf(key), shift});
    }
    default:
      return false;
  }
}

// An open menu has the keyboard: where the platform hands the keys to the window under it
// rather than to the menu's own, they pass through here to the menu and reach no form. A window
// under a modal box takes no keys, even those sent to it directly.
bool TFormWindow::HasKeyboard() const {
  if (QApplication::activePopupWidget()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return !modal || modal == &Widget();
}

// Once the last menu has closed with the window still active (Esc, a click elsewhere, an item
// that opens nothing), the keys act on the form again: the menu bar lets go of the title Esc
// leaves it on, and a screen reader hears where the keys act, rather than keep a menu as its
// focus. When another menu has opened in its place, or a box, neither happens. Asked once the
// event that closed the menu has been handled.
void TFormWindow::MenuMayBeLeft() {
  QTimer::singleShot(0, FMenuBar, [this] {
    if (QApplication::activePopupWidget() || !Widget().isActiveWindow()) return;
    if (FMenuBar->activeAction()) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(FMenuBar, &escape);
    }
    FAccessibility.Activated(FForm, Widget());
  });
}

bool TFormWindow::IsMenuShortCut(const QKeyEvent& Event) const {
  return FForm.Menu &&
         FForm.Menu->Items().FindShortCut(ShortCutOfKey(KeyOf(Event), ShiftOf(Event)));
}

TMainFormWindow::TMainFormWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
                                 TFirstActive AFirstActive)
    : TFormWindowOf(AForm, ALook, AAccessibility, std::move(AFirstActive)) {
  SetFrame(*this);
  setMenuBar(MakeMenuBar(*this));
  setCentralWidget(MakeClient(*this));
  setFixedSize(sizeHint());
}

TBoxWindow::TBoxWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
                       TFirstActive AFirstActive)
    : TFormWindowOf(AForm, ALook, AAccessibility, std::move(AFirstActive)) {
  SetFrame(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(QMargins());
  layout->setMenuBar(MakeMenuBar(*this));
  layout->addWidget(MakeClient(*this));
  setFixedSize(sizeHint());
}

// Esc is the form's to handle, which clicks its Cancel button if it has one; the key never
// closes a box by itself, as it would close a dialog.
void TBoxWindow::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}
