// The board as a screen reader reads it on the main window, and what it is told as the game is
// played, through the component core as the backend drives it, with no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "components/core/application.h"
#include "support/forms_test.h"
#include "support/recording_backend.h"
#include "windows/boardreading.h"
#include "windows/form1.h"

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
  auto names = [this] {
    std::vector<std::string> out;
    for (int p = 0; p < TBoard::Piles; ++p) {
      TAccessible& pile = Reading().PileItem(p);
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
  TAccessible& left = Reading().PileItem(0);
  TAccessible& right = Reading().PileItem(2);
  TAccessible& red = Reading().BlockItem(*Form1->A);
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
      {vkRight, &Reading().PileItem(1), ""},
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
  EXPECT_EQ(Reading().PileItem(2).AccessibleName(),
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
