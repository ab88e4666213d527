#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/core/backend.h"
#include "components/core/form.h"

// Stands in for the windowing system: remembers what the core asked of it.
class TRecordingBackend : public TBackend {
 public:
  struct Repaint {
    TWinControl* Window;
    TRect Rect;
  };

  std::vector<Repaint> Repaints;
  std::vector<std::string> Captions;
  std::vector<TForm*> ModalShows;
  std::vector<TForm*> ModalEnds;
  int Terminations = 0;
  std::vector<TCursor> Cursors;
  TForm* Captured = nullptr;
  struct AccessibleChange {
    TAccessible* Item;
    TAccessibleChange Change;
  };
  std::vector<AccessibleChange> AccessibleChanges;
  std::vector<TForm*> MenusShown;
  // Runs while a form is "shown", as if the player did something in it.
  std::function<void(TForm&)> WhileModal;

  void InvalidateRect(TWinControl& Window, const TRect& Rect) override {
    Repaints.push_back({&Window, Rect});
  }
  void CaptionChanged(TForm& Form) override { Captions.push_back(Form.Caption()); }
  void ShowModal(TForm& Form) override {
    ModalShows.push_back(&Form);
    Form.Activate();
    if (WhileModal) WhileModal(Form);
  }
  void EndModal(TForm& Form) override { ModalEnds.push_back(&Form); }
  int Run(TForm&) override { return 0; }
  void Terminate() override { ++Terminations; }
  void FormDestroyed(TForm&) override {}
  void SetCursor(TCursor Cursor) override { Cursors.push_back(Cursor); }
  void CaptureMouse(TForm* Form) override { Captured = Form; }
  void ShowMenu(TForm& Form) override { MenusShown.push_back(&Form); }
  void AccessibleChanged(TForm&, TAccessible& Item, TAccessibleChange Change) override {
    AccessibleChanges.push_back({&Item, Change});
  }
  bool ScreenReaderListens() override { return ReaderListens; }
  bool ReaderListens = true;
  // Every character six pixels wide, every line 13 high, and every face at hand.
  TSize TextExtent(const TFont&, const std::string& Text) override {
    return {6 * static_cast<int>(Text.size()), 13};
  }
  TSize TextRectExtent(const TFont& Font, const std::string& Text, TSize) override {
    return TextExtent(Font, Text);
  }
  bool HasFace(const std::string&) override { return true; }
};
