#pragma once

#include <string>

#include "components/core/control.h"

class TForm;

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// A bevelled surface for other controls. It has the colour of the control it stands on and
// takes no keyboard focus.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner) : TWinControl(AOwner) {}

  TPanelBevel BevelInner = bvNone;
  TPanelBevel BevelOuter = bvRaised;

  // Paints the bevels in the panel's own client pixels.
  void PaintBevels(TCanvas& Canvas) const;

  TAccessibleRole AccessibleRole() const override { return roPanel; }
};

// Text on its parent's colour, aligned to the side it reads from (left, or right under
// bdRightToLeft) and wrapped within the label's rectangle; what does not fit is cut off at its
// edge. With AutoSize, setting the caption resizes the label to its text on one line.
class TLabel : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

  bool AutoSize = false;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string Value);
  const TFont& Font();

  void Paint(TCanvas& Canvas) override;

  TAccessibleRole AccessibleRole() const override { return roStaticText; }
  std::string AccessibleName() const override { return FCaption; }
  // A box's texts are read with the box, all of them in reading order.
  TAccessible* AccessibleDescribed() const override;

 private:
  std::string FCaption;
};

// A picture: scaled to the control's size with Stretch, else at its own size from the
// control's top-left corner, cut off at its edges.
class TImage : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

  TPicture Picture;
  bool Stretch = false;

  void Paint(TCanvas& Canvas) override;

  TAccessibleRole AccessibleRole() const override { return roGraphic; }
};

// A push button. A button with a modal result closes its modal form with that result. Esc
// clicks the form's Cancel button.
class TButton : public TWinControl {
 public:
  using TWinControl::TWinControl;

  std::string Caption;
  bool Default = false;
  bool Cancel = false;
  int ModalResult = 0;
  TNotifyEvent OnClick;

  // Does nothing while its form takes no input (TApplication::TakesInput).
  void Click();

  TAccessibleRole AccessibleRole() const override { return roPushButton; }
  // The caption without the ampersand that marks its access letter.
  std::string AccessibleName() const override;
};
