#pragma once

#include <span>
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
// captions of the buttons, and of the labels without AutoSize unless LabelsGrow (below).
std::vector<TTextToFit> TextsToFit(const TApplication& Application, bool LabelsGrow = false);

// What shows the texts of a face that the forms' fonts name and that is missing.
struct TStandIn {
  std::string Name;  // the missing face
  std::string Face;  // the face shown instead; empty when no face at hand fits the texts
  int Smaller = 0;   // how many pixels smaller than the fonts that name the missing face
  int Pixels = 0;    // the size the texts are shown at
  bool operator==(const TStandIn&) const = default;
};

// Each face the forms name that the backend does not have is replaced by the first of the
// stand-ins given at which every text in it fits its control: at the same size if one fits, else
// at the least size smaller, at most a few pixels.
std::vector<TStandIn> ChooseStandIns(const TApplication& Application, TBackend& Backend,
                                     std::span<const char* const> StandIns,
                                     bool LabelsGrow = false);

// Gives each label without AutoSize whose text does not fit its rectangle the room the text
// needs, measured in its font or the stand-in chosen for it, the form's arrangement kept: the
// label widens up to its parent's right margin (as wide as the least left margin of the parent's
// controls), then takes as many lines as the text needs; whatever lies below it on its parent
// moves down by the lines it gained, and the parent grows by as much, and so on up to the form.
// A word wider than the parent widens the parent and the form, and whatever lies below on the
// form moves right by half as much, so that a button centred below stays so.
void GrowLabelsToTexts(TApplication& Application, TBackend& Backend,
                       const std::vector<TStandIn>& StandIns);

// What the backend does once every form is made, before it makes the first window: the
// stand-ins for the missing faces, chosen as above. In the design's English every label keeps
// its design rectangle; in another language (Translating()) the labels grow to their texts
// instead, and only the buttons' texts decide the stand-ins.
std::vector<TStandIn> FitTexts(TApplication& Application, TBackend& Backend,
                               std::span<const char* const> StandIns);
