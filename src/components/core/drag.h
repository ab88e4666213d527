#pragma once

#include <functional>

#include "components/core/control.h"

class TBackend;

enum TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// Drag and drop between the controls of a form. A left press on a control that may be dragged
// starts a drag at once; nothing moves while it lasts, only the pointer shows whether the
// control under it would take the dragged one. Only the release of the left button ends it,
// and then the control under the pointer is dropped on. Positions are in the form's client
// pixels; the pointer may be outside the form. The form feeds the manager its mouse.
class TDragManager {
 public:
  explicit TDragManager(TBackend& ABackend) : FBackend(ABackend) {}

  bool Dragging() const { return FSource != nullptr; }

  // Drops Source on Target at Target's own pixel (X, Y), the one way any control is dropped
  // on: Target's OnDragOver is asked whether it takes Source, as the pointer leaves it (a
  // control with none refuses); only if it does, LetGo runs, ending what carried Source, and
  // then Target's OnDragDrop is told. Whether Target took Source.
  bool Drop(TControl& Source, TControl& Target, int X, int Y, const std::function<void()>& LetGo);

  // Ends a drag with no drop, as when a modal box opens or the window loses the mouse.
  void CancelDrag();

  // Told when the mouse lets a dragged control go over another control that does not take it;
  // not when it is let go over the dragged control itself, as a click is, nor over nothing.
  std::function<void(TControl& Source, TControl& Target)> OnRefused;

 private:
  friend class TForm;
  // The mouse over a form. A position is over the form only when Inside is true; the menu
  // bar, the frame and everything beyond it are not.
  void MouseDown(TForm& Form, TMouseButton Button, int X, int Y);
  void MouseMove(int X, int Y, bool Inside);
  void MouseUp(TMouseButton Button, int X, int Y, bool Inside);

  void DragTo(int X, int Y, bool Inside);
  bool AskTarget(int X, int Y, TDragState State);
  void EndDrag();

  TBackend& FBackend;
  TForm* FForm = nullptr;
  TControl* FSource = nullptr;
  TControl* FTarget = nullptr;
  bool FAccepted = false;
};
