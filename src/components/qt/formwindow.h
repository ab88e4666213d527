#pragma once

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <utility>

#include "components/qt/handle.h"

class QKeyEvent;
class QMenuBar;
class TForm;
class TPanel;
class TQtAccessibility;
class TQtLook;
class TWinControl;

// The pixels of a form's client area or of a panel: paints the control's own look, then its
// windowless children back to front. On a form it also feeds the mouse to the drag manager.
class TClientWidget : public QWidget {
 public:
  TClientWidget(TWinControl& AControl, TQtLook& ALook, QWidget* AParent);

  TWinControl& Control() const { return FControl; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  // Whether a pixel of the widget's own is under the pointer: asked at every motion of a drag.
  bool Over(const QPoint& Pixel) const {
    return Pixel.x() >= 0 && Pixel.y() >= 0 && Pixel.x() < width() && Pixel.y() < height();
  }

  TWinControl& FControl;
  TWindowHandle FHandle{FControl, *this};
  TQtLook& FLook;
  TForm* FForm;    // set when this is a form's client area
  TPanel* FPanel;  // set when this is a panel's
};

// The top-level window of a form, whichever Qt class shows it: its frame, its menu bar and
// its client area. It shows the form in the look given, is read to a screen reader by the
// module given, and tells the backend when it first takes the input (FirstActive).
class TFormWindow {
 public:
  virtual ~TFormWindow() = default;
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  // The window itself.
  virtual QWidget& Widget() = 0;
  const QWidget& Widget() const { return const_cast<TFormWindow*>(this)->Widget(); }

  TForm& Form() const { return FForm; }
  TClientWidget* Client() const { return FClient; }
  TQtAccessibility& Accessibility() const { return FAccessibility; }

  // Shows the window, with the program's icon from its first showing on.
  void Show();
  // The menu bar shows its first menu with the keyboard in it, as for the menu's access key.
  void ShowMenu();
  // What is done the first time the window takes the input.
  using TFirstActive = std::function<void(TFormWindow&)>;

 protected:
  TFormWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
              TFirstActive AFirstActive);

  // Gives the window the frame, the caption and the reading direction of the form.
  void SetFrame(QWidget& Window);
  // The form's menu bar (null for a form without a menu) and its client area with the controls
  // on it, made in the window for its class to lay out.
  QMenuBar* MakeMenuBar(QWidget& Window);
  TClientWidget* MakeClient(QWidget& Window);
  // What every window of a form does as it is shown, closed, activated or minimised.
  void Shown(const QShowEvent& Event);
  void Closed(QCloseEvent& Event);
  void Changed(const QEvent& Event);
  // Whether an event is one of the keys' (a press, a release or the question whether a press is
  // a shortcut), the only kind the window hears on its handle; asked first, as every event the
  // handle gets passes here.
  static bool IsKey(const QEvent& Event) {
    const QEvent::Type type = Event.type();
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
  }
  // A key as it reaches the window, before any widget of it; true when it goes no further.
  bool KeyReached(QEvent& Event);

 private:
  void GiveIcon();
  void BuildControls(TWinControl& Control, QWidget& Client);
  bool HasKeyboard() const;
  void MenuMayBeLeft();
  bool IsMenuShortCut(const QKeyEvent& Event) const;

  TForm& FForm;
  TQtLook& FLook;
  TQtAccessibility& FAccessibility;
  TFirstActive FFirstActive;
  TClientWidget* FClient = nullptr;
  QMenuBar* FMenuBar = nullptr;
  bool FWasActive = false;
  // The last key let go in the window: its place and when. The keyboard repeats a held key as
  // a release and a press at the same moment, and Qt, which tells them apart by whether both
  // have come in yet, can take the press for a fresh one when the program is slow to read them.
  struct TRelease {
    quint32 Place;
    ulong Time;
  };
  std::optional<TRelease> FReleased;
};

// A form's window as a widget of the Qt class given.
template <class TQtWindow>
class TFormWindowOf : public TQtWindow, public TFormWindow {
 public:
  QWidget& Widget() override { return *this; }

 protected:
  TFormWindowOf(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
                TFirstActive AFirstActive)
      : TFormWindow(AForm, ALook, AAccessibility, std::move(AFirstActive)) {}

  void showEvent(QShowEvent* Event) override {
    TQtWindow::showEvent(Event);
    Shown(*Event);
  }
  void closeEvent(QCloseEvent* Event) override { Closed(*Event); }
  void changeEvent(QEvent* Event) override {
    TQtWindow::changeEvent(Event);
    Changed(*Event);
  }
  // The filter of the window's own handle, put there as it is shown; the handle goes with it.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (IsKey(*Event) && Watched == this->windowHandle()) return KeyReached(*Event);
    return TQtWindow::eventFilter(Watched, Event);
  }
};

// The main form's window: a main window, its menu bar and client area laid out by Qt.
class TMainFormWindow final : public TFormWindowOf<QMainWindow> {
 public:
  TMainFormWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
                  TFirstActive AFirstActive);
};

// The window of any other form: a dialog, so that it can be shown modally.
class TBoxWindow final : public TFormWindowOf<QDialog> {
 public:
  TBoxWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility,
             TFirstActive AFirstActive);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
};
