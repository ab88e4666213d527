#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TForm;
class TWinControl;
class QMenuBar;

// The pixels of a form's client area or of a panel: paints the control's own look, then its
// windowless children back to front. On a form it also feeds the mouse to the drag manager.
class TClientWidget : public QWidget {
 public:
  TClientWidget(TWinControl& AControl, QWidget* AParent);

  TWinControl& Control() const { return FControl; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  TWinControl& FControl;
  TForm* FForm;  // set when this is a form's client area
};

// The top-level window of a form: its frame, its menu bar and its client area. A dialog so
// that it can be shown modally; the main window is given the flags of an ordinary window.
class TFormWindow : public QDialog {
 public:
  explicit TFormWindow(TForm& AForm);

  TForm& Form() const { return FForm; }
  TClientWidget* Client() const { return FClient; }
  // The widgets whose pixels are the client pixels of the form and of each of its panels and
  // buttons.
  const std::vector<std::pair<const TWinControl*, QWidget*>>& ClientAreas() const {
    return FClientAreas;
  }
  // A modal box closes once one of its buttons, or a key, gave its form a modal result.
  void CloseOnModalResult();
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
  TClientWidget* FClient;
  bool FWasActive = false;
  std::vector<std::pair<const TWinControl*, QWidget*>> FClientAreas;
};
