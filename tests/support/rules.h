#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "components/core/shape.h"
#include "support/play.h"
#include "windows/form1.h"

// Every rule the main window's pieces keep in any position the game can reach: each code is two
// letters naming pieces or X, bases rest on nothing and blocks on something, the links of each
// pair of pieces agree, the piles from L, M and R hold every block once, narrower going up,
// each block at its pile's place for its level, and exactly the top blocks can be picked up.
// Returns the first rule broken, in words; empty when all hold.
inline std::string BrokenRule(const TForm1& Form) {
  const std::string all = "ABCDELMR";
  std::array<const TShape*, 26> pieces{};  // by letter
  for (char c : all) {
    pieces[c - 'A'] = dynamic_cast<const TShape*>(Form.FindComponent(std::string(1, c)));
    if (!pieces[c - 'A']) return std::string{c} + " is missing";
  }
  auto P = [&](char c) -> const TShape& { return *pieces[c - 'A']; };
  for (char c : all) {
    const std::string& h = P(c).Hint();
    if (h.size() != 2) return std::string{c} + " has code '" + h + "'";
    for (char link : h)
      if (link != 'X' && all.find(link) == std::string::npos)
        return std::string{c} + " names '" + link + "', no piece";
    if ((c >= 'L') != (h[0] == 'X')) return std::string{c} + " rests on '" + h[0] + "'";
  }
  for (char p : all)
    for (char q : all)
      if ((P(p).Hint()[1] == q) != (P(q).Hint()[0] == p))
        return std::string{"links of "} + p + " and " + q + " disagree";
  std::set<char> seen;
  for (char base : {'L', 'M', 'R'}) {
    int level = 0;
    for (const TShape* piece = &P(base); piece->Hint()[1] != 'X'; ++level) {
      const TShape& above = P(piece->Hint()[1]);
      if (!seen.insert(above.Name()[0]).second) return above.Name() + " is in two places";
      if (above.Width() >= piece->Width()) return above.Name() + " is on a narrower piece";
      if (TPoint{above.Left(), above.Top()} !=
          PlaceOnPile(P(base).Left(), above.Width(), level + 1))
        return above.Name() + " stands off its place";
      piece = &above;
    }
  }
  if (seen.size() != 5) return "a block is on no pile";
  for (char c : all) {
    const bool top = c < 'L' && P(c).Hint()[1] == 'X';
    if ((P(c).DragMode() == dmAutomatic) != top) return std::string{c} + " has the wrong mode";
  }
  return {};
}

// The blocks on L, M and R, each from the bottom up, as letters. Only read where the rules hold.
using TPiles = std::array<std::string, 3>;

inline TPiles PilesOf(const TForm1& Form) {
  TPiles piles;
  for (int p = 0; p < 3; ++p)
    for (const TShape* s = &PieceOf(Form, "LMR"[p]); s->Hint()[1] != 'X';) {
      s = &PieceOf(Form, s->Hint()[1]);
      piles[p] += s->Name();
    }
  return piles;
}

inline std::string PilesText(const TPiles& piles) {
  return "L:" + piles[0] + " M:" + piles[1] + " R:" + piles[2];
}

// A block may go onto an empty pile or onto a wider block; later letters are wider.
inline bool Legal(const TPiles& piles, int from, int to) {
  return from != to && !piles[from].empty() &&
         (piles[to].empty() || piles[to].back() > piles[from].back());
}

// The piles after taking the top block of one and putting it on another.
inline TPiles Moved(TPiles piles, int from, int to) {
  piles[to] += piles[from].back();
  piles[from].pop_back();
  return piles;
}

// The next move of the shortest way from any position to every block on R: the widest block
// not there yet must go there, once all narrower ones are gathered on the third pile.
inline std::optional<std::pair<int, int>> NextSolvingMove(const TPiles& piles) {
  std::array<int, 5> on{};
  for (int p = 0; p < 3; ++p)
    for (char c : piles[p]) on[c - 'A'] = p;
  std::function<std::optional<std::pair<int, int>>(int, int)> next =
      [&](int block, int to) -> std::optional<std::pair<int, int>> {
    if (block < 0) return std::nullopt;
    if (on[block] == to) return next(block - 1, to);
    if (auto first = next(block - 1, 3 - on[block] - to)) return first;
    return std::pair{on[block], to};
  };
  return next(4, 2);
}

// Whether a piece is the top of its pile: a block with nothing on it, or an empty base.
inline bool IsTop(const TPiles& piles, char c) {
  for (int p = 0; p < 3; ++p)
    if (c == "LMR"[p] ? piles[p].empty() : !piles[p].empty() && piles[p].back() == c) return true;
  return false;
}

// The pile a piece stands in or is the base of.
inline int PileOf(const TPiles& piles, char c) {
  for (int p = 0; p < 3; ++p)
    if (c == "LMR"[p] || piles[p].find(c) != std::string::npos) return p;
  return -1;
}
