// Long work off the window's thread: a job runs on a worker thread over values the caller
// copied into it, and its result comes back on the window's thread, through the message loop,
// so the window keeps painting and answering while the job thinks.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

class TControl;

// What a job polls to learn that its result is no longer wanted. Lock-free, so that a signal
// handler may set one as well as the window's thread.
using TStopFlag = std::atomic<bool>;

// One job at a time. While a job runs the program shows the busy cursor, and Escape pressed
// in any of its windows (with no popup menu open) cancels the job. Every member is called on
// the window's thread.
class TWorkerRun {
 public:
  TWorkerRun();
  // Cancels a job still running and waits for its thread to end, so that nothing the job
  // reads outlives it and no result arrives afterwards.
  ~TWorkerRun();
  TWorkerRun(const TWorkerRun&) = delete;
  TWorkerRun& operator=(const TWorkerRun&) = delete;

  // Runs Job on a new thread with the run's stop flag. Job must only read what it owns (take
  // copies into it, never references to the window's state). Unless the run is cancelled
  // before, OnDone receives what Job returned, later, on the window's thread, from the message
  // loop. A job still running is cancelled first and its thread waited for, which lasts as
  // long as that job takes to notice its stop flag.
  template <class TResult>
  void Start(std::function<TResult(const TStopFlag& Stop)> Job,
             std::function<void(TResult)> OnDone) {
    StartJob([Job = std::move(Job),
              OnDone = std::move(OnDone)](const TStopFlag& Stop) -> std::function<void()> {
      // Shared, so that the delivery stays copyable whatever TResult is.
      auto Result = std::make_shared<TResult>(Job(Stop));
      return [OnDone, Result] { OnDone(std::move(*Result)); };
    });
  }

  // Sets the running job's stop flag and forgets its result: OnDone will not be called. The
  // busy cursor goes at once; the thread ends when the job notices the flag (the next Start or
  // the destructor waits for it). Nothing happens when no job runs.
  void Cancel();

  // True from Start until the result is delivered or the run is cancelled.
  bool Running() const { return IsRunning; }

  // From now on, a change of Control's text (an edit box or a memo, typed or set by the
  // program) cancels the job running at that moment: its result answers a text that is gone.
  void CancelWhenEdited(TControl& Control);

 private:
  // The job erased to one type: it runs on the worker and returns the delivery, which runs on
  // the window's thread.
  using TErasedJob = std::function<std::function<void()>(const TStopFlag& Stop)>;
  void StartJob(TErasedJob Job);
  void Deliver(uint64_t Run, const std::function<void()>& Delivery);
  // Ends what a running job holds on the window's side: the busy cursor and the Escape watch.
  void EndBusy();
  void Join();

  // The window-side object through which results are queued and keys watched; Qt-only, so
  // hidden here.
  struct TQueue;
  std::unique_ptr<TQueue> Queue;
  std::thread Worker;
  TStopFlag Stop{false};
  // Counts the runs started and cancelled, so that a result queued by a run that was cancelled
  // or replaced meanwhile is told apart and dropped.
  uint64_t CurrentRun = 0;
  bool IsRunning = false;
};
