// Keyboard play on the main window, through the component core as the backend drives it, with
// no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "components/core/application.h"
#include "components/core/canvas.h"
#include "support/drag_heard.h"
#include "support/forms_test.h"
#include "support/play.h"
#include "support/recording_backend.h"
#include "support/rules.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"
#include "windows/keyboardplay.h"

namespace {

class Keyboard : public TFormsTest {
 protected:
  const TKeyboardPlay& Keys() const { return Form1->KeyboardPlay(); }

  // Presses a key as the backend hands it on; whether anything used it.
  bool Press(std::uint16_t Key, TShiftState Shift = 0) { return Form1->KeyDown(Key, Shift); }

  // The pile a piece stands on: 'L', 'M' or 'R'.
  char PileOf(char Letter) { return "LMR"[Form1->Board().PileOf(PieceOf(*Form1, Letter))]; }
};

// Steps of a case: a key, or something else the player or the desktop does.
struct Step {
  enum Kind { Key, Press, Release, Deactivate } kind;
  std::uint16_t key = 0;
  TShiftState shift = 0;
  int x = 0, y = 0;
};

Step K(std::uint16_t key, TShiftState shift = 0) { return {Step::Key, key, shift}; }
Step MousePress(int x, int y) { return {Step::Press, 0, 0, x, y}; }
Step MouseRelease(int x, int y) { return {Step::Release, 0, 0, x, y}; }

TEST_F(Keyboard, KeySequences) {
  constexpr int AX = 88, AY = 36;         // the middle of A at the start
  constexpr int BareX = 450, BareY = 10;  // the window's background
  // What the steps leave: the moves made, the piles of A and B, the block in hand, the pile
  // chosen and whether the marks show.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int moves = 0;
    const char* where = "LL";
    char picked = 0;
    int selected = 0;
    bool shown = false;
  } cases[] = {
      {.what = "1 then 3 moves the left top block onto the right pile",
       .steps = {K('1'), K('3')},
       .moves = 1,
       .where = "RL",
       .selected = 2,
       .shown = true},
      {.what = "Space picks up, the arrows choose, Enter drops",
       .steps = {K(vkSpace), K(vkRight), K(vkRight), K(vkReturn)},
       .moves = 1,
       .where = "RL",
       .selected = 2,
       .shown = true},
      {.what = "Left from the left pile wraps to the right one",
       .steps = {K(vkReturn), K(vkLeft), K(vkSpace)},
       .moves = 1,
       .where = "RL",
       .selected = 2,
       .shown = true},
      {.what = "the keypad's digits",
       .steps = {K('1', ssKeypad), K('2', ssKeypad)},
       .moves = 1,
       .where = "ML",
       .selected = 1,
       .shown = true},
      {.what = "an arrow alone only chooses", .steps = {K(vkRight)}, .selected = 1, .shown = true},
      {.what = "Esc puts the block back",
       .steps = {K('1'), K(vkEscape), K('3')},
       .selected = 2,
       .shown = true},
      {.what = "a drop on its own pile puts it back", .steps = {K('1'), K(vkSpace)}, .shown = true},
      {.what = "nothing to pick up on an empty pile",
       .steps = {K('2'), K(vkSpace)},
       .selected = 1,
       .shown = true},
      {.what = "a refused drop keeps the block in hand",
       .steps = {K('1'), K('3'), K('1'), K('3')},
       .moves = 1,
       .where = "RL",
       .picked = 'B',
       .selected = 2,
       .shown = true},
      {.what = "after a refusal it can go elsewhere",
       .steps = {K('1'), K('3'), K('1'), K('3'), K('2')},
       .moves = 2,
       .where = "RM",
       .selected = 1,
       .shown = true},
      {.what = "a block just put down can be picked up again",
       .steps = {K('1'), K('3'), K('3'), K('2')},
       .moves = 2,
       .where = "ML",
       .selected = 1,
       .shown = true},
      {.what = "keys with a modifier are not keyboard play",
       .steps = {K('1', ssShift), K('1', ssAlt), K(vkSpace, ssCtrl), K(vkRight, ssShift)}},
      {.what = "other keys do nothing", .steps = {K('Q'), K('4'), K('0')}},
      {.what = "New Game puts the block back",
       .steps = {K('1'), K('N', ssCtrl), K('3')},
       .selected = 2,
       .shown = true},
      {.what = "a box opening puts the block back",
       .steps = {K('1'), K('A', ssCtrl), K('3')},
       .selected = 2,
       .shown = true},
      {.what = "losing the focus puts the block back",
       .steps = {K('1'), {Step::Deactivate}, K('3')},
       .selected = 2,
       .shown = true},
      {.what = "a mouse press puts the block back and hides the marks",
       .steps = {K('1'), MousePress(BareX, BareY), MouseRelease(BareX, BareY)}},
      {.what = "keys after the mouse show the marks again",
       .steps = {K('1'), MousePress(BareX, BareY), MouseRelease(BareX, BareY), K('3')},
       .selected = 2,
       .shown = true},
      {.what = "no key acts during a drag of the mouse",
       .steps = {MousePress(AX, AY), K('1'), K('3'), K(vkRight), K(vkEscape),
                 MouseRelease(BareX, BareY)}},
      {.what = "the mouse moves a block with the keys' marks hidden",
       .steps = {K('2'), MousePress(AX, AY), MouseRelease(392, 156)},
       .moves = 1,
       .where = "RL",
       .selected = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form1->NewGame1Click(Form1);
    // Back to how a run starts: the left pile chosen, the marks hidden.
    Press('1');
    Press(vkEscape);
    Form1->FormMouseDown(Form1, mbRight, 0, 0);
    ASSERT_EQ(Keys().SelectedPile(), 0);
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Key:
          Press(s.key, s.shift);
          break;
        case Step::Press:
          Form1->MouseDown(mbLeft, s.x, s.y);
          break;
        case Step::Release:
          Form1->MouseUp(mbLeft, s.x, s.y, true);
          break;
        case Step::Deactivate:
          Form1->Deactivate();
          break;
      }
      ASSERT_EQ(BrokenRule(*Form1), "");
    }
    EXPECT_EQ(MoveCount, c.moves);
    EXPECT_EQ((std::string{PileOf('A'), PileOf('B')}), c.where);
    EXPECT_EQ(Keys().PickedUp(), c.picked ? &PieceOf(*Form1, c.picked) : nullptr);
    EXPECT_EQ(Keys().SelectedPile(), c.selected);
    EXPECT_EQ(Keys().MarksShown(), c.shown);
  }
}

