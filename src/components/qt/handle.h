#pragma once

#include <QWidget>

#include "components/core/control.h"

// Gives a window control of the core the widget whose pixels are its client pixels, for as
// long as the widget lives: the widget holds it.
class TWindowHandle {
 public:
  TWindowHandle(TWinControl& AControl, QWidget& AWidget) : FControl(AControl), FWidget(AWidget) {
    FControl.SetHandle(this);
  }
  ~TWindowHandle() { FControl.SetHandle(nullptr); }
  TWindowHandle(const TWindowHandle&) = delete;
  TWindowHandle& operator=(const TWindowHandle&) = delete;

  QWidget& Widget() const { return FWidget; }

 private:
  TWinControl& FControl;
  QWidget& FWidget;
};

// The widget whose pixels are a window control's client pixels, or null while it has none.
inline QWidget* ClientOf(const TWinControl& Control) {
  const TWindowHandle* handle = Control.Handle();
  return handle ? &handle->Widget() : nullptr;
}
