// The main window's drag and drop and menu, driven through the component core as the backend
// would drive it, with no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/core/application.h"
#include "support/drag_heard.h"
#include "support/forms_test.h"
#include "support/recording_backend.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

namespace {

class MainWindow : public TFormsTest {
 protected:
  // The same manager that the form's drags go through, so what a test reads here is the state of
  // the real drag.
  TDragManager& drag = app.DragManager();
};

// Client pixels of the start position.
constexpr int AX = 88, AY = 36;         // the middle of A, the only block that can be dragged
// The middles of A and B are 24 rows apart, and this row is 12 from either, so the two pieces
// share it. A press here must reach B, which is covered, and so drag nothing.
constexpr int ABottom = 48;             // A's bottom row, which belongs to B beneath it
constexpr int BX = 88, BY = 60;         // the middle of B, covered by A
// Also where A's middle lies after a drop here: its Left goes from 56 to 360, and 88 and 392 are
// each 32 beyond that.
constexpr int RX = 392, RY = 156;       // the middle of the empty right base
constexpr int LX = 88, LY = 156;        // the left base, under the pile
constexpr int BareX = 450, BareY = 10;  // the window's background

// One event of a case. Cancel, Modal and CtrlN use nothing but the kind; the button matters to
// Down and Up, and inside to Move and Up.
struct Step {
  enum Kind { Down, Move, Up, Cancel, Modal, CtrlN } kind;
  int x = 0, y = 0;
  TMouseButton button = mbLeft;
  bool inside = true;
};

// These helpers fill Step by position, so the order of its fields must stay kind, x, y, button,
// inside.
Step Down(int x, int y, TMouseButton b = mbLeft) { return {Step::Down, x, y, b}; }
Step Move(int x, int y) { return {Step::Move, x, y}; }
Step Up(int x, int y, TMouseButton b = mbLeft) { return {Step::Up, x, y, b}; }
// Beyond the client area: the menu bar, the frame, the rest of the screen.
Step Outside(Step::Kind k, int x, int y) { return {k, x, y, mbLeft, false}; }

TEST_F(MainWindow, DragAndDropTable) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int moves;
  } cases[] = {
      {"drop on an empty base", {Down(AX, AY), Move(RX, RY), Up(RX, RY)}, 1},
      {"release without a move event over a target", {Down(AX, AY), Up(RX, RY)}, 1},
      {"press on a covered block", {Down(BX, BY), Move(RX, RY), Up(RX, RY)}, 0},
      {"press on the top block's bottom row", {Down(AX, ABottom), Move(RX, RY), Up(RX, RY)}, 0},
      {"click without movement", {Down(AX, AY), Up(AX, AY)}, 0},
      {"back over itself", {Down(AX, AY), Move(RX, RY), Move(AX, AY), Up(AX, AY)}, 0},
      {"release over its own pile", {Down(AX, AY), Move(LX, LY), Up(LX, LY)}, 0},
      {"release over the background", {Down(AX, AY), Move(BareX, BareY), Up(BareX, BareY)}, 0},
      {"release over the menu bar or outside",
       {Down(AX, AY), Move(RX, RY), Outside(Step::Move, RX, -8), Outside(Step::Up, RX, -8)},
       0},
      {"the right button drags nothing",
       {Down(AX, AY, mbRight), Move(RX, RY), Up(RX, RY, mbRight), Up(RX, RY)},
       0},
      {"other buttons do not end a drag",
       {Down(AX, AY), Down(RX, RY, mbRight), Up(RX, RY, mbRight), Down(RX, RY, mbMiddle),
        Up(RX, RY, mbMiddle), Move(RX, RY), Up(RX, RY)},
       1},
      {"the second press of a double-click drags",
       {Down(AX, AY), Up(AX, AY), Down(AX, AY), Move(RX, RY), Up(RX, RY)},
       1},
      {"loss of the mouse cancels", {Down(AX, AY), Move(RX, RY), {Step::Cancel}, Up(RX, RY)}, 0},
      {"a modal box cancels", {Down(AX, AY), Move(RX, RY), {Step::Modal}, Up(RX, RY)}, 0},
      {"a new drag after a cancel works",
       {Down(AX, AY), {Step::Cancel}, Down(AX, AY), Move(RX, RY), Up(RX, RY)},
       1},
      {"a shortcut during a drag does nothing",
       {Down(AX, AY), Move(RX, RY), {Step::CtrlN}, Up(RX, RY)},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form1->NewGame1Click(Form1);
    backend.Cursors.clear();
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Down:
          Form1->MouseDown(s.button, s.x, s.y);
          EXPECT_EQ(Form1->A->Left(), 56) << "nothing moves while a block is dragged";
          break;
        case Step::Move:
          Form1->MouseMove(s.x, s.y, s.inside);
          break;
        case Step::Up:
          Form1->MouseUp(s.button, s.x, s.y, s.inside);
          break;
        case Step::Cancel:
          drag.CancelDrag();
          break;
        case Step::Modal:
          AboutBox->ShowModal();
          break;
        case Step::CtrlN:
          EXPECT_FALSE(Form1->IsShortCut(ShortCut('N', ssCtrl)));
          EXPECT_TRUE(Form1->KeyDown('N', ssCtrl)) << "the key is used up";
          break;
      }
    }
    EXPECT_EQ(MoveCount, c.moves);
    EXPECT_EQ(Form1->A->Left(), c.moves ? 360 : 56);
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(backend.Captured, nullptr);
    if (!backend.Cursors.empty()) {
      EXPECT_EQ(backend.Cursors.back(), crDefault);
    }
  }
}

