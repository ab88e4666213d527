#include "windows/aboutboxes.h"

#include <string>
#include <string_view>

#include "components/core/application.h"
#include "components/core/translate.h"
#include "model/board.h"
#include "resources/about.xpm"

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

// A label's design text is marked for translation and shown in the player's language, or the
// same in every language: the game's name, the completion box's English layout of its sentence.
enum TLabelText { ltTranslated, ltKept };

// Room is given in pixels of the 8-point face at 96 pixels per inch; a label wraps its text onto
// lines of 13 pixels and cuts off what goes past its rectangle.
struct LabelDesign {
  const char* Name;
  int Left, Top, Width, Height;
  const char* Caption;
  TLabelText Text = ltTranslated;
};

TLabel* AddLabel(TForm& Box, TWinControl& Parent, const LabelDesign& d) {
  auto* label = new TLabel(&Box);
  label->SetName(d.Name);
  label->SetBounds(d.Left, d.Top, d.Width, d.Height);
  label->SetCaption(d.Text == ltTranslated ? Tr(d.Caption) : d.Caption);
  label->SetParent(&Parent);
  return label;
}

// What the three boxes share: the caption, the dialog frame, the first showing centred on
// the screen, a bevelled panel for the texts and an OK button below it that closes the box.
TPanel* DesignBox(TForm& Box, const char* Name, int ClientWidth, int ClientHeight,
                  const TRect& Panel, int OkLeft, int OkTop, TButton*& OKButton) {
  Box.SetName(Name);
  // TRANSLATORS: The title of each of the game's three boxes: about the game, its rules and
  // the one that congratulates the player. The narrowest box is 202 pixels wide.
  Box.SetCaption(Tr("About"));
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
  // TRANSLATORS: The OK button that closes each box: 75 pixels wide.
  OKButton->Caption = Tr("OK");
  OKButton->Default = true;
  OKButton->ModalResult = mrOk;
  OKButton->SetParent(&Box);
  return panel;
}

}  // namespace

std::string CompletionSentence(int Moves) {
  // TRANSLATORS: The box shown when the puzzle is solved, under "WELL DONE !": two lines of a
  // label 209 pixels wide. %1$d is the number of moves, 31 at the least. "Quindle" is the
  // game's name: keep it as it is.
  return Format(TrN("You have completed the Quindle puzzle in %1$d move.",
                    "You have completed the Quindle puzzle in %1$d moves.",
                    static_cast<unsigned long>(Moves)),
                {Moves});
}

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
  Panel1 = DesignBox(*this, "AboutBox", 202, 181, Bounds(8, 8, 185, 129), 63, 148, OKButton);
  ProgramIcon = new TImage(this);
  ProgramIcon->SetName("ProgramIcon");
  ProgramIcon->SetBounds(8, 8, 65, 57);
  ProgramIcon->Picture = {about_xpm};
  ProgramIcon->Stretch = true;
  ProgramIcon->SetParent(Panel1);
  ProductName = AddLabel(*this, *Panel1, {"ProductName", 88, 16, 80, 13, "Quindle", ltKept});
  Version = AddLabel(*this, *Panel1,
                     {"Version", 88, 40, 53, 13,
                      // TRANSLATORS: The About box, beside the game's picture: a label 53 pixels
                      // wide, one line.
                      TrMark("Version 1.0")});
  Copyright = AddLabel(*this, *Panel1,
                       {"Copyright", 8, 80, 151, 13,
                        // TRANSLATORS: The About box: the maker's notice, a label 151 pixels
                        // wide, one line. "Quindle" is the game's name: keep it as it is.
                        TrMark("\u00A9 2026 The Quindle authors")});
  Comments = AddLabel(*this, *Panel1,
                      {"Comments", 8, 104, 169, 17,
                       // TRANSLATORS: The About box: a remark to the player, a label 169 pixels
                       // wide, one line.
                       TrMark("Plan ahead, one block at a time.")});
}

TAboutBox1::TAboutBox1(TComponent* AOwner) : TForm(AOwner) {
  Panel1 = DesignBox(*this, "AboutBox1", 289, 281, Bounds(8, 8, 273, 225), 103, 244, OKButton);
  Label1 = AddLabel(*this, *Panel1,
                    {"Label1", 56, 16, 160, 13,
                     // TRANSLATORS: The rules box's title: the game's name and a by-line, a label
                     // 160 pixels wide, one line. "Quindle" is the game's name: keep it as it is.
                     TrMark("Quindle - by the Quindle authors")});
  Label2 = AddLabel(*this, *Panel1,
                    {"Label2", 112, 40, 42, 13,
                     // TRANSLATORS: The rules box: the heading above the rules, a label 42 pixels
                     // wide, one line.
                     TrMark("RULES :")});
  Label3 = AddLabel(
      *this, *Panel1,
      {"Label3", 16, 64, 241, 65,
       TrMark(
           // TRANSLATORS: The rules box: the first paragraph of the rules, a label 241 pixels
           // wide that holds five lines.
           "The aim of the game is to move the 5 coloured blocks from the Left pile to a new pile "
           "on the Right. However, you can only move one block at a time and you must not place "
           "a larger block upon a smaller block.")});
  Label5 = AddLabel(
      *this, *Panel1,
      {"Label5", 16, 136, 241, 41,
       TrMark(
           // TRANSLATORS: The rules box: the second paragraph, a label 241 pixels wide that holds
           // three lines. The English has two spaces after a full stop.
           "Move a block by clicking and dragging it.  Drop a block by releasing the mouse button "
           "over the lower block.")});
  Label4 = AddLabel(
      *this, *Panel1,
      {"Label4", 16, 184, 241, 33,
       // TRANSLATORS: The rules box: the last paragraph, a label 241 pixels wide that holds two
       // lines. The English has two spaces after a full stop.
       TrMark("Sounds simple you think, well try it !  The minimum number of moves is 31.")});
}

TAboutBox2::TAboutBox2(TComponent* AOwner) : TForm(AOwner) {
  Panel1 = DesignBox(*this, "AboutBox2", 249, 137, Bounds(8, 8, 233, 81), 87, 100, OKButton);
  ProductName = AddLabel(*this, *Panel1,
                         {"ProductName", 80, 16, 70, 13,
                          // TRANSLATORS: The box shown when the puzzle is solved: its heading, a
                          // label 70 pixels wide, one line.
                          TrMark("WELL DONE !")});
  Version = AddLabel(*this, *Panel1, {"Version", 16, 40, 209, 33, Completed.data(), ltKept});
  Label1 = AddLabel(*this, *Panel1, {"Label1", 62, 53, 0, 13, "", ltKept});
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
