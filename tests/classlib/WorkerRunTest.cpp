// Jobs on a worker thread: where and whether their results arrive, the busy cursor, and every
// way a run ends early.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "classlib/controls/Forms.h"
#include "classlib/controls/StdCtrls.h"
#include "classlib/controls/WorkerRun.h"

namespace {

using namespace std::chrono_literals;

// Handles messages until Done holds or five seconds pass; returns Done().
bool PumpUntil(const std::function<bool()>& Done) {
  // A steady clock, so a change of the system time cannot shorten or stretch the wait.
  const auto Give = std::chrono::steady_clock::now() + 5s;
  while (!Done() && std::chrono::steady_clock::now() < Give) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
  // Asked once more, so a condition met in the last round still counts. Done is therefore called
  // repeatedly and must bear that.
  return Done();
}

// Handles messages for a while: long enough for a result the job queued as it ended to arrive.
void PumpAWhile() {
  // For checks that something does not happen: there is no event to wait for, so the time is
  // fixed.
  const auto Until = std::chrono::steady_clock::now() + 100ms;
  while (std::chrono::steady_clock::now() < Until) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
}

bool BusyCursorShown() {
  // With no override cursor set the pointer is null, so this test must come before the shape is
  // read.
  return QApplication::overrideCursor() != nullptr &&
         QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// A job that runs until its stop flag is set and says what it saw.
struct StoppableJob {
  // Shared between the job and the test, so the flags live as long as either still uses them.
  std::shared_ptr<std::atomic<bool>> Started = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> SawStop = std::make_shared<std::atomic<bool>>(false);
  std::function<int(const TStopFlag&)> Job() const {
    // Copies the two pointers instead of capturing this, so the job does not depend on the struct
    // staying alive.
    return [Started = Started, SawStop = SawStop](const TStopFlag& Stop) {
      *Started = true;
      while (!Stop) std::this_thread::sleep_for(1ms);
      *SawStop = true;
      // A stopped job still returns a value, so it is up to the run to drop it.
      return 1;
    };
  }
};

TEST(WorkerRun, DeliversTheResultOnTheWindowThreadWithTheBusyCursorMeanwhile) {
  TWorkerRun Run;
  const std::thread::id WindowThread = std::this_thread::get_id();
  // Holds the job open, so the checks right after Start cannot race with its end.
  std::atomic<bool> Release = false;
  // Written on the worker thread and read here only after the result has arrived.
  std::optional<std::thread::id> JobThread;
  std::optional<std::string> Delivered;
  std::optional<std::thread::id> DeliveredOn;
  Run.Start<std::string>(
      [&](const TStopFlag&) {
        JobThread = std::this_thread::get_id();
        while (!Release) std::this_thread::sleep_for(1ms);
        return std::string("answer");
      },
      [&](std::string Result) {
        Delivered = std::move(Result);
        DeliveredOn = std::this_thread::get_id();
      });
  EXPECT_TRUE(Run.Running());
  EXPECT_TRUE(BusyCursorShown());
  // Gives a result that came too early the chance to be delivered before the check.
  Application->ProcessMessages();
  EXPECT_FALSE(Delivered.has_value()) << "no result before the job returns";
  Release = true;
  ASSERT_TRUE(PumpUntil([&] { return Delivered.has_value(); }));
  EXPECT_EQ(*Delivered, "answer");
  EXPECT_EQ(DeliveredOn, WindowThread);
  EXPECT_NE(JobThread, WindowThread);
  EXPECT_FALSE(Run.Running());
  // Qt stacks override cursors, so null means that each one set has been taken off again.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Each way a running job is cancelled: it sees its stop flag, its result never arrives and the
// cursor is back.
struct CancelCase {
  std::string Name;
  // Takes both objects, so a case can cancel through the run itself or through keys and edits in
  // the memo.
  std::function<void(TWorkerRun&, TMemo&)> Cancel;
};

void PrintTo(const CancelCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CancelledRun : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelledRun, StopsTheJobDropsItsResultAndRestoresTheCursor) {
  // Declared before Run, so the watched memo outlives the run.
  TMemo Memo(nullptr);
  Memo.Handle()->show();
  TWorkerRun Run;
  Run.CancelWhenEdited(Memo);
  StoppableJob Job;
  int Delivered = 0;
  Run.Start<int>(Job.Job(), [&](int) { ++Delivered; });
  // Cancelling before the job has begun would not test how a running job is stopped.
  ASSERT_TRUE(PumpUntil([&] { return Job.Started->load(); }));
  GetParam().Cancel(Run, Memo);
  // Checked before messages are handled again, so the run must count as ended and the cursor be
  // back at once. The job itself may take longer to notice, which is why SawStop is waited for.
  EXPECT_FALSE(Run.Running());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return Job.SawStop->load(); }));
  PumpAWhile();
  EXPECT_EQ(Delivered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelledRun,
    testing::Values(
        CancelCase{"Cancel", [](TWorkerRun& Run, TMemo&) { Run.Cancel(); }},
        CancelCase{"Escape", [](TWorkerRun&,
                                TMemo& Memo) { QTest::keyClick(Memo.Handle(), Qt::Key_Escape); }},
        CancelCase{"TypingInTheWatchedMemo",
                   [](TWorkerRun&, TMemo& Memo) { QTest::keyClicks(Memo.Handle(), "x"); }},
        CancelCase{"TheProgramSettingTheWatchedMemo",
                   [](TWorkerRun&, TMemo& Memo) { Memo.Lines().Add("line"); }}),
    [](const testing::TestParamInfo<CancelCase>& Info) { return Info.param.Name; });

TEST(WorkerRun, ASecondStartCancelsTheFirstAndOnlyTheSecondDelivers) {
  TWorkerRun Run;
  StoppableJob First;
  std::vector<int> Delivered;
  Run.Start<int>(First.Job(), [&](int Result) { Delivered.push_back(Result); });
  ASSERT_TRUE(PumpUntil([&] { return First.Started->load(); }));
  // Returns 2 where the stopped job returns 1, so the list shows whose result came through.
  Run.Start<int>([](const TStopFlag&) { return 2; },
                 [&](int Result) { Delivered.push_back(Result); });
  EXPECT_TRUE(First.SawStop->load()) << "Start waits for the job it replaces";
  // Waits for the run to end, not for the result, so the result must be delivered by the time
  // Running is seen to be false.
  ASSERT_TRUE(PumpUntil([&] { return !Run.Running(); }));
  EXPECT_EQ(Delivered, std::vector<int>{2});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one busy cursor per run, all restored";
}

TEST(WorkerRun, DestroyedWhileRunningStopsAndWaitsForTheJob) {
  StoppableJob Job;
  int Delivered = 0;
  {
    // The inner block destroys the run at its closing brace, while Job and Delivered are still
    // there to be checked.
    TWorkerRun Run;
    Run.Start<int>(Job.Job(), [&](int) { ++Delivered; });
    ASSERT_TRUE(PumpUntil([&] { return Job.Started->load(); }));
  }
  EXPECT_TRUE(Job.SawStop->load()) << "the destructor returns only after the job has ended";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  PumpAWhile();
  EXPECT_EQ(Delivered, 0);
}

TEST(WorkerRun, AResultQueuedBeforeTheRunIsDestroyedNeverArrives) {
  int Delivered = 0;
  {
    TWorkerRun Run;
    std::atomic<bool> Returned = false;
    Run.Start<int>(
        [&](const TStopFlag&) {
          // The wait for this flag only sleeps and handles no messages, so the result can be
          // queued but not delivered before the run is destroyed.
          Returned = true;
          return 1;
        },
        [&](int) { ++Delivered; });
    while (!Returned) std::this_thread::sleep_for(1ms);
  }
  // Handles messages now, when a result left in the queue would raise the count.
  PumpAWhile();
  EXPECT_EQ(Delivered, 0);
}

}  // namespace
