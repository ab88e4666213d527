#pragma once

#include "components/core/graphics.h"

class TForm;
class TWinControl;

// Everything the component core asks of the windowing system. The core keeps all the state;
// a backend only shows it and reports input back.
class TBackend {
 public:
  virtual ~TBackend() = default;

  // Part of a window control's client area must be painted anew.
  virtual void InvalidateRect(TWinControl& Window, const TRect& Rect) = 0;
  virtual void CaptionChanged(TForm& Form) = 0;
  // Shows the form modally and returns once it is closed, with its modal result.
  virtual int ShowModal(TForm& Form) = 0;
  virtual void CloseForm(TForm& Form) = 0;
};
