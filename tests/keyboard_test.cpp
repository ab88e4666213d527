// Keyboard play on the main window and what a screen reader reads of the board, through the
// component core as the backend drives it, with no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "components/core/application.h"
#include "components/core/canvas.h"
#include "support/forms_test.h"
#include "support/play.h"
#include "support/recording_backend.h"
#include "support/rules.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

namespace {

class Keyboard : public TFormsTest {
 protected:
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
    ASSERT_EQ(Form1->SelectedPile(), 0);
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Key:
          Press(s.key, s.shift);
          break;
        case Step::Press:
          Form1->MouseDown(mbLeft, s.x, s.y);
          break;
        case Step::Release:
          app.DragManager().MouseUp(mbLeft, s.x, s.y, true);
          break;
        case Step::Deactivate:
          Form1->Deactivate();
          break;
      }
      ASSERT_EQ(BrokenRule(*Form1), "");
    }
    EXPECT_EQ(MoveCount, c.moves);
    EXPECT_EQ((std::string{PileOf('A'), PileOf('B')}), c.where);
    EXPECT_EQ(Form1->PickedUp(), c.picked ? &PieceOf(*Form1, c.picked) : nullptr);
    EXPECT_EQ(Form1->SelectedPile(), c.selected);
    EXPECT_EQ(Form1->MarksShown(), c.shown);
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
    ASSERT_NE(Form1->PickedUp(), nullptr);
    Press(static_cast<std::uint16_t>('1' + std::string("LMR").find(to)));
    ASSERT_EQ(Form1->PickedUp(), nullptr);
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
  void TextRect(const TRect&, const std::string&, const TFont&) override {}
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
  app.DragManager().MouseUp(mbLeft, 88, 36, true);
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
      const TShape* held = Form1->PickedUp();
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

