#include "windows/aboutboxes.h"

#include <string>
#include <string_view>

#include "components/core/application.h"
#include "components/core/translate.h"
#include "model/board.h"
#include "resources/about.xpm"
#include "windows/texts.h"

TForm* AboutBox = nullptr;
TForm* AboutBox1 = nullptr;
TForm* AboutBox2 = nullptr;

namespace {

// The completion box's sentence breaks after the program's name whatever the font, and the
// count follows the words of its second line, so that it reads on.
constexpr std::string_view Completed = "You have completed the Quindle\npuzzle in ";
constexpr std::string_view CountFollows = Completed.substr(Completed.find('\n') + 1);
// In another language the sentence is one, the count in it, and its label is laid out for a
// count of this many digits.
constexpr int LaidOutFor = 99999;

struct LabelDesign {
  const char* Name;
  int Left, Top, Width, Height;
  const char* Caption;
};

// What a component of a box shows: its design text in the player's language.
const char* TextOf(const TForm& Box, const char* Component, const char* Design) {
  const char* text = DesignText(Box.Name(), Component);
  return text ? text : Design;
}

TLabel* AddLabel(TForm& Box, TWinControl& Parent, const LabelDesign& d) {
  auto* label = new TLabel(&Box);
  label->SetName(d.Name);
  label->SetBounds(d.Left, d.Top, d.Width, d.Height);
  label->SetCaption(TextOf(Box, d.Name, d.Caption));
  label->SetParent(&Parent);
  return label;
}

// What the three boxes share: the caption, the dialog frame, the first showing centred on
// the screen, a bevelled panel for the texts and an OK button below it that closes the box.
TPanel* DesignBox(TForm& Box, const char* Name, int ClientWidth, int ClientHeight,
                  const TRect& Panel, int OkLeft, int OkTop, TButton*& OKButton) {
  Box.SetName(Name);
  Box.SetCaption(TextOf(Box, Name, "About"));
  Box.BorderStyle = bsDialog;
  Box.BorderIcons = biSystemMenu;
  Box.Position = poScreenCenter;
  Box.SetClientSize(ClientWidth, ClientHeight);

  auto* panel = new TPanel(&Box);
  panel->SetName("Panel1");
  panel->SetBounds(Panel.Left, Panel.Top, Panel.Width(), Panel.Height());
  panel->BevelInner = bvRaised;
  panel->BevelOuter = bvLowered;
  panel->SetParent(&Box);

  OKButton = new TButton(&Box);
  OKButton->SetName("OKButton");
  OKButton->SetBounds(OkLeft, OkTop, 75, 25);
  OKButton->Caption = TextOf(Box, "OKButton", "OK");
  OKButton->Default = true;
  OKButton->ModalResult = mrOk;
  OKButton->SetParent(&Box);
  return panel;
}

}  // namespace

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
  Panel1 = DesignBox(*this, "AboutBox", 202, 181, Bounds(8, 8, 185, 129), 63, 148, OKButton);
  ProgramIcon = new TImage(this);
  ProgramIcon->SetName("ProgramIcon");
  ProgramIcon->SetBounds(8, 8, 65, 57);
  ProgramIcon->Picture = {about_xpm};
  ProgramIcon->Stretch = true;
  ProgramIcon->SetParent(Panel1);
  ProductName = AddLabel(*this, *Panel1, {"ProductName", 88, 16, 80, 13, "Quindle"});
  Version = AddLabel(*this, *Panel1, {"Version", 88, 40, 53, 13, "Version 1.0"});
  Copyright =
      AddLabel(*this, *Panel1, {"Copyright", 8, 80, 151, 13, "\u00A9 2026 The Quindle authors"});
  Comments =
      AddLabel(*this, *Panel1, {"Comments", 8, 104, 169, 17, "Plan ahead, one block at a time."});
}

TAboutBox1::TAboutBox1(TComponent* AOwner) : TForm(AOwner) {
  Panel1 = DesignBox(*this, "AboutBox1", 289, 281, Bounds(8, 8, 273, 225), 103, 244, OKButton);
  Label1 =
      AddLabel(*this, *Panel1, {"Label1", 56, 16, 160, 13, "Quindle - by the Quindle authors"});
  Label2 = AddLabel(*this, *Panel1, {"Label2", 112, 40, 42, 13, "RULES :"});
  Label3 = AddLabel(*this, *Panel1,
                    {"Label3", 16, 64, 241, 65,
                     "The aim of the game is to move the 5 coloured blocks from the Left pile to "
                     "a new pile on the Right. However, you can only move one block at a time and "
                     "you must not place a larger block upon a smaller block."});
  Label5 = AddLabel(*this, *Panel1,
                    {"Label5", 16, 136, 241, 41,
                     "Move a block by clicking and dragging it.  Drop a block by releasing the "
                     "mouse button over the lower block."});
  Label4 = AddLabel(*this, *Panel1,
                    {"Label4", 16, 184, 241, 33,
                     "Sounds simple you think, well try it !  The minimum number of moves is 31."});
}

TAboutBox2::TAboutBox2(TComponent* AOwner) : TForm(AOwner) {
  Panel1 = DesignBox(*this, "AboutBox2", 249, 137, Bounds(8, 8, 233, 81), 87, 100, OKButton);
  ProductName = AddLabel(*this, *Panel1, {"ProductName", 80, 16, 70, 13, "WELL DONE !"});
  Version = AddLabel(*this, *Panel1, {"Version", 16, 40, 209, 33, Completed.data()});
  Label1 = AddLabel(*this, *Panel1, {"Label1", 62, 53, 0, 13, ""});
  Label1->AutoSize = true;
  if (Translating()) {
    Version->SetCaption(CompletionSentence(LaidOutFor));
    Label1->SetVisible(false);
  }
  OnActivate = [this](TObject* Sender) { FormCreate(Sender); };
}

// The count follows the sentence's second line in whatever face the box is shown in, known once
// it is shown; in another language the whole sentence says it.
void TAboutBox2::FormCreate(TObject*) {
  if (Translating()) {
    Version->SetCaption(CompletionSentence(MoveCount));
    return;
  }
  if (Application)
    Label1->SetLeft(Version->Left() +
                    Application->Backend().TextExtent(Font, std::string(CountFollows)).cx);
  Label1->SetCaption(std::to_string(MoveCount) + " moves.");
}