TEST_F(MainWindow, PointerShowsTheAnswerOfThePieceUnderIt) {
  Form1->MouseDown(mbLeft, AX, AY);
  EXPECT_EQ(backend.Captured, Form1) << "the drag holds the mouse";
  EXPECT_EQ(backend.Cursors.back(), crNoDrop) << "A is asked about itself and has no handler";
  Form1->MouseMove(RX, RY, true);
  EXPECT_EQ(backend.Cursors.back(), crDrag);
  Form1->MouseMove(BareX, BareY, true);
  EXPECT_EQ(backend.Cursors.back(), crNoDrop);
  Form1->MouseMove(RX + 40, RY, true);
  EXPECT_EQ(backend.Cursors.back(), crDrag);
  Form1->MouseMove(RX, -3, false);
  EXPECT_EQ(backend.Cursors.back(), crNoDrop);
  Form1->MouseMove(RX, RY, true);
  Form1->MouseUp(mbLeft, RX, RY, true);
  EXPECT_EQ(backend.Cursors.back(), crDefault);
  EXPECT_EQ(MoveCount, 1);
}

// The target is told when the pointer enters it, moves over it and leaves it; the drop comes
// last, when the drag is already over, so that it may open a box.
TEST_F(MainWindow, TargetHearsEnterMoveLeaveThenTheDrop) {
  std::vector<std::string> heard;
  auto* probe = Form1->M;
  probe->OnDragOver = [&](TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                          bool& Accept) {
    EXPECT_EQ(Sender, probe);
    EXPECT_EQ(Source, Form1->A);
    heard.push_back(Heard(State, X, Y));
    Accept = true;
  };
  probe->OnDragDrop = [&](TObject*, TObject* Source, int X, int Y) {
    EXPECT_EQ(Source, Form1->A);
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(backend.Cursors.back(), crDefault);
    EXPECT_EQ(backend.Captured, nullptr) << "the mouse is let go before the drop";
    heard.push_back("drop" + std::to_string(X) + "," + std::to_string(Y));
  };
  Form1->MouseDown(mbLeft, AX, AY);
  Form1->MouseMove(170, 150, true);
  Form1->MouseMove(171, 151, true);
  Form1->MouseMove(BareX, BareY, true);
  Form1->MouseMove(180, 160, true);
  Form1->MouseUp(mbLeft, 180, 160, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"E2,6", "M3,7", "L282,-134", "E12,16", "M12,16",
                                             "L12,16", "drop12,16"}));
}

