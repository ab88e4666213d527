#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "components/core/backend.h"
#include "components/core/placement.h"
#include "components/qt/qtdraw.h"

class TApplication;
class TBoxWindow;
class TFormWindow;
class TQtAccessibility;

// Shows the component core's forms as Qt widgets. A form gets its window the first time it is
// shown and keeps it until the form is destroyed. Needs a QApplication for its whole life.
class TQtBackend : public TBackend {
 public:
  // ExeName is the program's file as its command line names it: the desktop's title for the
  // program and the name its messages begin with are made from it.
  explicit TQtBackend(const std::string& ExeName);
  ~TQtBackend() override;

  // Makes the face a font file holds known to the program's windows, before the first is made:
  // one the system does not list by itself. The file is read once a text in the face is first
  // shown or measured. A file that is not there is passed over; Package, if given, is what a
  // player installs to have it. In the languages named (as the catalogue in use names its
  // language), whose letters the face draws wrongly, the face is set aside: its texts are shown
  // in a stand-in, and nobody is told, as nothing is amiss.
  void AddFontFile(const std::string& Path, const std::string& Face,
                   const std::string& Package = {}, std::span<const char* const> Misdrawn = {});
  // Fits the texts of the application's forms to their places, once every form is made and
  // before the first window is: each face they name that is missing is shown in the first of the
  // stand-ins in which its texts fit, and the player is told on one line; in another language
  // than the design's, the labels grow to their texts.
  void FitTexts(TApplication& Application, std::span<const char* const> StandIns);

  void InvalidateRect(TWinControl& Window, const TRect& Rect) override;
  void CaptionChanged(TForm& Form) override;
  void ShowModal(TForm& Form) override;
  void EndModal(TForm& Form) override;
  int Run(TForm& MainForm) override;
  void Terminate() override;
  void FormDestroyed(TForm& Form) override;
  void SetCursor(TCursor Cursor) override;
  void ShowMenu(TForm& Form) override;
  void CaptureMouse(TForm* Form) override;
  TSize TextExtent(const TFont& Font, const std::string& Text) override;
  // Measured in a face itself, not in what stands in for it.
  TSize TextRectExtent(const TFont& Font, const std::string& Text, TSize Room) override;
  bool HasFace(const std::string& Name) override;
  void AccessibleChanged(TForm& Form, TAccessible& Item, TAccessibleChange Change) override;
  bool ScreenReaderListens() override;

  // Puts the form's window in its place and shows it, without waiting for it to close.
  void Show(TForm& Form);
  // The top-level window showing a form, made if it does not exist yet.
  QWidget* WindowOf(TForm& Form);
  // How the windows show the core's fonts and pictures.
  TQtLook& Look() { return FLook; }

 private:
  TFormWindow* Window(TForm& Form);
  TBoxWindow& Box(TForm& Form);
  // Puts the form's window in its place, as near as Qt puts it; on X11 the place to put its
  // frame exactly once it is shown.
  std::optional<TFramePlace> Place(TForm& Form, TFormWindow& Window);
  void Refit(TFormWindow& Window);
  // Shows a placed window and puts its frame exactly in its place.
  static void Put(TFormWindow& Window, const std::optional<TFramePlace>& Place);

  bool IsSetAside(const std::string& Face) const;

  std::string FProgramName;
  TQtLook FLook;
  TPlacement FPlacement;                          // where each window goes and where it was left
  std::vector<std::string> FMissingFacePackages;  // of the font files that were not there
  std::vector<std::string> FSetAsideFaces;        // that draw the language's letters wrongly
  std::unique_ptr<TQtAccessibility> FAccessibility;
  TCursor FCursor = crDefault;
  QPointer<QWidget> FGrab;  // the client holding the mouse for a drag, if it took a grab
  // Last, so that the windows go before what they show and are read by.
  std::unordered_map<const TForm*, std::unique_ptr<TFormWindow>> FWindows;
};
