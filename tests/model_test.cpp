// The puzzle played through the main window's own handlers, with no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "support/play.h"
#include "support/recording_backend.h"
#include "support/rules.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

namespace {

class Puzzle : public ::testing::Test {
 protected:
  TRecordingBackend backend;
  TApplication app{backend};

  void SetUp() override {
    MoveCount = 0;
    app.CreateForm<TForm1>(Form1);
    app.CreateForm<TForm>(AboutBox2);
  }

  TShape& P(char letter) { return PieceOf(*Form1, letter); }

  // A drop as the player makes it: only a movable block can be picked up, and the target is
  // asked first, as the pointer leaves it on release.
  bool Drop(TShape& source, TShape& target) {
    if (source.DragMode() != dmAutomatic) return false;
    if (!target.DragOver(&source, 0, 0, dsDragLeave)) return false;
    target.DragDrop(&source, 0, 0);
    return true;
  }
  bool Drop(char source, char target) { return Drop(P(source), P(target)); }

  TShape& TopOf(char base) { return ::TopOf(*Form1, base); }

  std::string Broken() { return BrokenRule(*Form1); }

  struct PieceState {
    std::string Name, Hint;
    int Left, Top, Width, Height;
    TColor Color;
    TDragMode DragMode;
    bool operator==(const PieceState&) const = default;
  };
  std::vector<PieceState> Board() {
    std::vector<PieceState> board;
    for (char c : std::string("ABCDELMR"))
      board.push_back({P(c).Name(), P(c).Hint(), P(c).Left(), P(c).Top(), P(c).Width(),
                       P(c).Height(), P(c).Brush.Color, P(c).DragMode()});
    return board;
  }

