#pragma once

#include <string>

#include "components/core/accessible.h"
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
  // Shows the form modally and handles input until EndModal is called for it.
  virtual void ShowModal(TForm& Form) = 0;
  // Hides the form shown modally; its ShowModal returns.
  virtual void EndModal(TForm& Form) = 0;
  // Shows the main window and handles input until Terminate is called; returns the exit status.
  virtual int Run(TForm& MainForm) = 0;
  // Ends the run at once.
  virtual void Terminate() = 0;
  // The form is going away: let go of whatever shows it.
  virtual void FormDestroyed(TForm& Form) = 0;
  // The size of a text on one line in a font.
  virtual TSize TextExtent(const TFont& Font, const std::string& Text) = 0;
  // The size a text takes in a font, wrapped at the width of a room as a label wraps it.
  virtual TSize TextRectExtent(const TFont& Font, const std::string& Text, TSize Room) = 0;
  // Whether the windows can show a face by that name, in any case.
  virtual bool HasFace(const std::string& Name) = 0;
  // The pointer shape for the whole application; crDefault gives each window its own back.
  // Told at every motion of a drag, most often the shape it shows already.
  virtual void SetCursor(TCursor Cursor) = 0;
  // Opens the first menu of the form's menu bar, with the keyboard in it.
  virtual void ShowMenu(TForm& Form) = 0;
  // All mouse input goes to the form's client area until this is called with null.
  virtual void CaptureMouse(TForm* Form) = 0;
  // Something a screen reader may be following on the form has changed.
  virtual void AccessibleChanged(TForm& Form, TAccessible& Item, TAccessibleChange Change) = 0;
  // Whether a screen reader follows the forms now. One that comes later reads them afresh, so
  // while none does, changes that are only told need not be.
  virtual bool ScreenReaderListens() = 0;
};
