#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "components/core/component.h"
#include "components/core/shape.h"

// Moves made since the game began. The board counts them; the completion box reads them.
extern std::int32_t MoveCount;

// The puzzle, over the main window's eight pieces: five blocks, narrowest first, and the bases
// of the left, middle and right piles. The board keeps nothing of the game: its whole state is
// the pieces' places, link codes and drag modes, and MoveCount. Only the board reads and writes
// link codes.
//
// A piece's link code (its Hint) is two letters: the piece directly beneath it, then the piece
// directly on top of it, X for none. Following the second letters up from a base walks that
// pile; exactly the top block of each pile may be picked up.
class TBoard {
 public:
  static constexpr int Blocks = 5;
  static constexpr int Piles = 3;
  // The fewest moves that complete the puzzle: each block but the widest moves twice as often
  // as the one beneath it.
  static constexpr int FewestMoves = (1 << Blocks) - 1;

  // The pieces are known by the letters of their names, in either case. The position they
  // stand in now is the one a new game starts from.
  TBoard(const std::array<TShape*, Blocks>& ABlocks, const std::array<TShape*, Piles>& ABases);

  // The piece of a letter; a letter no piece has is a fault of the caller, which ends the
  // program (components/core/fault.h), as does a pile that is none of the three.
  TShape& Piece(char Letter) const;
  // The piece that an object is, or null when it is none of the board's.
  TShape* Find(const TObject* Object) const;
  bool IsBlock(const TShape& Piece) const;

  // The base of a pile (0 left, 1 middle, 2 right), its blocks from the bottom up, the piece on
  // top of it (the base itself when the pile is empty), and the pile a piece stands in.
  TShape& Base(int Pile) const;
  std::vector<TShape*> BlocksOn(int Pile) const;
  TShape& TopOfPile(int Pile) const;
  int PileOf(const TShape& Piece) const;
  // The piece directly on a piece, or null.
  TShape* Above(const TShape& Piece) const;

  // A pile's column: its base and the room above it for every block.
  TRect PileBounds(int Pile) const;

  // Whether Source may be put on Target: nothing lies on Target and Target is wider.
  bool MayDrop(const TShape& Source, const TShape& Target) const;

  // Puts Source on Target, relinks both piles, makes the uncovered block movable and Target
  // not, and counts the move. Whether the puzzle is now complete: every block on the right.
  bool Move(TShape& Source, TShape& Target);

  // Back to the start from any position, the count to 0.
  void NewGame();

 private:
  struct TStart {
    int Left, Top;
    std::string Hint;
    TDragMode DragMode;
  };

  TShape* Linked(char Letter) const;

  std::array<TShape*, Blocks> FBlocks;
  std::array<TShape*, Piles> FBases;
  std::array<TStart, Blocks + Piles> FStart;  // blocks, then bases
  // A move follows many links: each piece is found at once by the letter of its name.
  std::array<TShape*, 26> FNamed{};
};