TEST_F(Keyboard, KeysUsedAreTakenOthersGoOn) {
  EXPECT_TRUE(Press(vkRight));
  EXPECT_TRUE(Press('1'));
  EXPECT_TRUE(Press(vkEscape));
  EXPECT_FALSE(Press('Q'));
  EXPECT_FALSE(Press(vkReturn, ssShift));
  EXPECT_TRUE(Press('R', ssCtrl)) << "the shortcut comes first";
}

// B, M and H ask to hear the board, the count and the help; F10 opens the menu. Each only alone,
// by the letter a Latin layout types or the US place of a layout of another script, and none
// during a drag.
TEST_F(Keyboard, KeysThatAskAndF10) {
  const struct {
    const char* what;
    TKeyPress press;
    bool used;
    int said;  // notifications shown
    int menus;
  } cases[] = {
      {"B", {'B', U'B', 'B', 0}, true, 1, 0},
      {"M", {'M', U'M', 'M', 0}, true, 1, 0},
      {"H", {'H', U'H', 'H', 0}, true, 1, 0},
      {"M of AZERTY, at the US place of ;", {'M', U'M', 0, 0}, true, 1, 0},
      {"the US place of M on AZERTY, which types a comma", {0, U',', 'M', 0}, false, 0, 0},
      {"B of a Russian layout, at its US place", {0, U'\u0438', 'B', 0}, true, 1, 0},
      {"H of a Russian layout", {0, U'\u0440', 'H', 0}, true, 1, 0},
      {"Shift+B", {'B', U'B', 'B', ssShift}, false, 0, 0},
      {"Ctrl+M", {'M', U'M', 'M', ssCtrl}, false, 0, 0},
      {"F10", {vkF10, 0, 0, 0}, true, 0, 1},
      {"Shift+F10", {vkF10, 0, 0, ssShift}, false, 0, 0},
      {"Ctrl+F10", {vkF10, 0, 0, ssCtrl}, false, 0, 0},
  };
  for (const auto& c : cases) {
    backend.AccessibleChanges.clear();
    backend.MenusShown.clear();
    EXPECT_EQ(Form1->KeyDown(c.press), c.used) << c.what;
    EXPECT_EQ(std::ranges::count(backend.AccessibleChanges, acShown,
                                 &TRecordingBackend::AccessibleChange::Change),
              c.said)
        << c.what;
    EXPECT_EQ(backend.MenusShown.size(), static_cast<std::size_t>(c.menus)) << c.what;
    EXPECT_EQ(Keys().MarksShown(), false) << c.what << ": asking chooses nothing";
  }
  Form1->MouseDown(mbLeft, 88, 36);
  backend.AccessibleChanges.clear();
  for (TKey key : {TKey('B'), TKey('M'), TKey('H'), vkF10}) Press(key);
  EXPECT_TRUE(backend.AccessibleChanges.empty()) << "nothing during a drag";
  EXPECT_TRUE(backend.MenusShown.empty());
  Form1->MouseUp(mbLeft, 88, 36, true);
}

