// Starts two programs that carry the first-paint probe, in turn, and prints for each how long it
// took from just before its start to its first paint and how much memory it had used by then:
// medians over the runs, and the ratios of the first program to the second.
//   quindle_startup_bench GAME FLOOR [RUNS]
// Needs a display. Exits non-zero only if a program could not be run or did not report.

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double ms;
  long rss_kb;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Reads the program's standard output until it closes or the time is up.
std::optional<std::string> ReadAll(int fd, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string text;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{fd, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

std::optional<Sample> RunOnce(const std::string& program) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};

  const long long start_ns = MonotonicNs();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed != 0) {
    close(out[0]);
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    return std::nullopt;
  }

  const std::optional<std::string> text = ReadAll(out[0], std::chrono::seconds(30));
  close(out[0]);
  if (!text) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);

  long long paint_ns = 0;
  long rss_kb = 0;
  const char* line = text ? std::strstr(text->c_str(), "first_paint_ns ") : nullptr;
  if (line == nullptr ||
      std::sscanf(line, "first_paint_ns %lld peak_rss_kb %ld", &paint_ns, &rss_kb) != 2) {
    std::fprintf(stderr, "%s did not report its first paint\n", program.c_str());
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end cleanly after its first paint\n", program.c_str());
    return std::nullopt;
  }
  return Sample{static_cast<double>(paint_ns - start_ns) / 1e6, rss_kb};
}

template <typename T>
double Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? static_cast<double>(values[n / 2])
                    : (static_cast<double>(values[n / 2 - 1]) + values[n / 2]) / 2;
}

struct Figures {
  double ms, min_ms, max_ms, rss_kb;
};

Figures Summarise(const std::vector<Sample>& samples) {
  std::vector<double> ms;
  std::vector<long> rss;
  for (const Sample& sample : samples) {
    ms.push_back(sample.ms);
    rss.push_back(sample.rss_kb);
  }
  return {Median(ms), *std::min_element(ms.begin(), ms.end()),
          *std::max_element(ms.begin(), ms.end()), Median(rss)};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s GAME FLOOR [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string programs[2] = {argv[1], argv[2]};
  const int runs = argc == 4 ? std::atoi(argv[3]) : 21;
  if (runs < 1) {
    std::fprintf(stderr, "RUNS must be at least 1\n");
    return 2;
  }

  // One unrecorded start of each fills the file caches; then the two take turns, each round
  // starting with the other, so that drift in the machine's load falls on both alike.
  std::vector<Sample> samples[2];
  for (int round = -1; round < runs; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const int which = (round + turn + 2) % 2;
      const std::optional<Sample> sample = RunOnce(programs[which]);
      if (!sample) return 1;
      if (round >= 0) samples[which].push_back(*sample);
      // Let the window manager finish with the closed window before the next start.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  const Figures game = Summarise(samples[0]);
  const Figures base = Summarise(samples[1]);
  std::printf("start to first paint, median of %d runs each (min..max)\n", runs);
  std::printf("  game   %7.1f ms (%.1f..%.1f)   peak RSS %8.0f kB\n", game.ms, game.min_ms,
              game.max_ms, game.rss_kb);
  std::printf("  floor  %7.1f ms (%.1f..%.1f)   peak RSS %8.0f kB\n", base.ms, base.min_ms,
              base.max_ms, base.rss_kb);
  std::printf("  game / floor: time %.3f (fastest runs %.3f), peak RSS %.3f (goal: at most 1.05)\n",
              game.ms / base.ms, game.min_ms / base.min_ms, game.rss_kb / base.rss_kb);
  return 0;
}
