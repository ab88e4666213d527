#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Ends the process with a report when a long run of play makes no progress for Limit: a handler
// that never returns, or a loop over the pieces' links that never ends, would otherwise hang it
// until the test's time limit, with nothing said of where it stopped. Report runs on the
// watchdog's own thread.
class TWatchdog {
 public:
  TWatchdog(std::string AName, std::chrono::seconds ALimit, std::function<std::string()> AReport)
      : FName(std::move(AName)), FLimit(ALimit), FReport(std::move(AReport)) {
    FThread = std::thread([this] { Watch(); });
  }
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;
  ~TWatchdog() {
    {
      std::lock_guard lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  void Progress() { FProgress.fetch_add(1, std::memory_order_relaxed); }

 private:
  void Watch() {
    std::unique_lock lock(FMutex);
    auto seen = FProgress.load();
    auto since = std::chrono::steady_clock::now();
    while (!FWake.wait_for(lock, std::chrono::milliseconds(100), [this] { return FStop; })) {
      const auto now = FProgress.load();
      if (now != seen) {
        seen = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since >= FLimit) {
        std::fprintf(stderr, "FAIL!  : %s: no progress for %lld s. %s\n", FName.c_str(),
                     static_cast<long long>(FLimit.count()), FReport().c_str());
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  const std::string FName;
  const std::chrono::seconds FLimit;
  const std::function<std::string()> FReport;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FStop = false;
  std::atomic<unsigned long> FProgress{0};
  std::thread FThread;
};
