#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "components/core/shape.h"
#include "windows/form1.h"

// The design of a piece of the main window by its letter.
constexpr const TPieceDesign& DesignNamed(char Letter) {
  for (const TPieceDesign& d : Form1Pieces)
    if (d.Name[0] == Letter) return d;
  throw std::invalid_argument("no piece has this letter");
}

// Where a block stands: on the pile of a base, centred on it, each level a block's height less
// the row it shares with the piece beneath. Level 1 rests on the base.
constexpr int BasesTop = DesignNamed('L').Top;
constexpr int LevelHeight = PieceHeight - 1;
constexpr int PileMiddle = DesignNamed('L').Width / 2;  // from a base's left edge
constexpr TPoint PlaceOnPile(int BaseLeft, int Width, int Level) {
  return {BaseLeft + PileMiddle - Width / 2, BasesTop - LevelHeight * Level};
}

// The main window's caption after a number of moves.
inline std::string CaptionFor(std::int32_t Moves) {
  return Moves == 0 ? "Quindle" : "Quindle - Moves : " + std::to_string(Moves);
}

// A piece of the main window by its letter.
inline TShape& PieceOf(const TForm1& Form, char Letter) {
  return *dynamic_cast<TShape*>(Form.FindComponent(std::string(1, Letter)));
}

// The top piece of the pile standing on a base, read from the link codes.
inline TShape& TopOf(const TForm1& Form, char Base) {
  TShape* piece = &PieceOf(Form, Base);
  while (piece->Hint()[1] != 'X') piece = &PieceOf(Form, piece->Hint()[1]);
  return *piece;
}

// The shortest way to move the top n blocks of one pile onto another, as the bases to move a
// block from and to, in order: the n - 1 above out of the way, the widest across, the n - 1
// back on top of it.
inline void ShortestMoves(int n, char From, char To, char Spare,
                          std::vector<std::pair<char, char>>& Moves) {
  if (n == 0) return;
  ShortestMoves(n - 1, From, Spare, To, Moves);
  Moves.emplace_back(From, To);
  ShortestMoves(n - 1, Spare, To, From, Moves);
}

inline std::vector<std::pair<char, char>> ShortestMoves(int n, char From, char To, char Spare) {
  std::vector<std::pair<char, char>> moves;
  ShortestMoves(n, From, To, Spare, moves);
  return moves;
}
