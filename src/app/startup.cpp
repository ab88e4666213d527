#include "app/startup.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "app/display.h"
#include "app/terminal.h"
#include "components/core/translate.h"

namespace {

// The descriptors the game may need beside its standard streams: it holds about a dozen (its
// display, its event loop's wake-ups, the desktop's and the accessibility buses, a face's file
// as it is read), and one more for each library Qt loads, while it loads it. With fewer, GLib
// ends the process as its event loop starts, or the window shows and never paints.
constexpr int DescriptorsNeeded = 32;

std::string CannotStartText(const std::string& Program, const std::string& Reason) {
  // TRANSLATORS: A command-line message after the program's name and a colon, when the game
  // cannot start for a reason other than the display; %1$s is the reason, often Qt's own
  // message in English.
  return Program + ": " + Format(Tr("cannot start: %1$s"), {Reason});
}

// How many more descriptors can be opened, up to Needed.
int DescriptorsToSpare(int Needed) {
  std::vector<int> opened;
  for (int fd; int(opened.size()) < Needed && (fd = fcntl(0, F_DUPFD_CLOEXEC, 0)) >= 0;)
    opened.push_back(fd);
  for (const int fd : opened) close(fd);
  return int(opened.size());
}

bool EnoughDescriptors(const std::string& Program) {
  const int spare = DescriptorsToSpare(DescriptorsNeeded);
  if (spare == DescriptorsNeeded) return true;
  // TRANSLATORS: Why the game cannot start, after "cannot start: ". %1$s and %2$s are numbers:
  // %1$s more files may be open, and the game needs %2$s more.
  const char* reason = Tr("too few files may be open at once (%1$s more; the game needs %2$s)");
  Print(stderr, CannotStartText(Program, Format(reason, {std::to_string(spare),
                                                         std::to_string(DescriptorsNeeded)})) +
                    '\n');
  return false;
}

// The memory the game may need to be able to take: it takes about 120 MiB of address space to
// show its window, most of it the libraries, and each thread's stack. With less, Qt may fail
// to make a thread it then waits for, or a library fails to load.
constexpr rlim_t MebiByte = 1 << 20;
constexpr rlim_t MemoryNeeded = 256 * MebiByte;

bool EnoughMemory(const std::string& Program) {
  rlim_t allowed = RLIM_INFINITY;
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA})
    if (rlimit limit{}; getrlimit(resource, &limit) == 0)
      allowed = std::min(allowed, limit.rlim_cur);
  if (allowed >= MemoryNeeded) return true;
  // TRANSLATORS: Why the game cannot start, after "cannot start: ". %1$s and %2$s are numbers
  // of mebibytes (MiB, 1,048,576 bytes): the process may take %1$s, and the game needs %2$s.
  const char* reason = Tr("too little memory may be taken (%1$s MiB; the game needs %2$s MiB)");
  Print(stderr,
        CannotStartText(Program, Format(reason, {std::to_string(allowed / MebiByte),
                                                 std::to_string(MemoryNeeded / MebiByte)})) +
            '\n');
  return false;
}

// Qt's messages while it starts, and what the line to end with is made of should it not.
struct THeldMessage {
  QtMsgType Type;
  std::string Category;
  QString Text;
};
struct TQtStart {
  std::string Program;
  std::vector<std::string> Tried;
  // Qt's threads may write messages too.
  std::mutex Guard;
  bool Holding = false;
  QtMessageHandler PreviousHandler = nullptr;
  QLoggingCategory::CategoryFilter PreviousFilter = nullptr;
  std::vector<THeldMessage> Messages;
  // Qt says why it could not load a library only in the debug messages of its library loader:
  // they are asked for while Qt starts, and passed on only where they were wanted.
  bool LibraryMessagesWanted = false;
  QString LibraryFailure;
};
// Qt calls a message handler and a category filter as plain functions: what they need lives
// here.
TQtStart& Start() {
  static TQtStart start;
  return start;
}

constexpr std::string_view LibraryCategory = "qt.core.library";

void AskForLibraryMessages(QLoggingCategory* Category) {
  Start().PreviousFilter(Category);
  if (Category->categoryName() != LibraryCategory) return;
  Start().LibraryMessagesWanted = Category->isDebugEnabled();
  Category->setEnabled(QtDebugMsg, true);
}

bool IsDisplayFailure(const THeldMessage& Message) {
  return (Message.Category == "qt.qpa.xcb" &&
          Message.Text.startsWith(QLatin1String("could not connect to display"))) ||
         (Message.Category == "qt.qpa.wayland" &&
          Message.Text.startsWith(QLatin1String("Failed to create wl_display")));
}

