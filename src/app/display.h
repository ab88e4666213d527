#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What Qt is about to show the program on, tried beforehand: Qt's own platform plugins end the
// process with an abort when they find no display, crash on a screen the display lacks, and wait
// for ever for a display or compositor that does not answer.

// The platforms Qt 6.4 tries, in its order: QT_QPA_PLATFORM's list where it is set and not
// empty; else Wayland, then X11, where WAYLAND_DISPLAY is set (even empty) or XDG_SESSION_TYPE
// is "wayland"; else X11. Each is named as Qt looks its plugins up, by what comes before the
// options (":..."), in lower case; an empty name is passed over, as Qt passes it over. Env
// reads the environment: null for a variable that is not set.
std::vector<std::string> PlatformsQtTries(const std::function<const char*(const char*)>& Env);

struct TDisplayCheck {
  // One of the platforms answered, or is one that cannot be tried here (offscreen, say).
  bool Answers = false;
  // What was tried, in order, each as a message names it: X11 ":5", Wayland
  // "/run/user/1000/wayland-0".
  std::vector<std::string> Tried;
  // The platform that answered where one Qt tries first did not: Qt must go straight to it,
  // or it would wait for ever on the first.
  std::string Fallback;
  // Why nothing could be tried, where the process has no room for the check itself: the C
  // library's words, in the locale's character set.
  std::string Failure;
};
// Tries the platforms Qt will try, in its order, until one answers. A display gets a few
// seconds to answer: an X display must have the screen DISPLAY names, a Wayland compositor must
// answer a round trip.
TDisplayCheck CheckDisplays();

// The screen DISPLAY names, as written, where a display of that many screens lacks it: one too
// large for it or for any number, a negative one. None where it has it. Without a screen,
// DISPLAY names the first.
std::optional<std::string> ScreenLacking(std::string_view Display, int Screens);

// The line that says no window can be shown, in the player's language, without its newline.
// Program is the name the program was started by, Tried a check's Tried.
std::string NoDisplayText(const std::string& Program, const std::vector<std::string>& Tried);
