#include "app/display.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

#include "components/core/translate.h"

namespace {

// How long an X display may take to answer a connection.
constexpr std::chrono::seconds X11Patience{5};

std::string Lower(std::string Text) {
  std::ranges::transform(Text, Text.begin(), [](unsigned char c) { return std::tolower(c); });
  return Text;
}

std::string Quoted(std::string_view Text) {
  std::string quoted(1, '"');
  quoted.append(Text).push_back('"');
  return quoted;
}

// How DISPLAY answered: at all, and with the screen it names.
enum class TX11Answer { None, NoSuchScreen, Screen };

// Connects to DISPLAY as Qt will, on a thread of its own so as to give up after a while: a
// display that takes the connection and never answers holds the connecting thread for ever. The
// thread is left to itself then, and ends with the process.
TX11Answer ConnectX11() {
  auto connect = std::make_shared<std::packaged_task<TX11Answer()>>([] {
    // Asked for the screen's number, the library checks that the display has it.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return error == 0                                ? TX11Answer::Screen
           : error == XCB_CONN_CLOSED_INVALID_SCREEN ? TX11Answer::NoSuchScreen
                                                     : TX11Answer::None;
  });
  std::future<TX11Answer> answer = connect->get_future();
  std::thread([connect] { (*connect)(); }).detach();
  if (answer.wait_for(X11Patience) != std::future_status::ready) return TX11Answer::None;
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
  const TX11Answer answer = ConnectX11();
  if (answer == TX11Answer::NoSuchScreen) {
    int screen = 0;
    char* host = nullptr;
    int number = 0;
    if (xcb_parse_display(Display, &host, &number, &screen) != 0) std::free(host);
    Tried += " (the display has no screen " + std::to_string(screen) + ")";
  }
  return answer == TX11Answer::Screen;
}

// An open socket's number, which the compositor's client library takes as the connection
// itself, trying nothing else.
bool IsOpenSocket(const char* Number) {
  errno = 0;
  char* end = nullptr;
  const long fd = std::strtol(Number, &end, 10);
  struct stat status {};
  return *Number && !*end && errno == 0 && fd >= 0 && fd <= INT_MAX &&
         fstat(static_cast<int>(fd), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The compositor's socket, found as its client library finds it.
bool WaylandAnswers(const std::function<const char*(const char*)>& Env, std::string& Tried) {
  if (const char* socket = Env("WAYLAND_SOCKET")) {
    const bool open = IsOpenSocket(socket);
    Tried = "Wayland (WAYLAND_SOCKET " + Quoted(socket) + (open ? ")" : " is not an open socket)");
    return open;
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
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

// Qt's messages while it starts, and the line to end with should it not.
struct THeldMessage {
  QtMsgType Type;
  std::string Category;
  QString Text;
};
struct THeldMessages {
  std::string Line;
  QtMessageHandler Previous = nullptr;
  std::vector<THeldMessage> Messages;
};
// Qt calls a message handler as a plain function: what it needs lives here.
THeldMessages& Held() {
  static THeldMessages held;
  return held;
}

void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", Held().Line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  Held().Messages.push_back({Type, Context.category ? Context.category : "", Text});
}

}  // namespace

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
    check.Tried = "no platform (QT_QPA_PLATFORM " + Quoted(env("QT_QPA_PLATFORM")) + " names none)";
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
    check.Tried += (check.Tried.empty() ? "" : ", then ") + attempt;
    if (check.Answers) break;
  }
  return check;
}

std::string NoDisplayText(const std::string& Program, const std::string& Tried) {
  // TRANSLATORS: A command-line message after the program's name and a colon, when no window
  // can be shown; %1$s is what was tried, such as X11 ":0", then Wayland "wayland-0".
  return Program + ": " + Format(Tr("cannot open display: tried %1$s"), {Tried});
}

void EndWithLineIfQtCannotStart(std::string Line) {
  Held().Line = std::move(Line);
  Held().Previous = qInstallMessageHandler(Hold);
}

void QtStarted() {
  qInstallMessageHandler(Held().Previous);
  for (const THeldMessage& m : Held().Messages)
    qt_message_output(m.Type, QMessageLogContext(nullptr, 0, nullptr, m.Category.c_str()), m.Text);
  Held().Messages.clear();
}
