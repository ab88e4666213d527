#include "app/display.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

#include "components/core/translate.h"

namespace {

// How long a display may take to answer a connection.
constexpr std::chrono::seconds Patience{5};

std::string Lower(std::string Text) {
  std::ranges::transform(Text, Text.begin(), [](unsigned char c) { return std::tolower(c); });
  return Text;
}

std::string Quoted(std::string_view Text) {
  std::string quoted(1, '"');
  quoted.append(Text).push_back('"');
  return quoted;
}

// Connects to DISPLAY as Qt will, on a thread of its own so as to give up after a while: a
// display that takes the connection and never answers holds the connecting thread for ever. The
// thread is left to itself then, and ends with the process. The number of the display's screens;
// none where it did not answer.
std::optional<int> ConnectX11() {
  auto connect = std::make_shared<std::packaged_task<std::optional<int>()>>([] {
    // Not asked for the screen: the library would check the number it makes of DISPLAY, which
    // wraps round and may be negative. The screens are counted instead.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::optional<int> screens;
    if (xcb_connection_has_error(connection) == 0)
      screens = xcb_setup_roots_length(xcb_get_setup(connection));
    xcb_disconnect(connection);
    return screens;
  });
  std::future<std::optional<int>> answer = connect->get_future();
  std::thread([connect] { (*connect)(); }).detach();
  if (answer.wait_for(Patience) != std::future_status::ready) return std::nullopt;
  return answer.get();
}

bool X11Answers(const char* Display, std::string& Tried) {
  if (!Display) {
    Tried = "X11 (DISPLAY is not set)";
    return false;
  }
  if (!*Display) {
    Tried = "X11 (DISPLAY is empty)";
    return false;
  }
  Tried = "X11 " + Quoted(Display);
  const std::optional<int> screens = ConnectX11();
  if (!screens) return false;
  const std::optional<std::string> lacking = ScreenLacking(Display, *screens);
  if (lacking) Tried += " (the display has no screen " + *lacking + ")";
  return !lacking;
}

// An open socket's number, which the compositor's client library takes as the connection
// itself, trying nothing else.
std::optional<int> OpenSocket(const char* Number) {
  errno = 0;
  char* end = nullptr;
  const long fd = std::strtol(Number, &end, 10);
  struct stat status {};
  if (!*Number || *end || errno != 0 || fd < 0 || fd > INT_MAX ||
      fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode))
    return std::nullopt;
  return static_cast<int>(fd);
}

// A Wayland message of one argument: the object it is for, its size and opcode, the argument.
struct TWaylandMessage {
  std::uint32_t Object;
  std::uint32_t SizeAndOpcode;
  std::uint32_t Argument;
};
constexpr std::uint32_t SizeAndOpcode(std::uint32_t Opcode) {
  return std::uint32_t{sizeof(TWaylandMessage)} << 16 | Opcode;
}
// The display is object 1, and the first object a client makes is 2.
constexpr std::uint32_t DisplayObject = 1, Callback = 2;
constexpr std::uint32_t Sync = 0, Done = 0, DeleteId = 1;

// Asks the compositor on Fd to answer once (wl_display.sync) and waits a while for the answer:
// the callback's done, then the display's word that the callback is gone. No more than that is
// read, and the connection is then as new, its objects all to come: the socket WAYLAND_SOCKET
// names is the one Qt goes on with.
bool WaylandRoundTrip(int Fd) {
  const TWaylandMessage sync{DisplayObject, SizeAndOpcode(Sync), Callback};
  if (send(Fd, &sync, sizeof sync, MSG_NOSIGNAL | MSG_DONTWAIT) != ssize_t{sizeof sync})
    return false;
  TWaylandMessage answer[2]{};
  auto* into = reinterpret_cast<char*>(answer);
  std::size_t got = 0;
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  while (got < sizeof answer) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{Fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
    const ssize_t read = recv(Fd, into + got, sizeof answer - got, MSG_DONTWAIT);
    if (read == 0 || (read < 0 && errno != EAGAIN && errno != EINTR)) return false;
    if (read > 0) got += static_cast<std::size_t>(read);
  }
  return answer[0].Object == Callback && answer[0].SizeAndOpcode == SizeAndOpcode(Done) &&
         answer[1].Object == DisplayObject && answer[1].SizeAndOpcode == SizeAndOpcode(DeleteId) &&
         answer[1].Argument == Callback;
}

