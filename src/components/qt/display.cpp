/*
 * Looks for a display that answers, going through the platforms the environment names in order.
 * Each probe describes what it tried before it can fail, and the first success ends the search
 * with an empty result. Only when all have failed are the descriptions joined into the message.
 */
#include "components/qt/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::string Env(const char* Name) {
  const char* value = std::getenv(Name);
  return value ? value : "";
}

// The platform plugins Qt tries, by name, without their options.
std::vector<std::string> Platforms() {
  std::string list = Env("QT_QPA_PLATFORM");
  if (list.empty()) list = Env("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
  std::vector<std::string> names;
  // The end itself counts as a start, so a list ending in a semicolon yields an empty last name,
  // which the caller takes for a platform it cannot try.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    names.push_back(entry.substr(0, entry.find(':')));
    start = end + 1;
  }
  return names;
}

bool X11Answers(std::string& Tried) {
  const std::string display = Env("DISPLAY");
  Tried = display.empty() ? "X11 (DISPLAY is not set)" : "X11 \"" + display + "\"";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even when it fails, so the error is asked for separately and the
  // object is released either way.
  const bool answers = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return answers;
}

// The compositor's socket, found as its client library finds it.
bool WaylandAnswers(std::string& Tried) {
  // This variable hands over a connection that is already open, so there is no path to try.
  if (!Env("WAYLAND_SOCKET").empty()) return true;
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  if (name.front() != '/') {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      Tried = "Wayland \"" + name + "\" (XDG_RUNTIME_DIR is not set)";
      return false;
    }
    name = runtime + "/" + name;
  }
  Tried = "Wayland \"" + name + "\"";
  sockaddr_un address{};
  // A name as long as the field would leave no room for the closing zero, which the copy below
  // takes from the zeroed address.
  if (name.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.c_str(), name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace

std::string UnreachableDisplays() {
  std::string tried;
  for (const std::string& platform : Platforms()) {
    std::string attempt;
    if (platform == "xcb") {
      if (X11Answers(attempt)) return "";
    } else if (std::string_view(platform).starts_with("wayland")) {
      if (WaylandAnswers(attempt)) return "";
    } else {
      return "";
    }
    tried += (tried.empty() ? "" : ", then ") + attempt;
  }
  return tried;
}
