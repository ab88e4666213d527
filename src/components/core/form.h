#pragma once

#include <functional>
#include <string>

#include "components/core/control.h"
#include "components/core/drag.h"
#include "components/core/keys.h"
#include "components/core/menu.h"

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// bsSingle: a fixed frame with a title bar. bsDialog: the same, without minimise or maximise.
enum TFormBorderStyle { bsSingle, bsDialog };
using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1;
constexpr TBorderIcons biMinimize = 2;
constexpr TBorderIcons biMaximize = 4;
// poDesigned: the frame's top-left at (Left, Top) of the screen. poScreenCenter: centred on the
// screen the first time it is shown, then wherever it was last closed.
enum TPosition { poDesigned, poScreenCenter };

using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, int X, int Y)>;
using TPaintEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string Value);

  int ClientWidth() const override { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientSize(int AWidth, int AHeight);

  TFormBorderStyle BorderStyle = bsSingle;
  TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = poDesigned;
  TFont Font;
  // The menu bar, and its menus, read as the form does.
  TMainMenu* Menu = nullptr;

  // Runs the menu item a key press is the shortcut of; false if it is none. No shortcut acts
  // while a control is being dragged.
  bool IsShortCut(TShortCut Value);
  // Opens the first menu of the form's menu bar, as F10 does on the desktop; nothing while a
  // control is being dragged or for a form without a menu.
  void ShowMenu();

  // A key pressed while the form's window has the keyboard, offered before any control of the
  // window sees it. True when the key is used up, and nothing else may act on it: always while
  // a control is being dragged; when it is a menu item's shortcut; when the form's OnKeyDown,
  // called with KeyPreview, sets it to zero; Enter with Shift, Ctrl or Alt held on a form with
  // buttons, which presses none of them; a repeat of Enter, Space or Esc on a form with
  // buttons, which presses none either; and Esc alone when the form has a Cancel button,
  // which it clicks.
  bool KeyDown(TKey Key, TShiftState Shift);
  // The same for a key press as the platform reports it, by what it means (MeaningOf).
  bool KeyDown(const TKeyPress& Press);
  bool KeyPreview = false;
  TKeyEvent OnKeyDown;

  TNotifyEvent OnActivate;
  // Called by the backend once each time the form is shown.
  void Activate();

  // The form no longer takes the input: another window took it, the form was minimised, or a
  // modal box opened over it. A drag ends with no drop, and OnDeactivate is told.
  TNotifyEvent OnDeactivate;
  void Deactivate();

  // Told of every press of a mouse button in the client area, before it can start a drag.
  TMouseEvent OnMouseDown;
  // The mouse as the backend hands it to the form, at client pixels: a press in the client
  // area, and the pointer's motion and a button's release while the form's window has the
  // mouse, over the client area only when Inside is true (the menu bar, the frame and
  // everything beyond it are not). The drag manager hears all three from here.
  void MouseDown(TMouseButton Button, int X, int Y);
  void MouseMove(int X, int Y, bool Inside);
  void MouseUp(TMouseButton Button, int X, int Y, bool Inside);

  // Paints over the windowless controls, each time the client area is painted.
  TPaintEvent OnPaint;
  void PaintClient(TCanvas& Canvas);

  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override { return FCaption; }
  TRect AccessibleBounds() const override { return {0, 0, FClientWidth, FClientHeight}; }
  // A box reads as its texts, in reading order.
  std::string AccessibleDescription() const override;
  // What a screen reader calls the client area, where the form's things lie, what it is, what
  // it says of it after its name and its states; by default a nameless area.
  virtual std::string ClientAccessibleName() const { return {}; }
  virtual TAccessibleRole ClientAccessibleRole() const { return roNone; }
  virtual std::string ClientAccessibleDescription() const { return {}; }
  virtual TAccessibleStates ClientAccessibleStates() const { return 0; }
  // Where the keys act, told to a screen reader each time the form's window gets the keyboard:
  // a thing on the form, the form itself for its client area, or null for what the window
  // itself puts the keyboard's focus on.
  virtual TAccessible* TakeAccessibleFocus() { return nullptr; }
  // Tells a screen reader that something on this form has changed.
  void AccessibleChanged(TAccessible& Item, TAccessibleChange Change);

  // While the form is shown modally, a modal result other than mrNone closes it.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value);
  // Shows the form over the others, which take no input, until it has a modal result; returns
  // that result.
  int ShowModal();
  // Closes a form shown modally with mrCancel; closing the main form ends the application.
  // Whatever way the player closes a window, it is this.
  void Close();

 protected:
  const TForm* AsForm() const override { return this; }

 private:
  std::string FCaption;
  int FClientWidth = 0;
  int FClientHeight = 0;
  int FModalResult = mrNone;
  bool FModal = false;      // shown modally now
  TForm* FUnder = nullptr;  // the form shown modally before this one, while this one is
};
