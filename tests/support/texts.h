#pragma once

#include <string>
#include <vector>

// What the three boxes say, word for word: each box's texts in the order they are read, with
// the labels that hold them.
struct TBoxText {
  const char* Box;
  const char* Label;
  const char* Text;
};

inline constexpr TBoxText BoxTexts[] = {
    {"AboutBox", "ProductName", "Quindle"},
    {"AboutBox", "Version", "Version 1.0"},
    {"AboutBox", "Copyright", "\u00A9 2026 The Quindle authors"},
    {"AboutBox", "Comments", "Plan ahead, one block at a time."},
    {"AboutBox1", "Label1", "Quindle - by the Quindle authors"},
    {"AboutBox1", "Label2", "RULES :"},
    {"AboutBox1", "Label3",
     "The aim of the game is to move the 5 coloured blocks from the Left pile to a new pile on "
     "the Right. However, you can only move one block at a time and you must not place a larger "
     "block upon a smaller block."},
    {"AboutBox1", "Label5",
     "Move a block by clicking and dragging it.  Drop a block by releasing the mouse button over "
     "the lower block."},
    {"AboutBox1", "Label4",
     "Sounds simple you think, well try it !  The minimum number of moves is 31."},
    {"AboutBox2", "ProductName", "WELL DONE !"},
    {"AboutBox2", "Version", "You have completed the Quindle\npuzzle in "},
};

// The text a box's label holds.
inline std::string BoxText(const std::string& Box, const std::string& Label) {
  for (const TBoxText& t : BoxTexts)
    if (Box == t.Box && Label == t.Label) return t.Text;
  return "(no text for " + Box + "." + Label + ")";
}

// A box's texts in reading order.
inline std::vector<std::string> BoxTextsOf(const std::string& Box) {
  std::vector<std::string> texts;
  for (const TBoxText& t : BoxTexts)
    if (Box == t.Box) texts.push_back(t.Text);
  return texts;
}
