#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "components/core/graphics.h"

class TForm;

// What the desktop says of frames and of the screen comes from another program and may be
// anything: these keep it to what can be, computed in a type wide enough for whatever it said.
// A frame's extents around a client area of the size given, each from zero on, and together
// across no more than the screen leaves beside the client area (beside a pixel of it, across
// which it is larger than the screen), the left and top extents kept before the right and
// bottom ones: a window put on the screen as far as it fits has its client area there too,
// wholly where it fits.
TMargins FrameWithin(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom,
                     TSize Screen, TSize Client);
// A work area (X, Y, Width, Height), as far as it lies on the screen; the whole screen where
// none of it does.
TRect WorkAreaWithin(std::int64_t X, std::int64_t Y, std::int64_t Width, std::int64_t Height,
                     const TRect& Screen);

// A window's place: the top-left corner of its frame on the screen, and how far the frame
// reaches beyond the client area.
struct TFramePlace {
  TPoint At;
  TMargins Frame;
  bool operator==(const TFramePlace&) const = default;
};

// Where each form's window goes as it is shown and where the player left it, in the screen's
// pixels. The first showing puts the frame where the form's design says (its Position, Left and
// Top); a later one puts the client area back where the player left it. Either is moved just
// enough to lie wholly in the screen's work area as it is now (its top-left corner at the
// area's where it is larger), and on the screen. The backend measures the screen, the windows'
// client areas and their frames, and moves the windows where this says.
class TPlacement {
 public:
  // Where the form's window goes as it is shown now, for a client area of that size, and the
  // frame it is placed with: the one the desktop says it will give (Frame), else the one it had
  // when it was left, else none; never another window's, for the desktop may frame a box unlike
  // the main window. Nowhere when it was shown before and not left anywhere known: it stays
  // where it is by itself then.
  std::optional<TFramePlace> PlaceToShow(const TForm& Form, const TScreenArea& Screen, TSize Client,
                                         std::optional<TMargins> Frame);
  // The first place of the form's window, for a window of that outer size: asked again once a
  // window first placed before it had its frame has one, so that a frame that did not fit moves
  // onto the screen.
  static TPoint FirstPlace(const TForm& Form, const TScreenArea& Screen, TSize Outer);
  // The player closed the form's window with its client area's top-left corner there, and that
  // frame.
  void Left(const TForm& Form, TPoint Client, const TMargins& Frame);
  // The form is going away.
  void Forget(const TForm& Form);

 private:
  struct TLeft {
    TPoint Client;
    TMargins Frame;
  };
  // Each form whose window was shown, with where it was last left, if anywhere.
  std::unordered_map<const TForm*, std::optional<TLeft>> FShown;
};
