#pragma once

#include <functional>
#include <string>
#include <vector>

// What Qt is about to show the program on, tried beforehand: Qt's own platform plugins end the
// process with an abort when they find no display, and some wait for ever for one that does not
// answer.

// The platforms Qt 6.4 tries, in its order: QT_QPA_PLATFORM's list where it is set and not
// empty; else Wayland, then X11, where WAYLAND_DISPLAY is set (even empty) or XDG_SESSION_TYPE
// is "wayland"; else X11. Each is named as Qt looks its plugins up, by what comes before the
// options (":..."), in lower case; an empty name is passed over, as Qt passes it over. Env
// reads the environment: null for a variable that is not set.
std::vector<std::string> PlatformsQtTries(const std::function<const char*(const char*)>& Env);

struct TDisplayCheck {
  // One of the platforms answered, or is one that cannot be tried here (offscreen, say).
  bool Answers = false;
  // What was tried, in order, for a message: X11 ":5", then Wayland "/run/user/1000/wayland-0".
  std::string Tried;
};
// Tries the platforms Qt will try, in its order, until one answers. An X display gets a few
// seconds to answer; it must have the screen DISPLAY names.
TDisplayCheck CheckDisplays();

// The line that says no window can be shown, in the player's language, without its newline.
// Program is the name the program was started by, Tried a check's Tried.
std::string NoDisplayText(const std::string& Program, const std::string& Tried);

// What answered the check can still turn Qt down (a display that takes the first connection and
// refuses the next): from now until QtStarted, Qt's messages are held back, and should Qt give
// up on its platform the process ends at once with Line and status 1 instead of Qt's abort.
void EndWithLineIfQtCannotStart(std::string Line);
// Qt has its platform: the messages held back go out as Qt would have written them.
void QtStarted();