// The line for a start Qt gave up, Fatal being its last word.
std::string LineForFailedStart(const QString& Fatal) {
  for (const THeldMessage& m : Start().Messages)
    if (IsDisplayFailure(m)) return NoDisplayText(Start().Program, Start().Tried);
  // The platform plugin's own message where it has one ("Could not load the Qt platform plugin
  // ..."), else the first line of Qt's last word; with the library's failure where one failed.
  QString reason = Fatal.section(QLatin1Char('\n'), 0, 0);
  for (const THeldMessage& m : Start().Messages)
    if (m.Category == "qt.qpa.plugin") reason = m.Text;
  if (!Start().LibraryFailure.isEmpty())
    reason += QLatin1String(" (") + Start().LibraryFailure + ')';
  return CannotStartText(Start().Program, reason.toStdString());
}

// Holds Qt's messages while it starts, and then passes them on. Qt waits for what it starts on
// a thread of its own (its X reader, its D-Bus connection): where it cannot make one, it would
// wait for ever, and the process ends instead.
void Watch(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  std::unique_lock lock(Start().Guard);
  const bool noThread = Text.startsWith(QLatin1String("QThread::start: Thread creation error"));
  if (noThread || (Type == QtFatalMsg && Start().Holding)) {
    Print(stderr, (noThread ? CannotStartText(Start().Program, Text.toStdString())
                            : LineForFailedStart(Text)) +
                      '\n');
    std::_Exit(1);
  }
  if (!Start().Holding) {
    lock.unlock();
    return Start().PreviousHandler(Type, Context, Text);
  }
  const std::string category = Context.category ? Context.category : "";
  if (category == LibraryCategory && Type == QtDebugMsg) {
    const QLatin1String cannotLoad("cannot load: ");
    if (const qsizetype at = Text.indexOf(cannotLoad); at >= 0)
      Start().LibraryFailure = Text.mid(at + cannotLoad.size());
    if (!Start().LibraryMessagesWanted) return;
  }
  Start().Messages.push_back({Type, category, Text});
}

}  // namespace

void OpenClosedStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    // Opened while the lower ones are open, /dev/null gets the stream's own number.
    if (fcntl(stream, F_GETFD) < 0 && errno == EBADF) open("/dev/null", O_RDWR);
}

int PrintAnswer(const TCommandLine& Answer, const std::string& Program) {
  errno = 0;
  // Standard output's last bytes may fail only as it is closed.
  if (Print(stdout, Answer.Out) && std::fclose(stdout) == 0) {
    Print(stderr, Answer.Err);
    return Answer.Status;
  }
  const std::string why = FromLocaleCharset(std::strerror(errno));
  // TRANSLATORS: A command-line message after the program's name and a colon, when what the
  // program prints cannot be written; %1$s is the system's reason, such as "No space left on
  // device".
  const char* cannot = Tr("cannot write the output: %1$s");
  Print(stderr, Program + ": " + Format(cannot, {why}) + '\n');
  return 1;
}

bool ReadyForQt(const std::string& Program) {
  if (!EnoughDescriptors(Program) || !EnoughMemory(Program)) return false;
  const TDisplayCheck displays = CheckDisplays();
  if (!displays.Failure.empty()) {
    Print(stderr, CannotStartText(Program, FromLocaleCharset(displays.Failure)) + '\n');
    return false;
  }
  if (!displays.Answers) {
    Print(stderr, NoDisplayText(Program, displays.Tried) + '\n');
    return false;
  }
  if (!displays.Fallback.empty()) setenv("QT_QPA_PLATFORM", displays.Fallback.c_str(), 1);
  Start().Program = Program;
  Start().Tried = displays.Tried;
  Start().Holding = true;
  Start().PreviousHandler = qInstallMessageHandler(Watch);
  Start().PreviousFilter = QLoggingCategory::installFilter(AskForLibraryMessages);
  return true;
}

void QtStarted() {
  QLoggingCategory::installFilter(Start().PreviousFilter);
  std::vector<THeldMessage> held;
  {
    const std::lock_guard lock(Start().Guard);
    Start().Holding = false;
    held.swap(Start().Messages);
  }
  for (const THeldMessage& m : held)
    qt_message_output(m.Type, QMessageLogContext(nullptr, 0, nullptr, m.Category.c_str()), m.Text);
}
