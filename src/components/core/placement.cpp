#include "components/core/placement.h"

#include <algorithm>

#include "components/core/form.h"

namespace {

// The extents on the two sides of a client area Client across, on a screen Screen across: each
// from zero on, the first kept first, both together within what the screen leaves beside the
// client area, or beside a pixel of it where it is larger than the screen.
std::pair<int, int> Across(std::int64_t First, std::int64_t Second, int Screen, int Client) {
  const int shown = Client > 0 && Client < Screen ? Client : 1;
  const std::int64_t room = std::max(Screen - shown, 0);
  const std::int64_t first = std::clamp<std::int64_t>(First, 0, room);
  // Within the screen, so within an int.
  return {static_cast<int>(first),
          static_cast<int>(std::clamp<std::int64_t>(Second, 0, room - first))};
}

// Along one side of the screen: the least move that puts [Place, Place + Size) within
// [Low, High), or Low where it is longer.
int Within(int Place, int Size, int Low, int High) {
  return Size >= High - Low ? Low : std::clamp(Place, Low, High - Size);
}

// The same, then onto the screen [ScreenLow, ScreenHigh) where it fits there: a work area too
// small for the window does not put it off the screen.
int Within(int Place, int Size, int Low, int High, int ScreenLow, int ScreenHigh) {
  const int in = Within(Place, Size, Low, High);
  return Size >= ScreenHigh - ScreenLow ? in : std::clamp(in, ScreenLow, ScreenHigh - Size);
}

TPoint OntoWorkArea(const TScreenArea& Screen, TPoint Place, TSize Outer) {
  const TRect& work = Screen.WorkArea;
  const TRect& s = Screen.Bounds;
  return {Within(Place.X, Outer.cx, work.Left, work.Right, s.Left, s.Right),
          Within(Place.Y, Outer.cy, work.Top, work.Bottom, s.Top, s.Bottom)};
}

TSize Grown(TSize Client, const TMargins& Frame) {
  return {Client.cx + Frame.Left + Frame.Right, Client.cy + Frame.Top + Frame.Bottom};
}

}  // namespace

TMargins FrameWithin(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom,
                     TSize Screen, TSize Client) {
  const auto [left, right] = Across(Left, Right, Screen.cx, Client.cx);
  const auto [top, bottom] = Across(Top, Bottom, Screen.cy, Client.cy);
  return {left, top, right, bottom};
}

TRect WorkAreaWithin(std::int64_t X, std::int64_t Y, std::int64_t Width, std::int64_t Height,
                     const TRect& Screen) {
  const std::int64_t left = std::max<std::int64_t>(X, Screen.Left);
  const std::int64_t top = std::max<std::int64_t>(Y, Screen.Top);
  const std::int64_t right =
      std::min<std::int64_t>(X + std::max<std::int64_t>(Width, 0), Screen.Right);
  const std::int64_t bottom =
      std::min<std::int64_t>(Y + std::max<std::int64_t>(Height, 0), Screen.Bottom);
  if (right <= left || bottom <= top) return Screen;
  // Within the screen, so within an int.
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
}

TPoint TPlacement::FirstPlace(const TForm& Form, const TScreenArea& Screen, TSize Outer) {
  const TRect& s = Screen.Bounds;
  const TPoint wanted =
      Form.Position == poDesigned
          ? TPoint{s.Left + static_cast<int>(Form.Left() * Screen.Scale),
                   s.Top + static_cast<int>(Form.Top() * Screen.Scale)}
          : TPoint{s.Left + (s.Width() - Outer.cx) / 2, s.Top + (s.Height() - Outer.cy) / 2};
  return OntoWorkArea(Screen, wanted, Outer);
}

std::optional<TFramePlace> TPlacement::PlaceToShow(const TForm& Form, const TScreenArea& Screen,
                                                   TSize Client, std::optional<TMargins> Frame) {
  const auto [shown, first] = FShown.try_emplace(&Form);
  const std::optional<TLeft>& left = shown->second;
  const TMargins frame = Frame ? *Frame : left ? left->Frame : TMargins{};
  const TSize outer = Grown(Client, frame);
  if (first) return TFramePlace{FirstPlace(Form, Screen, outer), frame};
  if (!left) return std::nullopt;
  // The client area back where it was: the frame may be another now.
  const TPoint at{left->Client.X - frame.Left, left->Client.Y - frame.Top};
  return TFramePlace{OntoWorkArea(Screen, at, outer), frame};
}

void TPlacement::Left(const TForm& Form, TPoint Client, const TMargins& Frame) {
  FShown[&Form] = TLeft{Client, Frame};
}

void TPlacement::Forget(const TForm& Form) { FShown.erase(&Form); }
