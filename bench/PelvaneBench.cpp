// The triangle window's measurements: the search's game logic alone (the floor), a whole
// search run as the program makes it and as the command line makes it (on one thread and on
// all), the play-all command, and a 1 MB sequence.
//   bench_pelvane startup   start-up to the first painted frame
//   bench_pelvane measure   the rest, one "result" line each
//   bench_pelvane floor | search   one case alone, for a profiler
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "bench/BenchSupport.h"
#include "classlib/rtl/SysUtils.h"
#include "pelvane/Unit1.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/SequenceSearch.h"
#include "pelvane/board/cells/Constants.h"
#include "pelvane/cli/ParallelSearch.h"

namespace {

constexpr uint32_t Seed = 20261215;

// The draws of every run: the same from the same start each time.
int32_t Draw(std::mt19937& Generator, int32_t Range) {
  return std::uniform_int_distribution<int32_t>(0, Range - 1)(Generator);
}

// The search's game logic alone: the same run as the window's, played and counted on an
// engine state of its own, with nothing painted.
double LogicRun() {
  std::mt19937 Generator(Seed);
  EngineState Engine;
  std::string Sequence(SearchStartSequence);
  int32_t Best = 0;
  const double Start = MonotonicSeconds();
  RunSequenceSearch(
      Sequence, Best, Engine.BoardTable, [] { return true; },
      [&Engine](std::string_view Candidate) {
        PlaySequence(Engine, Candidate);
        return CountScore(Engine.BoardTable).Score;
      },
      [&Generator](int32_t Range) { return Draw(Generator, Range); });
  return MonotonicSeconds() - Start;
}

// One search run of the window from the same start, with the same draws, each time.
double SearchRun() {
  std::mt19937 Generator(Seed);
  const std::function<int32_t(int32_t)> WindowsDraws =
      std::exchange(Form1->Random, [&](int32_t Range) { return Draw(Generator, Range); });
  Form1->SearchSeq = std::string(SearchStartSequence);
  const double Start = MonotonicSeconds();
  Form1->Button4Click(Form1);
  Form1->Image1->Refresh();
  const double Seconds = MonotonicSeconds() - Start;
  Form1->Random = WindowsDraws;
  return Seconds;
}

// Runs runs of the command-line search on Jobs threads, from the same seed each time.
double HeadlessSearch(uint64_t Runs, uint32_t Jobs) {
  const double Start = MonotonicSeconds();
  RunSearches({Runs, Jobs, Seed, std::string(SearchStartSequence), 10});
  return MonotonicSeconds() - Start;
}

// The floor and the real runs taken turn about, the best of each: other work on the machine
// then slows all alike instead of skewing their ratios.
void CompareSearchRuns() {
  double Floor = 1e9;
  double Run = 1e9;
  double Headless = 1e9;
  for (int Round = 0; Round < 5; ++Round) {
    Floor = std::min(Floor, LogicRun());
    Run = std::min(Run, SearchRun());
    Headless = std::min(Headless, HeadlessSearch(1, 1));
  }
  Report("pelvane.search.floor", Floor);
  Report("pelvane.search.run", Run);
  Report("pelvane.search.headless", Headless);
  // Two runs for each processor, on one thread and on one thread per processor.
  const uint32_t Cores = std::max(1u, std::thread::hardware_concurrency());
  double OneJob = 1e9;
  double AllJobs = 1e9;
  for (int Round = 0; Round < 3; ++Round) {
    OneJob = std::min(OneJob, HeadlessSearch(2 * Cores, 1));
    AllJobs = std::min(AllJobs, HeadlessSearch(2 * Cores, Cores));
  }
  Report("pelvane.search.jobs.1", OneJob);
  Report("pelvane.search.jobs.all", AllJobs);
}

void Measure() {
  OpenForMeasuring(Form1);

  CompareSearchRuns();

  auto Clear = [] {
    Form1->Button3->Click();
    Form1->Image1->Refresh();
  };
  auto PlayAll = [] {
    Form1->Button1->Click();
    Form1->Image1->Refresh();
  };
  auto Step = [] {
    Form1->Button2->Click();
    Form1->Image1->Refresh();
  };
  Report("pelvane.playall.click", MedianSeconds(51, PlayAll, Clear));
  Report("pelvane.step.click", MedianSeconds(51, Step, Clear));

  std::string Long;
  while (Long.size() < 1'000'000) Long += StartSequence;
  Form1->Edit1->SetText(Long);
  Report("pelvane.playall.click.1mb", MedianSeconds(11, PlayAll, Clear));
  Report("pelvane.step.click.1mb", MedianSeconds(11, Step, Clear));
  Report("pelvane.sequence.edit.1mb",
         MedianSeconds(
             5, [&] { Form1->Edit1->SetText(Long + "r"); }, [&] { Form1->Edit1->SetText(Long); }));
  Application->Finalize();
}

}  // namespace

int main(int argc, char** argv) {
  UseOffscreenPlatform();
  Application->Initialize();
  if (argc > 1 && std::strcmp(argv[1], "startup") == 0) {
    RunStartUp(Form1);
    return 0;
  }
  if (argc > 1 && (std::strcmp(argv[1], "floor") == 0 || std::strcmp(argv[1], "search") == 0)) {
    OpenForMeasuring(Form1);
    const bool Floor = std::strcmp(argv[1], "floor") == 0;
    Report(argv[1], Floor ? LogicRun() : SearchRun());
    Application->Finalize();
    return 0;
  }
  Measure();
  return 0;
}
