// The board as a screen reader reads it on the main window, and what it is told as the game is
// played, through the component core as the backend drives it, with no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "components/core/application.h"
#include "components/core/drag.h"
#include "support/forms_test.h"
#include "support/recording_backend.h"
#include "windows/boardreading.h"
#include "windows/form1.h"
#include "windows/spokentexts.h"

namespace {

class BoardReading : public TFormsTest {
 protected:
  const TBoardReading& Reading() const { return Form1->BoardReading(); }
  // Presses a key as the backend hands it on.
  void Press(std::uint16_t Key) { Form1->KeyDown(Key, 0); }
};

// The piles and blocks as a screen reader reads them, at the start and after a move made with
// the keys, and what it is told as the keys and the move go.
TEST_F(BoardReading, BoardAsAScreenReaderReadsIt) {
  // Each pile's name, then its description, then its blocks.
  auto names = [this] {
    std::vector<std::string> out;
    for (int p = 0; p < TBoard::Piles; ++p) {
      TAccessible& pile = Reading().PileItem(p);
      EXPECT_EQ(Form1->AccessibleChildren()[static_cast<std::size_t>(p)], &pile);
      out.push_back(pile.AccessibleName());
      out.push_back(pile.AccessibleDescription());
      for (TAccessible* block : pile.AccessibleChildren()) {
        EXPECT_EQ(block->AccessibleParent(), &pile);
        out.push_back("  " + block->AccessibleName());
      }
    }
    return out;
  };
  EXPECT_EQ(Form1->AccessibleRole(), roWindow);
  EXPECT_EQ(Form1->AccessibleName(), "Quindle");
  EXPECT_EQ(Form1->ClientAccessibleRole(), roPanel);
  EXPECT_EQ(names(), (std::vector<std::string>{
                         "Left pile, red on top, 5 blocks",
                         "From the bottom, widest purple, wide blue, middle-sized "
                         "green, narrow yellow, narrowest red on top",
                         "  Purple block, widest, on left pile under blue",
                         "  Blue block, wide, on left pile under green",
                         "  Green block, middle-sized, on left pile under yellow",
                         "  Yellow block, narrow, on left pile under red",
                         "  Red block, narrowest, top of left pile, can be picked up",
                         "Middle pile, empty",
                         "",
                         "Right pile, empty",
                         "",
                     }));
  EXPECT_EQ(Form1->AccessibleChildren().size(), 3u) << "the piles alone, counted as 1 of 3";
  TAccessible& red = Reading().BlockItem(*Form1->A);
  EXPECT_EQ(Reading().PileItem(0).AccessibleRole(), roListItem);
  EXPECT_EQ(Reading().PileItem(0).AccessibleBounds(), (TRect{16, 24, 161, 169}));
  EXPECT_EQ(red.AccessibleBounds(), Form1->A->BoundsRect());
  EXPECT_EQ(Reading().PileItem(0).AccessibleStates(), asFocusable | asFocused)
      << "the keys act on it already";
  EXPECT_EQ(Form1->TakeAccessibleFocus(), Form1) << "first the board, with how to play";
  EXPECT_EQ(Form1->TakeAccessibleFocus(), &Reading().PileItem(0)) << "then the chosen pile";

  // The item a screen reader holds as its focus: the one it was last told of.
  TAccessible* focus = &Reading().PileItem(0);
  std::vector<std::pair<const TAccessible*, std::string>> said;
  const std::string help = BoardDescription();
  // Each key, whether the focus is told of (a step), and what is said at once ("" for nothing),
  // the one notification it shows.
  const struct {
    TKey Key;
    bool Focus;
    const char* Said;
  } keys[] = {
      {vkRight, true, ""},
      {vkSpace, false, "Nothing to pick up, the middle pile is empty."},
      {'1', false, "Picked up red from the left pile."},
      {vkEscape, false, "Put red back on the left pile."},
      {vkSpace, false, "Picked up red from the left pile."},
      {'3', false, "Move 1, red onto the right pile."},
      {'1', false, "Picked up yellow from the left pile."},
      {'3', false, "Refused, yellow is wider than red."},
      {vkRight, false,
       "Round to the other end. Left pile, yellow on top, 4 blocks. You hold the yellow block."},
      {vkLeft, false,
       "Round to the other end. Right pile, red on top, 1 block. You hold the yellow block."},
      {'B', false,
       "Left pile, from the top, yellow, green, blue, purple. Middle pile, empty. Right pile, "
       "from the top, red. You hold the yellow block."},
      {'M', false, "1 move made."},
      {'H', false, help.c_str()},
  };
  for (const auto& k : keys) {
    backend.AccessibleChanges.clear();
    const int before = Form1->KeyboardPlay().SelectedPile();
    Press(k.Key);
    std::vector<const TAccessible*> shown;
    bool focused = false;
    for (const auto& c : backend.AccessibleChanges) {
      if (c.Change == acShown) shown.push_back(c.Item);
      if (c.Change == acFocus) {
        EXPECT_TRUE(shown.empty()) << k.Key << ": the focus after what is said";
        focused = true;
        focus = c.Item;
      }
    }
    EXPECT_EQ(focused, k.Focus) << k.Key;
    const int chosen = Form1->KeyboardPlay().SelectedPile();
    EXPECT_EQ(&Reading().PileItem(chosen), focus)
        << k.Key << ": the focus is on the chosen pile, come from " << before;
    EXPECT_EQ(focus->AccessibleStates(), asFocusable | asFocused) << k.Key;
    ASSERT_EQ(shown.size(), *k.Said ? 1u : 0u) << k.Key;
    if (!*k.Said) continue;
    EXPECT_EQ(shown[0], &Reading().LastNotice());
    EXPECT_EQ(shown[0]->AccessibleRole(), roNotification);
    // A braille display shows a notification's texts, not its name.
    EXPECT_EQ(shown[0]->AccessibleName(), "");
    ASSERT_EQ(shown[0]->AccessibleChildren().size(), 1u);
    const TAccessible& text = *shown[0]->AccessibleChildren()[0];
    EXPECT_EQ(text.AccessibleRole(), roStaticText);
    EXPECT_EQ(text.AccessibleParent(), shown[0]);
    EXPECT_EQ(text.AccessibleName(), k.Said);
    said.emplace_back(&text, k.Said);
  }
  // A screen reader that comes late to one of the last few notifications still reads what it
  // said when shown.
  for (auto it = said.end() - 4; it != said.end(); ++it)
    EXPECT_EQ(it->first->AccessibleName(), it->second);
  Press(vkEscape);
  EXPECT_EQ(names(), (std::vector<std::string>{
                         "Left pile, yellow on top, 4 blocks",
                         "From the bottom, widest purple, wide blue, middle-sized "
                         "green, narrow yellow on top",
                         "  Purple block, widest, on left pile under blue",
                         "  Blue block, wide, on left pile under green",
                         "  Green block, middle-sized, on left pile under yellow",
                         "  Yellow block, narrow, top of left pile, can be picked up",
                         "Middle pile, empty",
                         "",
                         "Right pile, red on top, 1 block",
                         "From the bottom, narrowest red on top",
                         "  Red block, narrowest, top of right pile, can be picked up",
                     }));
}

// 1 then 3, a move, as a screen reader says it: each key's result and nothing else, short enough
// to be heard before the next key, with the colour and the count first. A screen reader puts
// its role word before each notification.
TEST_F(BoardReading, AMoveIsSaidFirstAndShort) {
  Press(vkRight);
  Press(vkRight);
  backend.AccessibleChanges.clear();
  std::vector<std::string> heard;
  for (TKey key : {TKey('1'), TKey('3')}) {
    const std::size_t from = backend.AccessibleChanges.size();
    Press(key);
    for (std::size_t i = from; i < backend.AccessibleChanges.size(); ++i) {
      const auto& c = backend.AccessibleChanges[i];
      EXPECT_NE(c.Change, acFocus) << "no pile said before the result";
      if (c.Change == acShown)
        heard.push_back(
            c.Item->AccessibleChildren()[0]->AccessibleName().insert(0, "notification "));
    }
  }
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_LE(heard[0].size() + heard[1].size(), 120u) << heard[0] << heard[1];
  const std::string first40 = heard[1].substr(0, 40);
  EXPECT_NE(first40.find("red"), std::string::npos) << heard[1];
  EXPECT_NE(first40.find('1'), std::string::npos) << heard[1];
}

// A block let go with the mouse over a piece that does not take it is said with the reason; a
// click without movement says nothing.
TEST_F(BoardReading, AMouseDropRefusedIsSaid) {
  const auto dropAt = [this](int DownX, int DownY, int UpX, int UpY) {
    backend.AccessibleChanges.clear();
    Form1->MouseDown(mbLeft, DownX, DownY);
    Form1->MouseMove(UpX, UpY, true);
    Form1->MouseUp(mbLeft, UpX, UpY, true);
    std::vector<std::string> said;
    for (const auto& c : backend.AccessibleChanges)
      if (c.Change == acShown) said.push_back(c.Item->AccessibleChildren()[0]->AccessibleName());
    return said;
  };
  EXPECT_EQ(dropAt(88, 36, 88, 36), std::vector<std::string>{}) << "a click";
  EXPECT_EQ(dropAt(88, 36, 390, 156), std::vector<std::string>{"Move 1, red onto the right pile."});
  EXPECT_EQ(dropAt(88, 60, 390, 150),
            std::vector<std::string>{"Refused, yellow stays on the left pile, wider than red."});
  EXPECT_EQ(dropAt(88, 60, 88, 84),
            std::vector<std::string>{"Refused, yellow stays on the left pile."})
      << "over a block beneath it";
}

// New Game says the blocks are back, and the block held with them; a box that takes the input
// says the block held is put back.
TEST_F(BoardReading, PuttingBackIsSaid) {
  const auto said = [this] {
    std::vector<std::string> out;
    for (const auto& c : backend.AccessibleChanges)
      if (c.Change == acShown) out.push_back(c.Item->AccessibleChildren()[0]->AccessibleName());
    backend.AccessibleChanges.clear();
    return out;
  };
  Press('1');
  said();
  Form1->Deactivate();
  EXPECT_EQ(said(), std::vector<std::string>{"Put red back on the left pile."});
  Press('1');
  said();
  Form1->NewGame1->Click();
  EXPECT_EQ(said(),
            std::vector<std::string>{"New game, red put back, all blocks on the left pile."});
  Form1->NewGame1->Click();
  EXPECT_EQ(said(), std::vector<std::string>{"New game, all blocks on the left pile."});
}

// With no screen reader following, a move tells nothing of the board, yet a reader that comes
// later reads the board and what was said as they are.
TEST_F(BoardReading, NothingToldWhileNoReaderListens) {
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
    EXPECT_FALSE(c.Change == acName && c.Item == &Reading().PileItem(2)) << "nor its name";
  EXPECT_EQ(told(acShown), 2) << "what is said is shown as it is said";
  EXPECT_EQ(Reading().PileItem(2).AccessibleName(), "Right pile, red on top, 1 block");
  EXPECT_EQ(Reading().LastNotice().AccessibleChildren()[0]->AccessibleName(),
            "Move 1, red onto the right pile.");
  backend.ReaderListens = true;
  backend.AccessibleChanges.clear();
  Press('1');
  Press('2');
  EXPECT_NE(told(acChildren), 0);
}

}  // namespace
