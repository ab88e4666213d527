#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/core/backend.h"
#include "components/core/component.h"
#include "components/core/drag.h"
#include "components/core/stdctrls.h"

class TForm;

// The application owns every form. The first form created is the main window; closing it
// ends the run.
class TApplication : public TComponent {
 public:
  // Only one application exists at a time; it is reachable as Application while it lives. The
  // backend is made before it and goes after it: the forms let go of their windows as the
  // application destroys them.
  explicit TApplication(TBackend& ABackend);
  ~TApplication() override;

  // Shows the main window and runs until it closes; the process's exit status.
  int Run();
  // Ends the run, as closing the main window does.
  void Terminate() { FBackend.Terminate(); }

  // Makes a form and points the reference at it for as long as the form lives: it is null
  // again once the application has gone.
  template <class T, class Ref>
  void CreateForm(Ref*& Reference) {
    T* form = new T(this);
    Reference = form;
    FReferences.emplace_back([&Reference] { Reference = nullptr; });
    if (!FMainForm) FMainForm = form;
  }

  TForm* MainForm() const { return FMainForm; }
  // The program's icon, on every window of it and wherever the desktop shows the program.
  TIcon Icon;
  // The way the forms read unless they say otherwise: as the language of the texts is written.
  TBiDiMode BiDiMode;
  TBackend& Backend() const { return FBackend; }
  TDragManager& DragManager() { return FDragManager; }
  // While a control is being dragged no key acts: its press, its repeats and its release are
  // used up, whatever window they are made in.
  bool SwallowsKeys() const { return FDragManager.Dragging(); }
  // Whether a form acts on what it is asked to do, as a click of a menu item or a button, by
  // any way it is asked, a screen reader's too: not while a control is being dragged, nor
  // while another form is shown modally over it.
  bool TakesInput(const TForm& Form) const;

 private:
  friend class TForm;
  friend class TRepaintBatch;
  TBackend& FBackend;
  TDragManager FDragManager{FBackend};
  TForm* FMainForm = nullptr;
  TForm* FModalForm = nullptr;                     // the form shown modally last, while it is
  std::vector<std::function<void()>> FReferences;  // each clears a reference to a form
  TRepaintBatch* FRepaintBatch = nullptr;          // the innermost open batch
};

// The program's application, as the game's start-up reaches it.
extern TApplication* Application;

// The application among the component's owners, at any depth. A component of the windows
// always has one.
TApplication& ApplicationOf(const TComponent& Component);

// What is made of the program's file as its command line names it: the name its messages begin
// with, the file name without its folder; and the title the desktop knows it by, that name cut
// at the first full stop, with every letter after the first in lower case.
std::string ProgramName(std::string_view ExeName);
std::string TitleFromExeName(std::string_view ExeName);
