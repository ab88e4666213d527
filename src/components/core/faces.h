#pragma once

#include <string>
#include <vector>

#include "components/core/graphics.h"

class TApplication;
class TBackend;

// A text that must fit its control's rectangle whole, drawn as labels draw it: left-aligned and
// wrapped within the rectangle's width.
struct TTextToFit {
  TFont Font;
  std::string Text;
  TSize Room;
};

// Every text of every form of the application whose control does not size itself to it: the
// captions of the labels without AutoSize and of the buttons.
std::vector<TTextToFit> TextsToFit(const TApplication& Application);

// What shows the texts of a face that the forms' fonts name and that is missing.
struct TStandIn {
  std::string Name;  // the missing face
  std::string Face;  // the face shown instead; empty when no face at hand fits the texts
  int Smaller = 0;   // how many pixels smaller than the fonts that name the missing face
  int Pixels = 0;    // the size the texts are shown at
  bool operator==(const TStandIn&) const = default;
};

// Each face the forms name that the backend does not have is replaced by the first stand-in at
// which every text in it fits its control: at the same size if one fits, else at the least
// size smaller, at most a few pixels. The stand-ins are faces Debian ships, the narrowest first,
// as the windows' texts were laid out in a narrow face.
std::vector<TStandIn> ChooseStandIns(const TApplication& Application, TBackend& Backend);
