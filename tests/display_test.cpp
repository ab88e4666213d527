#include "app/display.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/locales.h"

// The platforms Qt 6.4 tries, as it chooses them from the environment (each row seen so with
// Debian's Qt: which plugin it loads first, and whether it goes on to the next).
TEST(Display, ThePlatformsAreThoseQtTriesInItsOrder) {
  using TEnvironment = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    TEnvironment environment;
    std::vector<std::string> platforms;
  } cases[] = {
      {.what = "nothing set", .environment = {}, .platforms = {"xcb"}},
      {.what = "a Wayland session",
       .environment = {{"XDG_SESSION_TYPE", "wayland"}},
       .platforms = {"wayland", "xcb"}},
      {.what = "a session type in capitals is not Wayland's",
       .environment = {{"XDG_SESSION_TYPE", "Wayland"}},
       .platforms = {"xcb"}},
      {.what = "an X11 session",
       .environment = {{"XDG_SESSION_TYPE", "x11"}},
       .platforms = {"xcb"}},
      {.what = "WAYLAND_DISPLAY set, even empty, in an X11 session",
       .environment = {{"WAYLAND_DISPLAY", ""}, {"XDG_SESSION_TYPE", "x11"}},
       .platforms = {"wayland", "xcb"}},
      {.what = "QT_QPA_PLATFORM's list, by name, in lower case",
       .environment = {{"QT_QPA_PLATFORM", "XCB:nogrr;Wayland-EGL"}, {"WAYLAND_DISPLAY", "w"}},
       .platforms = {"xcb", "wayland-egl"}},
      {.what = "an empty QT_QPA_PLATFORM is not set",
       .environment = {{"QT_QPA_PLATFORM", ""}, {"XDG_SESSION_TYPE", "wayland"}},
       .platforms = {"wayland", "xcb"}},
      {.what = "empty names left out",
       .environment = {{"QT_QPA_PLATFORM", ";;offscreen;"}},
       .platforms = {"offscreen"}},
      {.what = "nothing but empty names",
       .environment = {{"QT_QPA_PLATFORM", ";;"}},
       .platforms = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers as getenv does: null for a variable that is not set, an empty string for one set to
    // nothing. The rows need both, since an empty WAYLAND_DISPLAY still brings in wayland while an
    // empty QT_QPA_PLATFORM counts as not set. The pointer is into the row's own map, which
    // outlives the call.
    const auto env = [&](const char* Name) -> const char* {
      auto it = c.environment.find(Name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    // Length and order both count. For ";;" the list must be empty, with no fallback to xcb.
    EXPECT_EQ(PlatformsQtTries(env), c.platforms);
  }
}

using DisplayLine = LocaleTest;

// The line names every display tried in order: in the C locale in the game's English, in a
// language with that language's words between them too.
TEST_F(DisplayLine, SaysWhatWasTriedInThePlayersLanguage) {
  const std::vector<std::string> both = {"Wayland \"wayland-0\"", "X11 \":5\""};
  const struct {
    const char* language;
    std::vector<std::string> tried;
    const char* line;
  } cases[] = {
      {"C", {"X11 \":5\""}, "quindle: cannot open display: tried X11 \":5\""},
      {"C", both, "quindle: cannot open display: tried Wayland \"wayland-0\", then X11 \":5\""},
      {"de", both,
       "quindle: Anzeige kann nicht geöffnet werden, Versuche: Wayland \"wayland-0\", dann X11 "
       "\":5\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    if (std::string_view(c.language) == "C")
      Under({{"LC_ALL", "C"}}, QUINDLE_BUILD_LOCALEDIR);
    else
      Under({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", c.language}}, QUINDLE_BUILD_LOCALEDIR);
    EXPECT_EQ(NoDisplayText("quindle", c.tried), c.line);
  }
}

// The screen is read as the X library reads it, but never wraps round: each row with a display
// of two screens.
TEST(Display, AScreenTheDisplayLacksIsNamedAsWritten) {
  const struct {
    const char* display;
    std::optional<std::string> lacking;
  } cases[] = {
      {":5", std::nullopt},
      {":5.0", std::nullopt},
      {":5.1", std::nullopt},
      {"host.example:5.1", std::nullopt},
      {"unix/[::1]:5.01", std::nullopt},
      {":5.+1", std::nullopt},
      {":5.2", "2"},
      {":5.-1", "-1"},
      {":5.-0x", "-0x"},
      {":5.4294967297", "4294967297"},
      {":5.99999999999999", "99999999999999"},
      {":5.999999999999999999999999", "999999999999999999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(ScreenLacking(c.display, 2), c.lacking);
  }
  EXPECT_EQ(ScreenLacking(":5", 0), "0");
}
