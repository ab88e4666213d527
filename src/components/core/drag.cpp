/*
 * Runs one drag at a time, from the press of the left button to its release. MouseDown picks the
 * source and captures the mouse, DragTo tells the control under the pointer of entering, moving
 * and leaving and sets the cursor by its answer, and MouseUp drops or reports a refusal. EndDrag
 * clears the state and gives the mouse back.
 */
#include "components/core/drag.h"

#include "components/core/backend.h"
#include "components/core/form.h"

bool TDragManager::Drop(TControl& Source, TControl& Target, int X, int Y,
                        const std::function<void()>& LetGo) {
  // The target is asked a last time, and LetGo runs only once it agrees; on false the caller still
  // has to end the drag.
  if (!Target.DragOver(&Source, X, Y, dsDragLeave)) return false;
  LetGo();
  Target.DragDrop(&Source, X, Y);
  return true;
}

void TDragManager::MouseDown(TForm& Form, TMouseButton Button, int X, int Y) {
  if (Button != mbLeft || Dragging()) return;
  TControl* control = Form.ControlAtPos(X, Y);
  if (!control || control->DragMode() != dmAutomatic) return;
  FForm = &Form;
  FSource = control;
  FTarget = nullptr;
  FBackend.CaptureMouse(FForm);
  // The drag begins over the dragged control itself, so a click without movement asks it
  // about itself.
  DragTo(X, Y, true);
}

void TDragManager::MouseMove(int X, int Y, bool Inside) {
  if (Dragging()) DragTo(X, Y, Inside);
}

void TDragManager::MouseUp(TMouseButton Button, int X, int Y, bool Inside) {
  if (Button != mbLeft || !Dragging()) return;
  DragTo(X, Y, Inside);
  // Copied out because EndDrag clears FTarget and FSource before the drop handler runs.
  TControl* target = FTarget;
  TControl& source = *FSource;
  // The drag is over before the drop runs, so the drop may open a modal box.
  const auto endDrag = [this] { EndDrag(); };
  if (target && Drop(source, *target, X - target->Left(), Y - target->Top(), endDrag)) return;
  EndDrag();
  // A release over the source itself, such as a plain click, is not reported as refused.
  if (target && target != &source && OnRefused) OnRefused(source, *target);
}

void TDragManager::CancelDrag() {
  if (Dragging()) EndDrag();
}

void TDragManager::DragTo(int X, int Y, bool Inside) {
  TControl* target = Inside ? FForm->ControlAtPos(X, Y) : nullptr;
  if (target != FTarget) {
    // The answer to a leave is not used; the new target's decides.
    if (FTarget) AskTarget(X, Y, dsDragLeave);
    FTarget = target;
    FAccepted = FTarget && AskTarget(X, Y, dsDragEnter);
  } else if (FTarget) {
    FAccepted = AskTarget(X, Y, dsDragMove);
  }
  FBackend.SetCursor(FAccepted ? crDrag : crNoDrop);
}

bool TDragManager::AskTarget(int X, int Y, TDragState State) {
  return FTarget->DragOver(FSource, X - FTarget->Left(), Y - FTarget->Top(), State);
}

void TDragManager::EndDrag() {
  FForm = nullptr;
  FSource = nullptr;
  FTarget = nullptr;
  FAccepted = false;
  FBackend.SetCursor(crDefault);
  FBackend.CaptureMouse(nullptr);
}
