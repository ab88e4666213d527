#pragma once

#include "components/core/control.h"

class TBackend;

enum TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// Drag and drop between the controls of a form. A left press on a control that may be dragged
// starts a drag at once; nothing moves while it lasts, only the pointer shows whether the
// control under it would take the dragged one. Only the release of the left button ends it,
// and then the control under the pointer is asked once more and, if it agrees, told of the
// drop. Positions are in the form's client pixels; the pointer may be outside the form.
class TDragManager {
 public:
  explicit TDragManager(TBackend& ABackend) : FBackend(ABackend) {}

  bool Dragging() const { return FSource != nullptr; }
  TControl* DragControl() const { return FSource; }

  // Feeds the manager the mouse. A position is over the form only when Inside is true; the
  // menu bar, the frame and everything beyond it are not.
  void MouseDown(TForm& Form, TMouseButton Button, int X, int Y);
  void MouseMove(int X, int Y, bool Inside);
  void MouseUp(TMouseButton Button, int X, int Y, bool Inside);
  // Ends a drag with no drop, as when a modal box opens or the window loses the mouse.
  void CancelDrag();

 private:
  void DragTo(int X, int Y, bool Inside);
  bool AskTarget(int X, int Y, TDragState State);
  void EndDrag();
  // The pointer as the drag shows it; the backend is asked only when it changes, not at every
  // motion.
  void ShowCursor(TCursor Cursor);

  TBackend& FBackend;
  TForm* FForm = nullptr;
  TControl* FSource = nullptr;
  TControl* FTarget = nullptr;
  bool FAccepted = false;
  TCursor FCursor = crDefault;
};