// The compositor's socket, found as its client library finds it, and asked to answer.
bool WaylandAnswers(const std::function<const char*(const char*)>& Env, std::string& Tried) {
  if (const char* number = Env("WAYLAND_SOCKET")) {
    const std::optional<int> fd = OpenSocket(number);
    Tried = "Wayland (WAYLAND_SOCKET " + Quoted(number) + (fd ? ")" : " is not an open socket)");
    return fd && WaylandRoundTrip(*fd);
  }
  const char* display = Env("WAYLAND_DISPLAY");
  std::string name = display ? display : "wayland-0";
  if (name.empty() || name.front() != '/') {
    const char* runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) {
      Tried = "Wayland " + Quoted(name) + " (XDG_RUNTIME_DIR is not set)";
      return false;
    }
    name = std::string(runtime) + "/" + name;
  }
  Tried = "Wayland " + Quoted(name);
  sockaddr_un address{};
  if (name.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.c_str(), name.size());
  // Not blocking: a compositor that takes no more connections does not hold the check either.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       WaylandRoundTrip(fd);
  close(fd);
  return answers;
}

}  // namespace

std::optional<std::string> ScreenLacking(std::string_view Display, int Screens) {
  const std::string_view shown = Display.substr(Display.find_last_of(':') + 1);
  const std::size_t dot = shown.find('.');
  const std::string number(dot == std::string_view::npos ? "0" : shown.substr(dot + 1));
  // Read as the X library reads it, but to its full size: the library's own number wraps round
  // within an int, and a negative one is a huge one here.
  errno = 0;
  char* end = nullptr;
  const unsigned long long screen = std::strtoull(number.c_str(), &end, 10);
  if (end != number.c_str() && !*end && errno == 0 && Screens > 0 &&
      screen < static_cast<unsigned long long>(Screens))
    return std::nullopt;
  return number;
}

std::vector<std::string> PlatformsQtTries(const std::function<const char*(const char*)>& Env) {
  const char* chosen = Env("QT_QPA_PLATFORM");
  std::string list;
  if (chosen && *chosen) {
    list = chosen;
  } else {
    const char* session = Env("XDG_SESSION_TYPE");
    list = Env("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland")
               ? "wayland;xcb"
               : "xcb";
  }
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = std::min(list.find(';', start), list.size());
    const std::string entry = list.substr(start, end - start);
    if (!entry.empty()) names.push_back(Lower(entry.substr(0, entry.find(':'))));
    start = end + 1;
  }
  return names;
}

TDisplayCheck CheckDisplays() {
  const auto env = [](const char* Name) -> const char* { return std::getenv(Name); };
  TDisplayCheck check;
  const std::vector<std::string> platforms = PlatformsQtTries(env);
  if (platforms.empty())
    check.Tried.push_back("no platform (QT_QPA_PLATFORM " + Quoted(env("QT_QPA_PLATFORM")) +
                          " names none)");
  try {
    for (const std::string& platform : platforms) {
      std::string attempt;
      if (platform == "xcb")
        check.Answers = X11Answers(env("DISPLAY"), attempt);
      else if (platform.starts_with("wayland"))
        check.Answers = WaylandAnswers(env, attempt);
      else {
        check.Answers = true;
        attempt = "platform " + Quoted(platform);
      }
      check.Tried.push_back(attempt);
      if (check.Answers) {
        if (platform != platforms.front()) check.Fallback = platform;
        break;
      }
    }
  } catch (const std::system_error& error) {
    check.Answers = false;
    check.Failure = std::string("no thread to connect on (") + error.what() + ")";
  }
  return check;
}

std::string NoDisplayText(const std::string& Program, const std::vector<std::string>& Tried) {
  std::string tried;
  for (const std::string& attempt : Tried) {
    // TRANSLATORS: What comes between two of the displays tried, in "cannot open display: tried
    // %1$s" (X11 ":0", then Wayland "wayland-0"): the one tried first stands before it.
    if (!tried.empty()) tried += TrC("between displays tried", ", then ");
    tried += attempt;
  }
  // TRANSLATORS: A command-line message after the program's name and a colon, when no window
  // can be shown; %1$s is what was tried, such as X11 ":0", then Wayland "wayland-0".
  return Program + ": " + Format(Tr("cannot open display: tried %1$s"), {tried});
}