TEST_F(MainWindow, MenuAsDesigned) {
  ASSERT_EQ(Form1->Menu, Form1->MainMenu1);
  const TMenuItem* bar = &Form1->MainMenu1->Items();
  const TMenuItem* file = Form1->File1;
  const TMenuItem* help = Form1->Help1;
  // Each item in its menu's order, the menu it is on (the bar's entries on the bar), its
  // caption, its shortcut and the shortcut's text the menu shows beside it.
  const struct {
    const TMenuItem* item;
    const TMenuItem* menu;
    std::string caption;
    TShortCut shortcut;
    std::string shown;
  } design[] = {
      {Form1->File1, bar, "&File", scNone, ""},
      {Form1->Help1, bar, "&Help", scNone, ""},
      {Form1->NewGame1, file, "&New Game", ShortCut('N', ssCtrl), "Ctrl+N"},
      {Form1->N2, file, "-", scNone, ""},
      {Form1->Exit1, file, "&Exit", ShortCut('X', ssCtrl), "Ctrl+X"},
      {Form1->Rules1, help, "&Rules", ShortCut('R', ssCtrl), "Ctrl+R"},
      {Form1->N1, help, "-", scNone, ""},
      {Form1->About1, help, "&About", ShortCut('A', ssCtrl), "Ctrl+A"},
  };
  for (const TMenuItem* menu : {bar, file, help}) {
    std::vector<const TMenuItem*> items;
    for (const auto& d : design)
      if (d.menu == menu) items.push_back(d.item);
    EXPECT_EQ(std::vector<const TMenuItem*>(menu->Items().begin(), menu->Items().end()), items)
        << menu->Name();
  }
  for (const auto& d : design) {
    SCOPED_TRACE(d.item->Name());
    EXPECT_EQ(d.item->Caption, d.caption);
    EXPECT_EQ(d.item->IsLine(), d.caption == "-");
    EXPECT_EQ(d.item->ShortCut, d.shortcut);
    EXPECT_EQ(ShortCutToText(d.item->ShortCut), d.shown);
  }
  // A shortcut's value is its key's code plus 16384 for Ctrl.
  for (char key : {'N', 'X', 'R', 'A'}) EXPECT_EQ(ShortCut(key, ssCtrl), 16384 + key) << key;
}

// The menu's shortcuts, and Ctrl+Q and F1 beside them, each with its own modifiers only: Ctrl
// alone, or none for F1.
TEST_F(MainWindow, ShortcutsMatchOnlyWithTheirOwnModifiers) {
  struct Case {
    TKey key;
    TShiftState shift;
    const char* acts;  // "new", "exit", "rules", "about" or "" for nothing
  } cases[] = {
      {'N', ssCtrl, "new"},
      {'X', ssCtrl, "exit"},
      {'R', ssCtrl, "rules"},
      {'A', ssCtrl, "about"},
      {'N', ssCtrl | ssShift, ""},
      {'N', ssCtrl | ssAlt, ""},
      {'X', ssCtrl | ssShift, ""},
      {'R', ssCtrl | ssAlt, ""},
      {'A', ssCtrl | ssShift | ssAlt, ""},
      {'N', 0, ""},
      {'N', ssShift, ""},
      {'N', ssAlt, ""},
      {'Q', ssCtrl, "exit"},
      {vkF1, 0, "rules"},
      {'Q', ssCtrl | ssShift, ""},
      {'Q', 0, ""},
      {vkF1, ssCtrl, ""},
      {vkF1, ssShift, ""},
      {vkF1, ssAlt, ""},
      {'N', ssCtrl | ssKeypad, "new"},
      {'N', ssCtrl | ssMeta, ""},
      {'X', ssMeta, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ShortCutToText(ShortCut(c.key, c.shift)) + " shift " + std::to_string(c.shift));
    Form1->NewGame1Click(Form1);
    Form1->MouseDown(mbLeft, AX, AY);
    Form1->MouseUp(mbLeft, RX, RY, true);
    ASSERT_EQ(MoveCount, 1);
    backend.ModalShows.clear();
    backend.Terminations = 0;

    const bool handled = Form1->KeyDown(c.key, c.shift);
    const std::string acts = c.acts;
    EXPECT_EQ(handled, !acts.empty());
    EXPECT_EQ(MoveCount, acts == "new" ? 0 : 1);
    EXPECT_EQ(backend.Terminations, acts == "exit" ? 1 : 0);
    std::vector<TForm*> shown;
    if (acts == "rules") shown = {AboutBox1};
    if (acts == "about") shown = {AboutBox};
    EXPECT_EQ(backend.ModalShows, shown);
  }
}

}  // namespace
