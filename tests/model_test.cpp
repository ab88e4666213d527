// The puzzle played through the main window's own handlers, with no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "components/core/application.h"
#include "support/forms_test.h"
#include "support/play.h"
#include "support/rules.h"
#include "windows/aboutboxes.h"
#include "windows/form1.h"

namespace {

class Puzzle : public TFormsTest {
 protected:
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

// Every piece as the window's design has it, and the design a start the rules allow: all five
// blocks on the left base, widest at the bottom, each 16 narrower than the one beneath, every
// width odd, the bases on one row, apart.
TEST_F(Puzzle, StartsAsDesigned) {
  for (const TPieceDesign& d : Form1Pieces) {
    SCOPED_TRACE(d.Name);
    const TShape& piece = *(Form1->*d.Field);
    EXPECT_EQ(&piece, &P(d.Name[0])) << "found by its letter";
    EXPECT_EQ(piece.BoundsRect(), Bounds(d.Left, d.Top, d.Width, PieceHeight));
    EXPECT_EQ(piece.Brush.Color, d.Color);
    EXPECT_EQ(piece.Hint(), d.Hint);
    EXPECT_EQ(piece.DragMode(), d.DragMode);
    EXPECT_EQ(piece.Width() % 2, 1);
  }
  EXPECT_EQ(PilesOf(*Form1), (TPiles{"EDCBA", "", ""}));
  for (const char* pair : {"AB", "BC", "CD", "DE"})
    EXPECT_EQ(P(pair[1]).Width() - P(pair[0]).Width(), 16) << pair;
  for (const char* pair : {"EL", "EM", "ER"}) EXPECT_LT(P(pair[0]).Width(), P(pair[1]).Width());
  for (const char* pair : {"LM", "MR"}) {
    EXPECT_EQ(P(pair[0]).Top(), P(pair[1]).Top()) << pair;
    EXPECT_LT(P(pair[0]).BoundsRect().Right, P(pair[1]).Left()) << pair;
  }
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

// The board's reading of a position, at the start and with a pile on every base.
TEST_F(Puzzle, BoardReadsEachPile) {
  const TBoard& board = Form1->Board();
  struct Case {
    std::vector<std::pair<char, char>> moves;
    TPiles piles;
  } cases[] = {
      {{}, {"EDCBA", "", ""}},
      {{{'A', 'R'}, {'B', 'M'}, {'A', 'B'}, {'C', 'R'}, {'A', 'C'}}, {"ED", "B", "CA"}},
  };
  for (const Case& c : cases) {
    Form1->NewGame1Click(Form1);
    for (auto [s, t] : c.moves) ASSERT_TRUE(Drop(s, t));
    for (int pile = 0; pile < TBoard::Piles; ++pile) {
      SCOPED_TRACE(PilesText(c.piles) + " pile " + std::to_string(pile));
      TShape& base = board.Base(pile);
      EXPECT_EQ(&base, &P("LMR"[pile]));
      std::string blocks;
      for (const TShape* block : board.BlocksOn(pile)) blocks += block->Name();
      EXPECT_EQ(blocks, c.piles[pile]);
      TShape& top = blocks.empty() ? base : P(blocks.back());
      EXPECT_EQ(&board.TopOfPile(pile), &top);
      EXPECT_EQ(board.Above(top), nullptr);
      const TShape* below = &base;
      for (char b : blocks) {
        EXPECT_EQ(board.Above(*below), &P(b));
        EXPECT_EQ(board.PileOf(P(b)), pile) << b;
        below = &P(b);
      }
      EXPECT_EQ(board.PileOf(base), pile);
      EXPECT_EQ(board.PileBounds(pile), (TRect{base.Left(), BasesTop - TBoard::Blocks * LevelHeight,
                                               base.BoundsRect().Right, base.BoundsRect().Bottom}));
    }
  }
}

// Letters find pieces without regard to case; X and letters of no piece are faults, which end
// the program with a line saying so, in the shipped build too.
TEST_F(Puzzle, BoardFindsPiecesByLetter) {
  const TBoard& board = Form1->Board();
  for (char c : std::string("ABCDELMR")) {
    EXPECT_EQ(&board.Piece(c), &P(c));
    EXPECT_EQ(board.IsBlock(P(c)), c < 'L') << c;
  }
  EXPECT_EQ(&board.Piece('a'), Form1->A);
  for (char c : {'X', 'Q', 'F'})
    EXPECT_DEATH(board.Piece(c), "programming fault: piece is false") << c;
  EXPECT_DEATH(board.Base(3), "programming fault: Pile >= 0 && Pile < Piles is false");
}

// The move reports completion each time the last block reaches the right pile, and only then.
TEST_F(Puzzle, BoardMoveReportsEachCompletion) {
  TBoard board({Form1->A, Form1->B, Form1->C, Form1->D, Form1->E}, {Form1->L, Form1->M, Form1->R});
  std::vector<int> completed;
  auto play = [&](const std::vector<std::pair<char, char>>& moves) {
    for (auto [from, to] : moves) {
      TShape& source = board.TopOfPile(PileOf(PilesOf(*Form1), from));
      TShape& target = board.TopOfPile(PileOf(PilesOf(*Form1), to));
      ASSERT_TRUE(board.MayDrop(source, target));
      if (board.Move(source, target)) completed.push_back(MoveCount);
      ASSERT_EQ(Broken(), "");
    }
  };
  play(ShortestMoves(5, 'L', 'R', 'M'));
  play({{'R', 'L'}, {'L', 'R'}, {'R', 'M'}, {'M', 'R'}});
  EXPECT_EQ(completed, (std::vector<int>{31, 33, 35}));
  EXPECT_TRUE(backend.ModalShows.empty()) << "the board opens no box";
  EXPECT_EQ(Form1->Caption(), "Quindle") << "nor writes the caption";

  board.NewGame();
  EXPECT_EQ(PilesOf(*Form1), (TPiles{"EDCBA", "", ""}));
  EXPECT_EQ(MoveCount, 0);
  EXPECT_EQ(Broken(), "");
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

// QUINDLE_MODEL_SEED picks the run, random when unset; the seed is printed so that a failed
// run can be repeated.
TEST_F(Puzzle, SeededRandomPlayKeepsEveryRule) {
  const char* given = std::getenv("QUINDLE_MODEL_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::stoul(given)) : std::random_device{}();
  const std::string replay = "seed " + std::to_string(seed) +
                             " (QUINDLE_MODEL_SEED=" + std::to_string(seed) + " repeats the run)";
  std::cout << replay << std::endl;
  SCOPED_TRACE(replay);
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