// The piles and blocks as a screen reader reads them, at the start and after a move made with
// the keys, and what it is told as the keys and the move go.
TEST_F(Keyboard, BoardAsAScreenReaderReadsIt) {
  auto names = [] {
    std::vector<std::string> out;
    for (int p = 0; p < TBoard::Piles; ++p) {
      TAccessible& pile = Form1->PileAccessible(p);
      out.push_back(pile.AccessibleName());
      for (TAccessible* block : pile.AccessibleChildren()) {
        EXPECT_EQ(block->AccessibleParent(), &pile);
        out.push_back("  " + block->AccessibleName());
      }
    }
    return out;
  };
  EXPECT_EQ(Form1->AccessibleRole(), roWindow);
  EXPECT_EQ(Form1->AccessibleName(), "Quindle");
  EXPECT_EQ(Form1->ClientAccessibleRole(), roList);
  EXPECT_EQ(names(), (std::vector<std::string>{
                         "Left pile, from the bottom, widest purple, wide blue, middle-sized "
                         "green, narrow yellow, narrowest red on top",
                         "  Purple block, widest, on left pile under blue",
                         "  Blue block, wide, on left pile under green",
                         "  Green block, middle-sized, on left pile under yellow",
                         "  Yellow block, narrow, on left pile under red",
                         "  Red block, narrowest, top of left pile, can be picked up",
                         "Middle pile, empty",
                         "Right pile, empty",
                     }));
  TAccessible& left = Form1->PileAccessible(0);
  TAccessible& right = Form1->PileAccessible(2);
  TAccessible& red = Form1->BlockAccessible('A');
  EXPECT_EQ(left.AccessibleRole(), roListItem);
  EXPECT_EQ(Form1->AccessibleChildren().back()->AccessibleRole(), roNotification);
  EXPECT_EQ(left.AccessibleBounds(), (TRect{16, 24, 161, 169}));
  EXPECT_EQ(red.AccessibleBounds(), Form1->A->BoundsRect());
  EXPECT_EQ(left.AccessibleStates(), asFocusable | asFocused) << "the keys act on it already";
  EXPECT_EQ(Form1->TakeAccessibleFocus(), Form1) << "first the board, with how to play";
  EXPECT_EQ(Form1->TakeAccessibleFocus(), &left) << "then the chosen pile";

  auto heard = [&](TAccessible& item, TAccessibleChange change) {
    for (const auto& c : backend.AccessibleChanges)
      if (c.Item == &item && c.Change == change) return true;
    return false;
  };
  // The notifications shown, each with what it said then.
  std::vector<std::pair<TAccessible*, std::string>> said;
  auto shown = [&] {
    std::vector<TAccessible*> notices;
    for (const auto& c : backend.AccessibleChanges)
      if (c.Change == acShown) notices.push_back(c.Item);
    return notices;
  };
  // Each key, what the focus comes to (null for none) and what is said at once ("" for nothing).
  const struct {
    TKey Key;
    TAccessible* Focus;
    const char* Said;
  } keys[] = {
      {vkRight, &Form1->PileAccessible(1), ""},
      {vkSpace, nullptr, "Nothing to pick up, the middle pile is empty."},
      {'1', &left, "You pick up the red block from the left pile."},
      {vkEscape, nullptr, "You put the red block back on the left pile."},
      {vkSpace, nullptr, "You pick up the red block from the left pile."},
      {'3', &right, "Moved the red block onto the right pile. 1 move made."},
      {'1', &left, "You pick up the yellow block from the left pile."},
      {'3', &right,
       "Refused, the yellow block is wider than the red block on top of the right pile. You "
       "still hold the yellow block."},
  };
  for (const auto& k : keys) {
    backend.AccessibleChanges.clear();
    Press(k.Key);
    if (k.Focus) {
      EXPECT_TRUE(heard(*k.Focus, acFocus)) << k.Key;
    }
    const std::vector<TAccessible*> notices = shown();
    ASSERT_EQ(notices.size(), *k.Said ? 1u : 0u) << k.Key;
    if (*k.Said) {
      EXPECT_EQ(notices[0]->AccessibleRole(), roNotification);
      EXPECT_EQ(notices[0]->AccessibleName(), k.Said);
      EXPECT_EQ(Form1->AccessibleChildren().back(), notices[0]) << "the board holds the last";
      said.emplace_back(notices[0], k.Said);
    }
  }
  // A screen reader that comes late to a notification still reads what it said when shown.
  for (const auto& [notice, text] : said) EXPECT_EQ(notice->AccessibleName(), text);
  EXPECT_EQ(right.AccessibleName(),
            "Right pile, from the bottom, narrowest red on top. You hold the yellow block.");
  EXPECT_EQ(right.AccessibleStates(), asFocusable | asFocused);
  EXPECT_EQ(left.AccessibleStates(), asFocusable);
  Press(vkEscape);
  EXPECT_EQ(names(), (std::vector<std::string>{
                         "Left pile, from the bottom, widest purple, wide blue, middle-sized "
                         "green, narrow yellow on top",
                         "  Purple block, widest, on left pile under blue",
                         "  Blue block, wide, on left pile under green",
                         "  Green block, middle-sized, on left pile under yellow",
                         "  Yellow block, narrow, top of left pile, can be picked up",
                         "Middle pile, empty",
                         "Right pile, from the bottom, narrowest red on top",
                         "  Red block, narrowest, top of right pile, can be picked up",
                     }));
}

// With no screen reader following, a move tells nothing of the board, yet a reader that comes
// later reads the board and what was said as they are.
TEST_F(Keyboard, NothingToldWhileNoReaderListens) {
  backend.ReaderListens = false;
  backend.AccessibleChanges.clear();
  Press('1');
  Press('3');
  const auto told = [&](TAccessibleChange Change) {
    return std::ranges::count(backend.AccessibleChanges, Change,
                              &TRecordingBackend::AccessibleChange::Change);
  };
  EXPECT_EQ(told(acChildren), 0) << "no pile told of";
  for (const auto& c : backend.AccessibleChanges)
    EXPECT_FALSE(c.Change == acName && c.Item == &Form1->PileAccessible(2)) << "nor its name";
  EXPECT_EQ(told(acShown), 2) << "what is said is shown as it is said";
  EXPECT_EQ(Form1->PileAccessible(2).AccessibleName(),
            "Right pile, from the bottom, narrowest red on top");
  EXPECT_EQ(Form1->AccessibleChildren().back()->AccessibleName(),
            "Moved the red block onto the right pile. 1 move made.");
  backend.ReaderListens = true;
  backend.AccessibleChanges.clear();
  Press('1');
  Press('2');
  EXPECT_NE(told(acChildren), 0);
}

}  // namespace
