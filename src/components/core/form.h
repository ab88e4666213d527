#pragma once

#include <string>

#include "components/core/control.h"

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string Value);

  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientSize(int AWidth, int AHeight);

  TFont Font;
  TColor Color = clBtnFace;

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