// A drop by keys is asked of the chosen pile's top piece through its own handlers, as the
// release of a drag over its middle is: as the pointer leaves it, then, if it takes the block,
// the drop, with the block already out of hand. A piece with no handler refuses.
TEST_F(Keyboard, DropsThroughTheTopPiecesOwnHandlers) {
  std::vector<std::string> heard;
  bool takes = false;
  Form1->M->OnDragOver = [&](TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                             bool& Accept) {
    EXPECT_EQ(Sender, Form1->M);
    EXPECT_EQ(Source, Form1->A);
    heard.push_back(Heard(State, X, Y));
    Accept = takes;
  };
  Form1->M->OnDragDrop = [&](TObject*, TObject* Source, int X, int Y) {
    EXPECT_EQ(Source, Form1->A);
    EXPECT_EQ(Keys().PickedUp(), nullptr) << "the block leaves the hand before it is put down";
    heard.push_back("drop" + std::to_string(X) + "," + std::to_string(Y));
  };
  Press('1');
  Press('2');
  EXPECT_EQ(heard, std::vector<std::string>{"L72,12"});
  EXPECT_EQ(Keys().PickedUp(), Form1->A) << "refused, the block stays in hand";
  heard.clear();
  takes = true;
  Press('2');
  EXPECT_EQ(heard, (std::vector<std::string>{"L72,12", "drop72,12"}));
  EXPECT_EQ(MoveCount, 0) << "the piece's own handler took it, and moved nothing";

  Form1->M->OnDragOver = nullptr;
  Form1->M->OnDragDrop = nullptr;
  Press('1');
  Press('2');
  EXPECT_EQ(Keys().PickedUp(), Form1->A);
  EXPECT_EQ(MoveCount, 0);
}

// The shortest solution by keys: the count and the caption are those of the mouse, and the
// completion box opens once, after the last move.
TEST_F(Keyboard, ShortestSolutionByKeys) {
  int made = 0;
  backend.WhileModal = [&](TForm& box) {
    EXPECT_EQ(&box, AboutBox2);
    EXPECT_EQ(made, 30) << "the box opens during the last move";
  };
  for (const auto& [from, to] : ShortestMoves(5, 'L', 'R', 'M')) {
    Press(static_cast<std::uint16_t>('1' + std::string("LMR").find(from)));
    ASSERT_NE(Keys().PickedUp(), nullptr);
    Press(static_cast<std::uint16_t>('1' + std::string("LMR").find(to)));
    ASSERT_EQ(Keys().PickedUp(), nullptr);
    ASSERT_EQ(MoveCount, ++made);
    ASSERT_EQ(BrokenRule(*Form1), "");
  }
  EXPECT_EQ(MoveCount, 31);
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 31");
  EXPECT_EQ(backend.ModalShows, std::vector<TForm*>{AboutBox2});
  EXPECT_EQ(TopOf(*Form1, 'R').Name(), "A");
}

