// The thread that turns signals, memory and time into the stop flag.
#include "classlib/cli/RunWatch.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "classlib/rtl/Translation.h"

namespace {

// A signal sent to the process and waiting to be taken, or 0; never waits itself.
int TakeWaitingSignal(const sigset_t& Signals) {
  const timespec Now{};
  const int Signal = sigtimedwait(&Signals, nullptr, &Now);
  return Signal > 0 ? Signal : 0;
}

void WriteError(const std::string& Text) {
  // Straight to the descriptor: the progress line must never wait in a buffer.
  [[maybe_unused]] const ssize_t Ignored = write(STDERR_FILENO, Text.data(), Text.size());
}

}  // namespace

uint64_t ResidentBytes() {
  std::ifstream Statm("/proc/self/statm");
  uint64_t Size = 0, Resident = 0;
  if (!(Statm >> Size >> Resident)) return 0;
  return Resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

RunWatch::RunWatch(WatchPlan Plan) : Plan(std::move(Plan)) {
  ShowProgress = static_cast<bool>(this->Plan.Progress) && isatty(STDERR_FILENO) == 1;
  sigemptyset(&Watched);
  sigaddset(&Watched, SIGINT);
  sigaddset(&Watched, SIGTERM);
  // Blocked before the watcher starts, so that it and every later thread inherit the mask.
  pthread_sigmask(SIG_BLOCK, &Watched, &PreviousMask);
  Watcher = std::thread([this] { Watch(); });
}

RunWatch::~RunWatch() {
  {
    const std::lock_guard Hold(Lock);
    Ending = true;
  }
  Wake.notify_all();
  Watcher.join();
  pthread_sigmask(SIG_SETMASK, &PreviousMask, nullptr);
}

void RunWatch::StopFor(StopReason Why) {
  StopReason None = StopReason::None;
  Reason_.compare_exchange_strong(None, Why);
  Stop = true;
}

void RunWatch::Watch() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point Start = Clock::now();
  Clock::time_point Shown = Start;
  bool Drawn = false;
  std::unique_lock Hold(Lock);
  while (!Ending) {
    Wake.wait_for(Hold, std::chrono::milliseconds(100));
    if (const int Signal = TakeWaitingSignal(Watched); Signal != 0 && SignalStatus_ == 0) {
      SignalStatus_ = 128 + Signal;
      StopFor(StopReason::Signal);
    }
    if (Plan.MemoryLimit > 0 && ResidentBytes() > Plan.MemoryLimit) StopFor(StopReason::Memory);
    const Clock::time_point Now = Clock::now();
    if (Plan.TimeLimit > 0 && std::chrono::duration<double>(Now - Start).count() >= Plan.TimeLimit)
      StopFor(StopReason::TimeLimit);
    // Four times a second is as often as a person reads a changing number.
    if (ShowProgress && !Ending && Now - Shown >= std::chrono::milliseconds(250)) {
      Shown = Now;
      WriteError("\r" + Plan.Progress() + "\x1b[K");
      Drawn = true;
    }
  }
  if (Drawn) WriteError("\r\x1b[K");
  // A signal that came after the work ended is taken too, so that giving the mask back does not
  // end the process before it reports.
  while (TakeWaitingSignal(Watched) != 0) {
  }
}

WatchedEnd RunWatched(
    uint64_t MemoryLimit, double TimeLimit,
    const std::function<std::string(int32_t Best, int32_t Bound, int64_t Seconds)>& Line,
    const std::function<void(const std::atomic<bool>& Stop, SearchProgress& Progress)>& Work) {
  SearchProgress Progress;
  const auto Start = std::chrono::steady_clock::now();
  WatchPlan Plan;
  Plan.MemoryLimit = MemoryLimit;
  Plan.TimeLimit = TimeLimit;
  Plan.Progress = [&] {
    const auto Seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - Start)
            .count();
    return Line(Progress.Best, Progress.Bound, Seconds);
  };
  RunWatch Watch(std::move(Plan));
  Work(Watch.Stop, Progress);
  return {Watch.Reason(), Watch.SignalStatus()};
}

std::string StopNote(StopReason Reason, uint64_t MemoryLimit) {
  switch (Reason) {
    case StopReason::Signal:
      return Tr("interrupted");
    case StopReason::Memory:
      return Translated(
          Say("stopped at the memory cap of %d MiB", {static_cast<int64_t>(MemoryLimit >> 20)}));
    case StopReason::TimeLimit:
      return Tr("stopped at the time limit");
    case StopReason::None:
      break;
  }
  return Tr("stopped");
}
