#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>

class QMenuBar;
class TForm;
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
  TWinControl& FControl;
  TQtLook& FLook;
  TForm* FForm;  // set when this is a form's client area
};

// The top-level window of a form: its frame, its menu bar and its client area. A dialog so
// that it can be shown modally; the main window is given the flags of an ordinary window. It
// shows the form in the look given and is read to a screen reader by the module given.
class TFormWindow : public QDialog {
 public:
  TFormWindow(TForm& AForm, TQtLook& ALook, TQtAccessibility& AAccessibility);

  TForm& Form() const { return FForm; }
  TClientWidget* Client() const { return FClient; }
  TQtAccessibility& Accessibility() const { return FAccessibility; }
  // The widget whose pixels are the client pixels of the form or of one of its panels and
  // buttons, or null for a control of another form.
  QWidget* ClientOf(const TWinControl& Control) const;
  // However a box closes, the place of its frame is kept to show it there again.
  void done(int Result) override;

  // Where the frame's top-left corner goes as the window is shown, in the screen's pixels,
  // when it is put there exactly rather than by Qt; and where it was when it last closed.
  std::optional<QPoint> Target;
  QMargins TargetFrame;  // the frame it is placed with
  std::optional<QPoint> LeftAt;
  // Called the first time the window takes the input.
  std::function<void()> OnFirstActive;

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  void BuildMenu(QMenuBar& Bar);
  void BuildControls(TWinControl& Control, QWidget& Client);

  TForm& FForm;
  TQtLook& FLook;
  TQtAccessibility& FAccessibility;
  TClientWidget* FClient;
  bool FWasActive = false;
  std::unordered_map<const TWinControl*, QWidget*> FClientAreas;
};
