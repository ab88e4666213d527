#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/core/accessible.h"
#include "components/core/component.h"
#include "components/core/graphics.h"

class TApplication;
class TCanvas;
class TForm;
class TWinControl;
class TWindowHandle;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;

// A control has a place on its parent, in the parent's client pixels as designed, where it is
// shown unless it stands mirrored (BiDiMode). Moving it repaints the rectangle it leaves and the
// one it takes, nothing else (see TRepaintBatch for a move made in several steps). A control is
// read by a screen reader when its class gives it a role. Every control belongs to an
// application: one of its owners, at any depth, is the application.
class TControl : public TComponent, public TAccessible {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // The application that owns the control, and shows it through its backend.
  TApplication& App() const { return *FApplication; }

  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width(); }
  int Height() const { return FBounds.Height(); }
  const TRect& BoundsRect() const { return FBounds; }
  void SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
  void SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TWinControl* Parent() const { return FParent; }
  void SetParent(TWinControl* AParent);
  // The form this control stands on, or the control itself if it is a form.
  TForm* ParentForm() const;

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // The way the control reads: its own once set, else its parent's, and a form's the
  // application's. Under bdRightToLeft its texts read from the right and are aligned there, and
  // on a parent that reads so too it stands mirrored: its design's distance from the parent's
  // left edge is its distance from the right one. A picture, and the glyphs of a text, are never
  // mirrored, nor is what a form paints itself. Set before the control's window is made.
  TBiDiMode BiDiMode() const;
  void SetBiDiMode(TBiDiMode Value);
  bool UseRightToLeftReading() const { return BiDiMode() == bdRightToLeft; }
  // Where the control is shown on its parent, in the parent's client pixels: its bounds, which
  // are the design's, mirrored where the control stands mirrored.
  TRect ShownRect() const { return Shown(FBounds); }

  // Hints are plain data here: nothing ever shows them.
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string Value) { FHint = std::move(Value); }

  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;

  // Asks whether Source may be dropped here; a control without a handler refuses.
  bool DragOver(TControl* Source, int X, int Y, TDragState State);
  void DragDrop(TControl* Source, int X, int Y);

  // Controls without a window of their own are painted by their parent through this, in the
  // parent's client pixels.
  virtual void Paint(TCanvas&) {}

  TAccessibleRole AccessibleRole() const override { return roNone; }
  std::string AccessibleName() const override { return {}; }
  TRect AccessibleBounds() const override;
  TAccessible* AccessibleParent() const override;

 protected:
  // Repaints where a rectangle of the design's on the parent is shown.
  void Invalidate(const TRect& Rect);
  // The form this control is, if it is one: found at the root of the parents on each repaint,
  // so without a cast.
  virtual const TForm* AsForm() const { return nullptr; }

 private:
  friend class TWinControl;
  friend class TRepaintBatch;
  // A rectangle of the design's on the parent where this control shows it.
  TRect Shown(const TRect& Rect) const;
  TApplication* FApplication;
  TRect FBounds;
  TWinControl* FParent = nullptr;
  bool FVisible = true;
  bool FHasWindow = false;  // a TWinControl: it paints its own window
  std::string FHint;
  TDragMode FDragMode = dmManual;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;  // reads as its parent: no mode of its own is set
};

// A control that owns a window of its own on the desktop (a form, a panel, a button).
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner) : TControl(AOwner) { FHasWindow = true; }
  ~TWinControl() override;

  TColor Color = clBtnFace;

  // The width of the area the children stand in: the control's own, or a form's client width.
  virtual int ClientWidth() const { return Width(); }

  // Children in the order they were put on this control; later ones lie in front.
  const std::vector<TControl*>& Controls() const { return FControls; }
  // The frontmost visible child under a point of the client area, or null.
  TControl* ControlAtPos(int X, int Y) const;
  // Paints the children that have no window of their own, back to front.
  void PaintControls(TCanvas& Canvas) const;
  // Part of the client area must be painted anew.
  void InvalidateClient(const TRect& Rect);

  // The visible children that a screen reader reads, front to back in creation order.
  std::vector<TAccessible*> AccessibleChildren() const override;

  // What the backend shows this control's window with while there is one, or null. The core
  // only keeps it, so that the backend finds it at once.
  TWindowHandle* Handle() const { return FHandle; }
  void SetHandle(TWindowHandle* Value) { FHandle = Value; }

 private:
  friend class TControl;
  std::vector<TControl*> FControls;
  TWindowHandle* FHandle = nullptr;
};

// While one lives, a control that moves is repainted only where it was when the batch began
// and where it is when the batch ends, not at the places it passed through on the way. The
// core opens one around the handlers of a drop, of a menu item and of a form's key; a batch
// opened inside another hands its moves on to it. The open batches are the application's.
class TRepaintBatch {
 public:
  explicit TRepaintBatch(TApplication& AApplication);
  ~TRepaintBatch();
  TRepaintBatch(const TRepaintBatch&) = delete;
  TRepaintBatch& operator=(const TRepaintBatch&) = delete;

  // Repaints what the open batches hold now; the moves made after it are held as before.
  static void RepaintHeld(TApplication& AApplication);

  // Repaints what the open batches hold now and holds nothing more while it lives, as when a
  // modal box opens: the window under it shows every move made before.
  class TBreak {
   public:
    explicit TBreak(TApplication& AApplication);
    ~TBreak();
    TBreak(const TBreak&) = delete;
    TBreak& operator=(const TBreak&) = delete;

   private:
    TApplication& FApplication;
    TRepaintBatch* FHeld;
  };

 private:
  friend class TControl;
  struct TMove {
    TControl* Control;
    TRect Before;
  };
  // Takes over the repaint of a move of a control on a parent; false when no batch is open.
  static bool Hold(TControl& Control, const TRect& Before);
  // Repaints where a held control was before, and forgets it: it leaves its parent.
  static void Release(TControl& Control);
  static void Repaint(const TMove& Move);

  TApplication& FApplication;
  TRepaintBatch* FOuter;
  std::vector<TMove> FMoves;
};

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
};
