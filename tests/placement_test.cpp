// Where the windows go as they are shown and where they come back to, on screens of every shape
// and with whatever frames the desktop claims, with no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "components/core/application.h"
#include "components/core/form.h"
#include "components/core/placement.h"
#include "support/recording_backend.h"

namespace {

const TRect Screen = Bounds(0, 0, 1024, 768);

class Placement : public ::testing::Test {
 protected:
  TRecordingBackend backend;
  TApplication app{backend};
  TForm* main = nullptr;
  TForm* box = nullptr;

  void SetUp() override {
    app.CreateForm<TForm>(main);
    app.CreateForm<TForm>(box);
    main->SetBounds(152, 117, 0, 0);
    box->Position = poScreenCenter;
  }
};

// A form is put in its place when it is first shown, and left where it is later while the
// player has left it nowhere known. The place is in the screen's pixels: the design's scaled,
// and moved just enough for the frame to be wholly in the work area, or at its top-left where the
// window is larger.
TEST_F(Placement, AFormIsPlacedTheFirstTimeItIsShownOnly) {
  const TRect screen = Screen;
  struct Case {
    const char* what;
    TPosition position;
    TScreenArea area;
    TSize client;
    std::optional<TMargins> frame;
    TPoint first;
  } cases[] = {
      {.what = "as designed",
       .position = poDesigned,
       .area = {.Bounds = screen, .WorkArea = screen, .Scale = 1},
       .client = {480, 191},
       .frame = TMargins{1, 23, 1, 1},
       .first = {152, 117}},
      {.what = "scaled",
       .position = poDesigned,
       .area = {.Bounds = screen, .WorkArea = screen, .Scale = 1.5},
       .client = {723, 322},
       .frame = std::nullopt,
       .first = {228, 175}},
      {.what = "moved left and up onto a small screen",
       .position = poDesigned,
       .area = {.Bounds = Bounds(0, 0, 560, 300), .WorkArea = Bounds(0, 0, 560, 300), .Scale = 1},
       .client = {482, 215},
       .frame = std::nullopt,
       .first = {78, 85}},
      {.what = "wider than the screen",
       .position = poDesigned,
       .area = {.Bounds = screen, .WorkArea = screen, .Scale = 2.5},
       .client = {1202, 505},
       .frame = std::nullopt,
       .first = {0, 263}},
      {.what = "larger than the work area, below a panel",
       .position = poDesigned,
       .area = {.Bounds = screen, .WorkArea = Bounds(0, 30, 1024, 738), .Scale = 3},
       .client = {1442, 800},
       .frame = std::nullopt,
       .first = {0, 30}},
      {.what = "below a panel it is in the way of",
       .position = poDesigned,
       .area = {.Bounds = screen, .WorkArea = Bounds(0, 130, 1024, 638), .Scale = 1},
       .client = {482, 215},
       .frame = std::nullopt,
       .first = {152, 130}},
      {.what = "centred",
       .position = poScreenCenter,
       .area = {.Bounds = screen, .WorkArea = screen, .Scale = 1},
       .client = {251, 161},
       .frame = std::nullopt,
       .first = {386, 303}},
      {.what = "centred, rounded towards zero",
       .position = poScreenCenter,
       .area = {.Bounds = screen, .WorkArea = screen, .Scale = 1},
       .client = {252, 162},
       .frame = std::nullopt,
       .first = {386, 303}},
      {.what = "centred on the whole screen, not its work area",
       .position = poScreenCenter,
       .area = {.Bounds = screen, .WorkArea = Bounds(0, 0, 1024, 700), .Scale = 1},
       .client = {251, 161},
       .frame = std::nullopt,
       .first = {386, 303}},
      {.what = "centred on a screen at the right of another",
       .position = poScreenCenter,
       .area = {.Bounds = Bounds(1024, 0, 800, 600),
                .WorkArea = Bounds(1024, 0, 800, 600),
                .Scale = 1},
       .client = {200, 100},
       .frame = std::nullopt,
       .first = {1324, 250}},
      {.what = "taller than the screen",
       .position = poScreenCenter,
       .area = {.Bounds = Bounds(0, 0, 400, 100), .WorkArea = Bounds(0, 0, 400, 100), .Scale = 1},
       .client = {251, 161},
       .frame = std::nullopt,
       .first = {74, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlacement placement;
    box->SetBounds(152, 117, 0, 0);
    box->Position = c.position;
    const TMargins frame = c.frame.value_or(TMargins{});
    const TSize outer{c.client.cx + frame.Left + frame.Right,
                      c.client.cy + frame.Top + frame.Bottom};
    EXPECT_EQ(placement.PlaceToShow(*box, c.area, c.client, c.frame),
              (TFramePlace{c.first, frame}));
    EXPECT_EQ(placement.PlaceToShow(*box, c.area, c.client, c.frame), std::nullopt);
    EXPECT_EQ(placement.PlaceToShow(*box, {Bounds(0, 0, 2000, 2000), Bounds(0, 0, 2000, 2000), 1},
                                    {10, 10}, std::nullopt),
              std::nullopt);
    EXPECT_EQ(TPlacement::FirstPlace(*box, c.area, outer), c.first);
  }
}

// A later showing puts the client area back where the player left it, the frame moved just
// enough onto the work area as it is now: the screen may have become smaller since.
TEST_F(Placement, AFormComesBackWhereItWasLeftAsFarAsTheScreenNowAllows) {
  const TRect small = Bounds(0, 0, 800, 600);
  struct Case {
    const char* what;
    TScreenArea area;
    TPoint left, back;
  } cases[] = {
      {.what = "where it was left",
       .area = {.Bounds = Bounds(0, 0, 1024, 768), .WorkArea = Bounds(0, 0, 1024, 768)},
       .left = {700, 440},
       .back = {700, 440}},
      {.what = "off a screen made smaller",
       .area = {.Bounds = small, .WorkArea = small},
       .left = {700, 440},
       .back = {509, 298}},
      {.what = "above and left of the screen",
       .area = {.Bounds = small, .WorkArea = small},
       .left = {-100, -5},
       .back = {0, 0}},
      {.what = "under a panel",
       .area = {.Bounds = small, .WorkArea = Bounds(0, 30, 800, 570)},
       .left = {100, 10},
       .back = {100, 30}},
      {.what = "on the screen where the work area is too small for it",
       .area = {.Bounds = small, .WorkArea = Bounds(700, 500, 100, 100)},
       .left = {100, 10},
       .back = {509, 298}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlacement placement;
    placement.PlaceToShow(*box, c.area, {291, 302}, std::nullopt);
    placement.Left(*box, c.left, {});
    EXPECT_EQ(placement.PlaceToShow(*box, c.area, {291, 302}, std::nullopt),
              (TFramePlace{c.back, {}}));
  }
}

// A box is placed with the frame the desktop says it will give it, else the one it had when it
// was left, never with the main window's: the desktop may frame them differently. Its client
// area comes back where it was, whatever frame it has now.
TEST_F(Placement, AFormIsPlacedWithItsOwnFrameOnly) {
  const TScreenArea area{.Bounds = Screen, .WorkArea = Screen};
  const TMargins mains{4, 24, 4, 4}, own{1, 1, 1, 1}, another{2, 30, 2, 2};
  const TSize client{289, 300};
  struct Case {
    const char* what;
    std::optional<TMargins> leftWith;  // the frame the box was left with, its client at 500, 400
    std::optional<TMargins> toCome;    // the frame the desktop says it will give
    TFramePlace placed;
  } cases[] = {
      {.what = "first shown, the desktop saying nothing",
       .leftWith = std::nullopt,
       .toCome = std::nullopt,
       .placed = {{367, 234}, {}}},
      {.what = "first shown with the frame to come",
       .leftWith = std::nullopt,
       .toCome = own,
       .placed = {{366, 233}, own}},
      {.what = "left with its own, the desktop saying nothing",
       .leftWith = own,
       .toCome = std::nullopt,
       .placed = {{499, 399}, own}},
      {.what = "left with its own, the desktop saying another",
       .leftWith = own,
       .toCome = another,
       .placed = {{498, 370}, another}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlacement placement;
    placement.PlaceToShow(*main, area, {480, 191}, mains);
    placement.Left(*main, {100, 100}, mains);
    if (c.leftWith) {
      placement.PlaceToShow(*box, area, client, std::nullopt);
      placement.Left(*box, {500, 400}, *c.leftWith);
    }
    EXPECT_EQ(placement.PlaceToShow(*box, area, client, c.toCome), c.placed);
  }
}

// A form that goes is forgotten: a form shown in its place later is placed afresh.
TEST_F(Placement, AFormGoneIsForgotten) {
  const TScreenArea area{.Bounds = Screen, .WorkArea = Screen};
  TPlacement placement;
  placement.PlaceToShow(*box, area, {251, 161}, std::nullopt);
  placement.Left(*box, {10, 10}, {});
  placement.Forget(*box);
  EXPECT_EQ(placement.PlaceToShow(*box, area, {251, 161}, std::nullopt),
            (TFramePlace{{386, 303}, {}}));
}

// Whatever extents the desktop claims for a frame, the window's client area comes out wholly on
// the screen wherever the window is first put: the extents are kept to what the screen leaves
// beside the client area, the two sides together. A client area larger than the screen keeps
// its top-left corner on it, and a frame of its own.
TEST_F(Placement, ClaimedExtentsNeverPutTheClientAreaOffTheScreen) {
  const TScreenArea area{.Bounds = Screen, .WorkArea = Screen};
  const TSize fits{480, 300}, larger{1100, 800};
  struct Case {
    const char* what;
    std::int64_t left, top, right, bottom;
    TSize client;
    TMargins kept;
  } cases[] = {
      {"a frame as window managers draw it", 1, 20, 1, 1, fits, {1, 20, 1, 1}},
      {"every extent at the largest number",
       0xffffffff,
       0xffffffff,
       0xffffffff,
       0xffffffff,
       fits,
       {544, 468, 0, 0}},
      {"a left extent wider than the screen", 2000, 0, 0, 0, fits, {544, 0, 0, 0}},
      {"a top extent most of the screen high", 0, 700, 0, 0, fits, {0, 468, 0, 0}},
      {"a right extent that leaves no room", 0, 0, 600, 0, fits, {0, 0, 544, 0}},
      {"the two sides together too wide", 300, 0, 300, 0, fits, {300, 0, 244, 0}},
      {"below zero", -5, -2147483648, 3, 3, fits, {0, 0, 3, 3}},
      {"a real frame round a client area larger than the screen",
       1,
       20,
       1,
       1,
       larger,
       {1, 20, 1, 1}},
      {"every extent at the largest number round a client area larger than the screen",
       0xffffffff,
       0xffffffff,
       0xffffffff,
       0xffffffff,
       larger,
       {1023, 767, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TMargins frame =
        FrameWithin(c.left, c.top, c.right, c.bottom, {Screen.Width(), Screen.Height()}, c.client);
    EXPECT_EQ(frame, c.kept);
    for (TForm* form : {main, box}) {
      TPlacement placement;
      const std::optional<TFramePlace> place = placement.PlaceToShow(*form, area, c.client, frame);
      ASSERT_TRUE(place);
      const TRect shown =
          Bounds(place->At.X + frame.Left, place->At.Y + frame.Top, c.client.cx, c.client.cy);
      EXPECT_TRUE(
          shown.Left >= 0 && shown.Top >= 0 &&
          (c.client == larger || (shown.Right <= Screen.Right && shown.Bottom <= Screen.Bottom)) &&
          Screen.Contains(shown.Left, shown.Top))
          << "the client area at " << shown.Left << "," << shown.Top;
    }
  }
}

// What the desktop says of work areas is kept to what can be, however large or small the
// numbers it gave: no work area off the screen.
TEST(WorkArea, IsKeptToTheScreen) {
  const TRect screen = Screen;
  struct Case {
    const char* what;
    std::int64_t x, y, w, h;
    TRect work;
  } cases[] = {
      {.what = "below a panel",
       .x = 0,
       .y = 30,
       .w = 1024,
       .h = 738,
       .work = Bounds(0, 30, 1024, 738)},
      {.what = "beyond the screen's edges",
       .x = 500,
       .y = 400,
       .w = 100000,
       .h = 100000,
       .work = Bounds(500, 400, 524, 368)},
      {.what = "at the largest numbers",
       .x = 4294967295,
       .y = 4294967295,
       .w = 4294967295,
       .h = 4294967295,
       .work = screen},
      {.what = "wider than the screen from its left",
       .x = 0,
       .y = 0,
       .w = 2147483647,
       .h = 2147483647,
       .work = screen},
      {.what = "empty", .x = 0, .y = 0, .w = 0, .h = 0, .work = screen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WorkAreaWithin(c.x, c.y, c.w, c.h, screen), c.work);
  }
}

}  // namespace