  // Moves n blocks from one pile to another the shortest way, reading the board to find
  // which block to take and where to put it.
  void Solve(int n, char from, char to, char spare, int& moves) {
    for (auto [a, b] : ShortestMoves(n, from, to, spare)) {
      ASSERT_TRUE(Drop(TopOf(a), TopOf(b))) << "move " << moves + 1;
      ++moves;
    }
  }
};

TEST_F(Puzzle, StartsAsDesigned) {
  const std::vector<PieceState> design = {
      {"A", "BX", 56, 24, 65, 25, clRed, dmAutomatic},
      {"B", "CA", 48, 48, 81, 25, clYellow, dmManual},
      {"C", "DB", 40, 72, 97, 25, clGreen, dmManual},
      {"D", "EC", 32, 96, 113, 25, clBlue, dmManual},
      {"E", "LD", 24, 120, 129, 25, clPurple, dmManual},
      {"L", "XE", 16, 144, 145, 25, clGray, dmManual},
      {"M", "XX", 168, 144, 145, 25, clGray, dmManual},
      {"R", "XX", 320, 144, 145, 25, clGray, dmManual},
  };
  EXPECT_EQ(Board(), design);
  EXPECT_EQ(Form1->Caption(), "Quindle");
  EXPECT_EQ(MoveCount, 0);
  EXPECT_EQ(Broken(), "");

  // Created in this order, so later pieces lie in front of earlier ones.
  std::string order;
  for (TControl* c : Form1->Controls()) order += c->Name();
  EXPECT_EQ(order, "ABCDELMR");
  for (char c : std::string("ABCDELMR")) {
    EXPECT_EQ(static_cast<bool>(P(c).OnDragOver), c != 'A') << c;
    EXPECT_EQ(static_cast<bool>(P(c).OnDragDrop), c != 'A') << c;
  }
  EXPECT_EQ(Form1->ClientWidth(), 480);
  EXPECT_EQ(Form1->ClientHeight(), 174);
}

TEST_F(Puzzle, WorkedExampleMoveByMove) {
  ASSERT_TRUE(Drop('A', 'R'));
  EXPECT_EQ(P('A').Top(), 120);
  EXPECT_EQ(P('A').Left(), 360);
  EXPECT_EQ(P('B').DragMode(), dmAutomatic);
  EXPECT_EQ(P('B').Hint(), "CX");
  EXPECT_EQ(P('A').Hint(), "RX");
  EXPECT_EQ(P('R').Hint(), "XA");
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 1");

  ASSERT_TRUE(Drop('B', 'M'));
  EXPECT_EQ(P('B').Top(), 120);
  EXPECT_EQ(P('B').Left(), 200);
  EXPECT_EQ(P('C').DragMode(), dmAutomatic);
  EXPECT_EQ(P('C').Hint(), "DX");
  EXPECT_EQ(P('B').Hint(), "MX");
  EXPECT_EQ(P('M').Hint(), "XB");
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 2");

  ASSERT_TRUE(Drop('A', 'B'));
  EXPECT_EQ(P('A').Top(), 96);
  EXPECT_EQ(P('A').Left(), 208);
  EXPECT_EQ(P('R').Hint(), "XX");
  EXPECT_EQ(P('R').DragMode(), dmManual);
  EXPECT_EQ(P('A').Hint(), "BX");
  EXPECT_EQ(P('A').DragMode(), dmAutomatic);
  EXPECT_EQ(P('B').Hint(), "MA");
  EXPECT_EQ(P('B').DragMode(), dmManual);
  EXPECT_EQ(MoveCount, 3);
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 3");
  EXPECT_EQ(Broken(), "");
  EXPECT_TRUE(backend.ModalShows.empty());
}

// The block rises to its new row, then slides over; the window repaints only where it was and
// where it ends, not the place between the two steps, and nothing else.
TEST_F(Puzzle, MoveRepaintsOnlyWhereTheBlockWasAndIs) {
  backend.Repaints.clear();
  ASSERT_TRUE(Drop('A', 'M'));
  std::vector<TRect> rects;
  for (const auto& r : backend.Repaints) {
    EXPECT_EQ(r.Window, Form1);
    rects.push_back(r.Rect);
  }
  EXPECT_EQ(rects, (std::vector<TRect>{Bounds(56, 24, 65, 25), Bounds(208, 120, 65, 25)}));
}

// New Game moves each block to its row, then to its column, A first; the caption comes last.
TEST_F(Puzzle, NewGameMovesEachBlockDownThenAcrossInOrder) {
  ASSERT_TRUE(Drop('A', 'R'));
  ASSERT_TRUE(Drop('B', 'M'));
  backend.Repaints.clear();
  backend.Captions.clear();
  Form1->NewGame1Click(Form1);
  std::vector<TRect> rects;
  for (const auto& r : backend.Repaints) rects.push_back(r.Rect);
  EXPECT_EQ(rects, (std::vector<TRect>{Bounds(360, 120, 65, 25), Bounds(360, 24, 65, 25),
                                       Bounds(360, 24, 65, 25), Bounds(56, 24, 65, 25),
                                       Bounds(200, 120, 81, 25), Bounds(200, 48, 81, 25),
                                       Bounds(200, 48, 81, 25), Bounds(48, 48, 81, 25)}));
  EXPECT_EQ(backend.Captions, std::vector<std::string>{"Quindle"});
}

TEST_F(Puzzle, ShortestSolutionCompletesOnceInThirtyOneMoves) {
  int moves = 0;
  backend.WhileModal = [&](TForm& box) {
    EXPECT_EQ(&box, AboutBox2);
    EXPECT_EQ(moves, 30) << "the box opens during the last move, before it returns";
    EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 31") << "the caption already counts it";
  };
  Solve(5, 'L', 'R', 'M', moves);
  EXPECT_EQ(moves, 31);
  EXPECT_EQ(MoveCount, 31);
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 31");
  EXPECT_EQ(backend.ModalShows, std::vector<TForm*>{AboutBox2});
  EXPECT_EQ(P('L').Hint(), "XX");
  EXPECT_EQ(P('M').Hint(), "XX");
  EXPECT_EQ(Broken(), "");

  // Play goes on: a block off the right pile and back completes it again.
  backend.WhileModal = nullptr;
  ASSERT_TRUE(Drop('A', 'M'));
  EXPECT_EQ(backend.ModalShows.size(), 1u);
  ASSERT_TRUE(Drop('A', 'B'));
  EXPECT_EQ(backend.ModalShows.size(), 2u);
  EXPECT_EQ(MoveCount, 33);
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 33");
}

// From a position with a pile on every base: L holds E and D, M holds B, R holds C and A.
TEST_F(Puzzle, DropTest) {
  for (auto [s, t] : {std::pair{'A', 'R'}, {'B', 'M'}, {'A', 'B'}, {'C', 'R'}, {'A', 'C'}})
    ASSERT_TRUE(Drop(s, t));
  ASSERT_EQ(Broken(), "");
  struct Case {
    const char* what;
    char source, target;
    bool accepted;
  } cases[] = {
      {"onto its own base", 'A', 'R', false},
      {"onto the block beneath it", 'A', 'C', false},
      {"onto itself", 'A', 'A', false},
      {"B onto itself", 'B', 'B', false},
      {"onto a covered block", 'A', 'E', false},
      {"onto a covered base", 'A', 'L', false},
      {"onto a narrower block", 'D', 'B', false},
      {"onto a wider top block", 'A', 'B', true},
      {"onto a wider top block of another pile", 'B', 'D', true},
      {"onto the narrowest block, which takes no drops", 'B', 'A', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(P(c.target).DragOver(&P(c.source), 0, 0, dsDragMove), c.accepted) << c.what;
}

TEST_F(Puzzle, EmptyBaseTakesAnyBlockCentredOnItsTopRow) {
  for (char block : std::string("ABCDE"))
    for (char base : {'M', 'R'}) EXPECT_TRUE(P(base).DragOver(&P(block), 0, 0, dsDragMove));
  ASSERT_TRUE(Drop('A', 'M'));
  EXPECT_EQ(P('A').Left(), 208);
  EXPECT_EQ(P('A').Top(), 120);

  Form1->NewGame1Click(Form1);
  int moves = 0;
  Solve(4, 'L', 'M', 'R', moves);
  ASSERT_EQ(TopOf('L').Name(), "E");
  ASSERT_TRUE(Drop('E', 'R'));
  EXPECT_EQ(P('E').Left(), 328);
  EXPECT_EQ(P('E').Top(), 120);
  EXPECT_EQ(Broken(), "");
}

TEST_F(Puzzle, SeededRandomPlayKeepsEveryRule) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string all = "ABCDELMR";
  std::int32_t accepted = 0;
  for (int attempt = 0; attempt < 20000; ++attempt) {
    std::vector<TShape*> movable;
    for (char c : all)
      if (P(c).DragMode() == dmAutomatic) movable.push_back(&P(c));
    ASSERT_FALSE(movable.empty());
    TShape& source = *movable[rng() % movable.size()];
    TShape& target = P(all[rng() % all.size()]);
    if (Drop(source, target)) ++accepted;
    ASSERT_EQ(Broken(), "") << "after attempt " << attempt;
    ASSERT_EQ(MoveCount, accepted);
    ASSERT_EQ(Form1->Caption(), CaptionFor(accepted));
    if (rng() % 5000 == 0) {
      Form1->NewGame1Click(Form1);
      accepted = 0;
    }
  }
  EXPECT_GT(accepted, 0);
}

TEST_F(Puzzle, CountWrapsPastTheLargest32BitNumber) {
  MoveCount = 2147483646;
  ASSERT_TRUE(Drop('A', 'R'));
  EXPECT_EQ(MoveCount, 2147483647);
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 2147483647");
  ASSERT_TRUE(Drop('A', 'M'));
  EXPECT_EQ(MoveCount, -2147483647 - 1);
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : -2147483648");
  ASSERT_TRUE(Drop('A', 'R'));
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : -2147483647");
}

TEST_F(Puzzle, NewGameRestoresTheStart) {
  const auto start = Board();
  Form1->NewGame1Click(nullptr);
  EXPECT_EQ(Board(), start) << "right after start-up it changes nothing";

  for (auto [s, t] : {std::pair{'A', 'R'}, {'B', 'M'}, {'A', 'B'}, {'C', 'R'}})
    ASSERT_TRUE(Drop(s, t));
  Form1->NewGame1Click(Form1);
  EXPECT_EQ(Board(), start);
  EXPECT_EQ(MoveCount, 0);
  EXPECT_EQ(Form1->Caption(), "Quindle");

  int moves = 0;
  Solve(5, 'L', 'R', 'M', moves);
  ASSERT_EQ(backend.ModalShows.size(), 1u);
  Form1->NewGame1Click(Form1);
  EXPECT_EQ(Board(), start);
  EXPECT_EQ(MoveCount, 0);
  EXPECT_EQ(Form1->Caption(), "Quindle");
  EXPECT_EQ(backend.ModalShows.size(), 1u) << "a new game is not a completed one";
  ASSERT_TRUE(Drop('A', 'R'));
  EXPECT_EQ(Form1->Caption(), "Quindle - Moves : 1");
}

}  // namespace
