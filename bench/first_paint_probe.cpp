// Linked into a Qt Widgets program, ends it at the first paint of its first window and prints
// when that happened and how much memory the process had used by then:
//   first_paint_ns <CLOCK_MONOTONIC nanoseconds> peak_rss_kb <VmHWM>
// Under callgrind, the counts from the start to that paint are dumped there, as "first paint".
// The monotonic clock is shared by all processes, so a launcher that reads it just before
// starting the program gets the start-up time by one subtraction. Until that paint the
// program runs as it would without the probe.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(what)
#endif
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

class FirstPaintProbe : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        !static_cast<QWidget*>(watched)->isVisible()) {
      return false;
    }
    CALLGRIND_DUMP_STATS_AT("first paint");
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    std::printf("first_paint_ns %lld peak_rss_kb %ld\n", ns, PeakRssKb());
    std::fflush(stdout);
    QCoreApplication::instance()->removeEventFilter(this);
    // Let this paint finish, then leave the event loop as if the program had ended itself.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    return false;
  }
};

void InstallFirstPaintProbe() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new FirstPaintProbe(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)
