#include "components/qt/formwindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

#include "components/core/application.h"
#include "components/core/form.h"
#include "components/core/stdctrls.h"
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

// The client pixel under the pointer; at fractional scales a position can fall between two.
QPoint PixelOf(const QMouseEvent* e) {
  return {static_cast<int>(std::floor(e->position().x())),
          static_cast<int>(std::floor(e->position().y()))};
}

QString MenuText(const TMenuItem& item) {
  QString text = QString::fromStdString(item.Caption);
  if (item.ShortCut != scNone) text += '\t' + QString::fromStdString(ShortCutToText(item.ShortCut));
  return text;
}

// The widget of a button: a push button whose caption, where Qt's own drawing of it would not
// be right, is drawn like the labels' text.
class TButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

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
};

}  // namespace

TClientWidget::TClientWidget(TWinControl& AControl, TQtLook& ALook, QWidget* AParent)
    : QWidget(AParent), FControl(AControl), FLook(ALook), FForm(dynamic_cast<TForm*>(&AControl)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClientWidget::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  TQtCanvas canvas(painter, palette(), Event->region(), FLook);
  painter.fillRect(rect(), ToQColor(FControl.Color, palette()));
  if (auto* panel = dynamic_cast<TPanel*>(&FControl)) panel->PaintBevels(canvas);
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
  FForm->App().DragManager().MouseMove(p.x(), p.y(), rect().contains(p));
}

void TClientWidget::mouseReleaseEvent(QMouseEvent* Event) {
  if (!FForm) return;
  const QPoint p = PixelOf(Event);
  FForm->App().DragManager().MouseUp(ToMouseButton(Event->button()), p.x(), p.y(),
                                     rect().contains(p));
}

TFormWindow::TFormWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility)
    : QDialog(nullptr), FForm(AForm), FLook(ALook), FAccessibility(AAccessibility) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint |
                          (AForm.BorderStyle == bsDialog ? Qt::Dialog : Qt::Window);
  if (AForm.BorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint;
  if (AForm.BorderStyle != bsDialog && (AForm.BorderIcons & biMinimize))
    flags |= Qt::WindowMinimizeButtonHint;
  if (AForm.BorderStyle != bsDialog && (AForm.BorderIcons & biMaximize))
    flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(QString::fromStdString(AForm.Caption()));

  int menuHeight = 0;
  if (AForm.Menu) {
    auto* bar = new QMenuBar(this);
    BuildMenu(*bar);
    menuHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, AForm.ClientWidth(), menuHeight);
  }
  FClient = new TClientWidget(AForm, FLook, this);
  FClient->setFont(FLook.Font(AForm.Font));
  FClient->setGeometry(0, menuHeight, AForm.ClientWidth(), AForm.ClientHeight());
  FClientAreas[&AForm] = FClient;
  setFixedSize(AForm.ClientWidth(), menuHeight + AForm.ClientHeight());
  BuildControls(AForm, *FClient);
}

// Every child with a window of its own gets a widget at its place: panels a client area of
// their own, buttons a push button.
void TFormWindow::BuildControls(TWinControl& Control, QWidget& Client) {
  for (TControl* child : Control.Controls()) {
    if (auto* panel = dynamic_cast<TPanel*>(child)) {
      auto* widget = new TClientWidget(*panel, FLook, &Client);
      widget->setGeometry(ToQRect(panel->BoundsRect()));
      FClientAreas[panel] = widget;
      BuildControls(*panel, *widget);
    } else if (auto* button = dynamic_cast<TButton*>(child)) {
      auto* push = new TButtonWidget(QString::fromStdString(button->Caption), &Client);
      push->setGeometry(ToQRect(button->BoundsRect()));
      push->setDefault(button->Default);
      push->setAccessibleName(QString::fromStdString(button->AccessibleName()));
      FClientAreas[button] = push;
      if (button->Default) push->setFocus();
      connect(push, &QPushButton::clicked, this, [button] { button->Click(); });
    }
  }
}

QWidget* TFormWindow::ClientOf(const TWinControl& Control) const {
  auto it = FClientAreas.find(&Control);
  return it == FClientAreas.end() ? nullptr : it->second;
}

void TFormWindow::done(int Result) {
  const std::optional<QRect> client = X11Frames::Client(*this);
  const std::optional<QMargins> frame = X11Frames::Frame(*this);
  if (client && frame) LeftAt = client->topLeft() - QPoint(frame->left(), frame->top());
  QDialog::done(Result);
}

void TFormWindow::BuildMenu(QMenuBar& Bar) {
  for (TMenuItem* entry : FForm.Menu->Items().Items()) {
    QMenu* menu = Bar.addMenu(QString::fromStdString(entry->Caption));
    for (TMenuItem* item : entry->Items()) {
      if (item->IsLine()) {
        menu->addSeparator();
        continue;
      }
      // The shortcut is only shown here; the form matches key presses itself.
      QAction* action = menu->addAction(MenuText(*item));
      connect(action, &QAction::triggered, this, [item] { item->Click(); });
    }
  }
}

void TFormWindow::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!Event->spontaneous()) FForm.Activate();
}

// The close box and the window menu's Close close the form as the core closes it.
void TFormWindow::closeEvent(QCloseEvent* Event) {
  FForm.Close();
  Event->accept();
}

// Losing the mouse to another window, or being minimised, ends a drag with no drop.
void TFormWindow::changeEvent(QEvent* Event) {
  QDialog::changeEvent(Event);
  if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !FWasActive) {
    FWasActive = true;
    if (OnFirstActive) OnFirstActive();
  }
  const bool lost = (Event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
                    (Event->type() == QEvent::WindowStateChange && isMinimized());
  if (lost) FForm.Deactivate();
}

// No window of the game has a menu of its own under the right button, not even Qt's
// "What's This?" over the menu bar.
void TFormWindow::contextMenuEvent(QContextMenuEvent* Event) { Event->accept(); }

// Esc is the form's to handle, which clicks its Cancel button if it has one; the key never
// closes a window by itself, as it would close a dialog.
void TFormWindow::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}
