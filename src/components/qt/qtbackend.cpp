#include "components/qt/qtbackend.h"

#include "components/core/form.h"

void TQtBackend::InvalidateRect(TWinControl&, const TRect&) {}

void TQtBackend::CaptionChanged(TForm&) {}

int TQtBackend::ShowModal(TForm&) { return mrNone; }

void TQtBackend::CloseForm(TForm&) {}
