// The watch over a long run: Ctrl+C (SIGINT) and SIGTERM, a cap on the memory, a time limit,
// and a progress line on a terminal. None of it reaches into the work itself: the work polls
// one flag, and the watch sets it.
#pragma once

#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "classlib/rtl/Translation.h"

// Why the watch asked the work to stop.
enum class StopReason { None, Signal, Memory, TimeLimit };

struct WatchPlan {
  uint64_t MemoryLimit = 0;  // bytes of resident memory at which to stop; 0 for no cap
  double TimeLimit = 0;      // seconds after which to stop; 0 for none
  // The progress line, asked for a few times a second and shown on standard error when that
  // is a terminal (nothing is shown otherwise); empty for no progress.
  std::function<std::string()> Progress;
};

// From construction to destruction, SIGINT and SIGTERM are held back from the constructing
// thread and every thread it starts (they are blocked), and a thread of the watch's own takes
// them ten times a second, with a look at the resident memory and the clock; when one of them
// calls for it, it sets Stop, which the work polls, and remembers why. No handler runs, so no
// note of a signal is kept outside the watch. Only one watch may live at a time, and no thread
// that lives beside it may take the two signals itself.
class RunWatch {
 public:
  explicit RunWatch(WatchPlan Plan);
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  // Set once the work is to stop; never cleared.
  std::atomic<bool> Stop{false};
  StopReason Reason() const { return Reason_.load(); }
  // The exit status for a stop by a signal: 128 + its number (130 for SIGINT, 143 for
  // SIGTERM); 0 when no signal stopped the run.
  int SignalStatus() const { return SignalStatus_.load(); }

 private:
  void Watch();
  void StopFor(StopReason Why);

  WatchPlan Plan;
  bool ShowProgress = false;
  std::atomic<StopReason> Reason_{StopReason::None};
  std::atomic<int> SignalStatus_{0};
  std::mutex Lock;
  std::condition_variable Wake;
  bool Ending = false;
  sigset_t Watched;       // SIGINT and SIGTERM
  sigset_t PreviousMask;  // the constructing thread's mask before the watch, given back after
  std::thread Watcher;
};

// The memory the process holds in RAM now, in bytes (0 where the system does not say).
uint64_t ResidentBytes();

// What a search reports while it runs, for the progress line: its best score so far and the
// bound it searches under, each -1 until it has one.
struct SearchProgress {
  std::atomic<int32_t> Best{-1};
  std::atomic<int32_t> Bound{-1};
};

// How a watched run ended.
struct WatchedEnd {
  StopReason Reason = StopReason::None;
  int SignalStatus = 0;  // as RunWatch::SignalStatus
};

// Runs Work under a watch of MemoryLimit and TimeLimit (as in WatchPlan) and returns how it
// ended. Work is handed the stop flag to poll and the progress to keep; on a terminal the
// progress line is Line(Best, Bound, whole seconds since the start).
WatchedEnd RunWatched(
    uint64_t MemoryLimit, double TimeLimit,
    const std::function<std::string(int32_t Best, int32_t Bound, int64_t Seconds)>& Line,
    const std::function<void(const std::atomic<bool>& Stop, SearchProgress& Progress)>& Work);

// Why a run stopped, as its message says it: "interrupted", "stopped at the memory cap of
// N MiB" (MemoryLimit in MiB), "stopped at the time limit", or "stopped".
std::string StopNote(StopReason Reason, uint64_t MemoryLimit);

// What a stopped search's answer is, after its StopNote.
inline constexpr std::string_view BestSoFarNote =
    TrNoop("the answer is the best found so far, not proven");
