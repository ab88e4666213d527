#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "components/core/shape.h"
#include "windows/form1.h"

// Where a block stands: on the pile of a base, centred on it, a row of 24 pixels a level up
// from the bases' row. Level 1 rests on the base.
constexpr int BasesTop = 144;
constexpr int LevelHeight = 24;
constexpr int PileMiddle = 72;  // from a base's left edge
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
