// The three boxes as the component core holds them, with no display.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "resources/mainicon.h"
#include "support/forms_test.h"
#include "support/play.h"
#include "support/texts.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

namespace {

// Checks the three boxes by reading their components and by letting the backend call back while
// one is shown. The first tests compare captions, places and texts with the expected design,
// finding each component by name through the box that owns it. The later ones show the boxes
// through ShowModal, through the game's moves and through the help menu, and read the order of
// showings from backend.ModalShows. MoveCount is the state shared with the completion box, which
// takes its count from it at each showing.
class Boxes : public TFormsTest {
 protected:
  // The global is declared as a more general form, so the cast is what gives access to Label1 and
  // OKButton. It needs the forms to have been created already.
  TAboutBox2& Completion() { return *dynamic_cast<TAboutBox2*>(AboutBox2); }
};

TEST_F(Boxes, CreatedInOrderAfterTheMainWindow) {
  // The main window is itself component 0, so three boxes make four. The assertion stops the test
  // before the indexes below could run past the end.
  ASSERT_EQ(app.ComponentCount(), 4);
  EXPECT_EQ(app.MainForm(), Form1);
  EXPECT_EQ(app.Components(1), AboutBox);
  EXPECT_EQ(app.Components(2), AboutBox1);
  EXPECT_EQ(app.Components(3), AboutBox2);
  EXPECT_NE(dynamic_cast<TAboutBox*>(AboutBox), nullptr);
  EXPECT_NE(dynamic_cast<TAboutBox1*>(AboutBox1), nullptr);
  EXPECT_TRUE(backend.ModalShows.empty()) << "the boxes start hidden";
}

TEST_F(Boxes, DesignedAsDialogsCaptionedAbout) {
  // Bounds takes left, top, width and height, so the first panel ends at 8 + 185 = 193, inside the
  // client width of 202.
  struct Case {
    TForm* box;
    int width, height;
    TRect panel, ok;
  } cases[] = {
      {AboutBox, 202, 181, Bounds(8, 8, 185, 129), Bounds(63, 148, 75, 25)},
      {AboutBox1, 289, 281, Bounds(8, 8, 273, 225), Bounds(103, 244, 75, 25)},
      {AboutBox2, 249, 137, Bounds(8, 8, 233, 81), Bounds(87, 100, 75, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->Name());
    EXPECT_EQ(c.box->Caption(), "About");
    EXPECT_EQ(c.box->BorderStyle, bsDialog);
    EXPECT_EQ(c.box->Position, poScreenCenter);
    EXPECT_EQ(c.box->ClientWidth(), c.width);
    EXPECT_EQ(c.box->ClientHeight(), c.height);
    // FindComponent looks among what the box owns, which says nothing of where a control is shown,
    // so the parent is checked separately.
    auto* panel = dynamic_cast<TPanel*>(c.box->FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), c.box);
    EXPECT_EQ(panel->BoundsRect(), c.panel);
    EXPECT_EQ(panel->BevelInner, bvRaised);
    EXPECT_EQ(panel->BevelOuter, bvLowered);
    auto* ok = dynamic_cast<TButton*>(c.box->FindComponent("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Parent(), c.box);
    EXPECT_EQ(ok->BoundsRect(), c.ok);
    EXPECT_EQ(ok->Caption, "OK");
    EXPECT_TRUE(ok->Default);
    EXPECT_EQ(ok->ModalResult, 1);
  }
}

TEST_F(Boxes, LabelsAtTheirPlacesWithTheirTexts) {
  struct Case {
    TForm* box;
    const char* name;
    TRect place;
  } cases[] = {
      {AboutBox, "ProductName", Bounds(88, 16, 80, 13)},
      {AboutBox, "Version", Bounds(88, 40, 53, 13)},
      {AboutBox, "Copyright", Bounds(8, 80, 151, 13)},
      {AboutBox, "Comments", Bounds(8, 104, 169, 17)},
      {AboutBox1, "Label1", Bounds(56, 16, 160, 13)},
      {AboutBox1, "Label2", Bounds(112, 40, 42, 13)},
      {AboutBox1, "Label3", Bounds(16, 64, 241, 65)},
      {AboutBox1, "Label5", Bounds(16, 136, 241, 41)},
      {AboutBox1, "Label4", Bounds(16, 184, 241, 33)},
      {AboutBox2, "ProductName", Bounds(80, 16, 70, 13)},
      {AboutBox2, "Version", Bounds(16, 40, 209, 33)},
  };
  // Eleven rows must match the eleven texts, so a text added without a row here fails before the
  // loop.
  ASSERT_EQ(std::size(cases), std::size(BoxTexts)) << "every text has its label";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->Name() + "." + c.name);
    auto* label = dynamic_cast<TLabel*>(c.box->FindComponent(c.name));
    ASSERT_NE(label, nullptr);
    // The box owns the label but the panel holds it, so its place counts from the panel's corner.
    EXPECT_EQ(label->Parent(), c.box->FindComponent("Panel1"));
    EXPECT_EQ(label->BoundsRect(), c.place);
    EXPECT_EQ(label->Caption(), BoxText(c.box->Name(), c.name));
  }
  auto& about = *dynamic_cast<TAboutBox*>(AboutBox);
  EXPECT_EQ(about.ProgramIcon->BoundsRect(), Bounds(8, 8, 65, 57));
  EXPECT_TRUE(about.ProgramIcon->Stretch);
  EXPECT_NE(about.ProgramIcon->Picture.Xpm, nullptr);
  EXPECT_TRUE(app.Icon.empty()) << "set by the program at start-up, not by the core";
}

TEST_F(Boxes, CompletionBoxCountsAtEachShowingAndKeepsTheLastCount) {
  TLabel& count = *Completion().Label1;
  EXPECT_EQ(count.Caption(), "");

  MoveCount = 31;
  // This runs inside ShowModal, after the box is filled and before the call returns.
  backend.WhileModal = [&](TForm& box) {
    EXPECT_EQ(&box, AboutBox2);
    EXPECT_EQ(count.Caption(), "31 moves.") << "filled before the player can act";
    // On the second line of the sentence, right after "puzzle in " in the face it is shown in
    // (6 pixels a character here).
    EXPECT_EQ(count.Left(), 16 + 6 * 10);
    // The sentence's label starts at 40 and a line is 13 high, so its second line is at 53.
    EXPECT_EQ(count.Top(), 53);
    Completion().OKButton->Click();
  };
  EXPECT_EQ(AboutBox2->ShowModal(), mrOk);
  EXPECT_EQ(count.Caption(), "31 moves.");
  EXPECT_EQ(count.Width(), 6 * 9) << "sized to its text";
  EXPECT_EQ(count.Height(), 13);

  MoveCount = 1234;
  // Changing MoveCount alone does not reach the label; only the next showing does.
  EXPECT_EQ(count.Caption(), "31 moves.") << "kept between showings";
  // The callback expects 31 moves and would fail at the second showing.
  backend.WhileModal = nullptr;
  AboutBox2->ShowModal();
  EXPECT_EQ(count.Caption(), "1234 moves.");
  EXPECT_EQ(count.Width(), 6 * 11);
}

TEST_F(Boxes, CompletionIsShownByTheLastMoveAndItsResultIgnored) {
  backend.WhileModal = [&](TForm& box) {
    EXPECT_EQ(Completion().Label1->Caption(), "31 moves.");
    // A result other than the OK button's shows that the game goes on the same whichever way the
    // box ends.
    box.SetModalResult(mrCancel);
  };
  int accepted = 0;
  // Five blocks need 2^5 - 1 = 31 moves, so only the last pass should open the box.
  for (auto [from, to] : ShortestMoves(5, 'L', 'R', 'M')) {
    // The top blocks are looked up anew in each pass, since the move before changed them.
    TShape& source = TopOf(*Form1, from);
    TShape& target = TopOf(*Form1, to);
    ASSERT_TRUE(target.DragOver(&source, 0, 0, dsDragLeave));
    target.DragDrop(&source, 0, 0);
    ++accepted;
  }
  EXPECT_EQ(accepted, 31);
  // The whole list is compared, so a showing at an earlier move or a second one would fail too.
  EXPECT_EQ(backend.ModalShows, std::vector<TForm*>{AboutBox2});
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 31");
}

TEST_F(Boxes, HelpMenuShowsTheRulesAndTheAboutBox) {
  Form1->Rules1->Click();
  Form1->About1->Click();
  EXPECT_EQ(backend.ModalShows, (std::vector<TForm*>{AboutBox1, AboutBox}));
}

}  // namespace
