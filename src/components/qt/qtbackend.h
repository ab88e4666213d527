#pragma once

#include "components/core/backend.h"

// Shows the component core's forms as Qt widgets.
class TQtBackend : public TBackend {
 public:
  void InvalidateRect(TWinControl& Window, const TRect& Rect) override;
  void CaptionChanged(TForm& Form) override;
  int ShowModal(TForm& Form) override;
  void CloseForm(TForm& Form) override;
};
