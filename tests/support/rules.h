#pragma once

#include <array>
#include <set>
#include <string>

#include "components/core/shape.h"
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
      if (above.Left() != P(base).Left() + 72 - above.Width() / 2 ||
          above.Top() != 144 - 24 * (level + 1))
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