// A canvas that only counts what is painted.
class CountingCanvas : public TCanvas {
 public:
  std::vector<TRect> Fills;
  void FillRect(const TRect& Rect, TColor) override { Fills.push_back(Rect); }
  void TextRect(const TRect&, const std::string&, const TFont&, TBiDiMode) override {}
  void StretchDraw(const TRect&, const TPicture&) override {}
  void Draw(const TRect&, const TPicture&) override {}
};

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Until the first key of keyboard play the window paints and repaints nothing more than the
// pieces; the marks then lie beside the pieces, never on one but the block in hand, and moving
// them repaints only where they were and are.
TEST_F(Keyboard, MarksStayOffThePiecesAndOutOfAMousePlayersWay) {
  CountingCanvas canvas;
  Form1->FormPaint(Form1, canvas);
  EXPECT_TRUE(canvas.Fills.empty());
  backend.Repaints.clear();
  Form1->MouseDown(mbLeft, 88, 36);
  Form1->MouseUp(mbLeft, 88, 36, true);
  Form1->MouseDown(mbLeft, 450, 10);
  EXPECT_TRUE(backend.Repaints.empty()) << "presses of the mouse repaint nothing";

  for (int pile = 0; pile < 3; ++pile) {
    SCOPED_TRACE(pile);
    Press(static_cast<std::uint16_t>('1' + pile));
    canvas.Fills.clear();
    Form1->FormPaint(Form1, canvas);
    ASSERT_FALSE(canvas.Fills.empty());
    for (const TRect& fill : canvas.Fills) {
      EXPECT_GE(fill.Left, 0);
      EXPECT_LE(fill.Right, Form1->ClientWidth());
      EXPECT_GE(fill.Top, 0);
      EXPECT_LE(fill.Bottom, Form1->ClientHeight());
      const TShape* held = Keys().PickedUp();
      if (held && Overlap(fill, held->BoundsRect())) {
        EXPECT_TRUE(Overlap(
            fill, Bounds(held->Left() + 1, held->Top() + 1, held->Width() - 2, held->Height() - 2)))
            << "the block in hand is marked inside its outline";
        continue;
      }
      for (TControl* piece : Form1->Controls()) {
        // Every place a piece can take: a base its own, a block any pile at any level it can
        // reach (the narrowest the fifth, the widest only the first).
        const int k = piece->Name()[0] - 'A';
        if (k > 4) {
          EXPECT_FALSE(Overlap(fill, piece->BoundsRect())) << piece->Name();
          continue;
        }
        for (int on = 0; on < 3; ++on)
          for (int level = 1; level <= 5 - k; ++level) {
            const TPoint place = PlaceOnPile(Form1->Board().Base(on).Left(), piece->Width(), level);
            const TRect r = Bounds(place.X, place.Y, piece->Width(), piece->Height());
            EXPECT_FALSE(Overlap(fill, r)) << piece->Name() << " on " << on << " at " << level;
          }
      }
    }
    Press(vkEscape);
  }

  Press('1');
  backend.Repaints.clear();
  Press(vkRight);
  ASSERT_FALSE(backend.Repaints.empty());
  for (const auto& repaint : backend.Repaints) {
    EXPECT_EQ(repaint.Window, Form1);
    EXPECT_GE(repaint.Rect.Left, Form1->Board().Base(0).Left() - 4)
        << "only the left and middle piles";
    EXPECT_LE(repaint.Rect.Right, Form1->Board().Base(1).BoundsRect().Right + 4);
  }
}

}  // namespace
