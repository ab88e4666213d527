#pragma once

#include <string>

#include "components/core/control.h"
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

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string Value);

  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientSize(int AWidth, int AHeight);

  TFormBorderStyle BorderStyle = bsSingle;
  TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = poDesigned;
  TFont Font;
  TMainMenu* Menu = nullptr;

  // Runs the menu item a key press is the shortcut of; false if it is none. No shortcut acts
  // while a control is being dragged.
  bool IsShortCut(TShortCut Value);

  TNotifyEvent OnActivate;
  // Called by the backend once each time the form is shown.
  void Activate();

  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }
  int ShowModal();
  void Close();

 private:
  std::string FCaption;
  int FClientWidth = 0;
  int FClientHeight = 0;
  int FModalResult = mrNone;
};
