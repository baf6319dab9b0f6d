// The proven best sequence: the free optimum, the two letter budgets, every optimal sequence
// (on one worker and on two), and prefix queries, each with its proof. One line a case.
//   bench_solve            all cases
//   bench_solve all-jobs   every optimum of the free search and of both budgets, on one and
//                          two workers
//   bench_solve budgets    the fixed set of budgets alone, with their median, worst and peak
//                          memory
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/Timing.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/solve/BestSequence.h"

namespace {

constexpr uint32_t Seed = 20261216;

struct Timed {
  SolveAnswer Answer;
  double Seconds = 0;
  double CpuSeconds = 0;  // of the whole process, every thread: the work apart from waiting
};

// The best of Repeats runs: other work on the machine only ever adds time.
Timed Solve(const SolveQuestion& Question, int Repeats = 3) {
  Timed Best;
  Best.Seconds = 1e9;
  for (int I = 0; I < Repeats; ++I) {
    const double Start = MonotonicSeconds();
    const double CpuStart = ProcessCpuSeconds();
    SolveAnswer Answer = SolveBest(Question);
    const double Seconds = MonotonicSeconds() - Start;
    if (Seconds < Best.Seconds) {
      Best = {std::move(Answer), Seconds, ProcessCpuSeconds() - CpuStart};
    }
  }
  return Best;
}

const char* Verdict(const SolveAnswer& Answer) {
  return Answer.Outcome == SolveOutcome::ProvenOptimal ? "proven" : "NOT PROVEN";
}

void Line(const char* Case, const Timed& T, double GoalSeconds, const std::string& Note) {
  char Goal[48] = "";
  if (GoalSeconds > 0) {
    std::snprintf(Goal, sizeof Goal, "(goal < %.0f s)%s", GoalSeconds,
                  T.Seconds < GoalSeconds ? "" : "  MISSED");
  }
  std::printf("%-34s %9.1f ms %9.1f ms  %-22s %s %s\n", Case, T.Seconds * 1e3, T.CpuSeconds * 1e3,
              Goal, Verdict(T.Answer), Note.c_str());
}

std::string Summary(const SolveAnswer& A) {
  char Text[160];
  std::snprintf(Text, sizeof Text, "best %d, %s, %llu states", A.BestScore, A.Sequence.c_str(),
                static_cast<unsigned long long>(A.StatesExamined));
  return Text;
}

std::string Counts(const SolveAnswer& A) {
  char Text[160];
  std::snprintf(Text, sizeof Text, "best %d: %llu sequences, %llu boards, %llu states", A.BestScore,
                static_cast<unsigned long long>(A.OptimalSequences),
                static_cast<unsigned long long>(A.OptimalBoards),
                static_cast<unsigned long long>(A.StatesExamined));
  return Text;
}

SolveQuestion Budget(int32_t R, int32_t Y, int32_t G, int32_t B) {
  SolveQuestion Q;
  Q.HasBudget = true;
  Q.Letters = {R, Y, G, B};
  return Q;
}

SolveQuestion WithAll(SolveQuestion Q, int32_t Jobs) {
  Q.All = true;
  Q.Jobs = Jobs;
  return Q;
}

// The states examined show the work the workers do twice; the processor time, how much of the
// wall time they share.
void EnumerationOnJobs(const char* Name, const SolveQuestion& Question) {
  const Timed One = Solve(WithAll(Question, 1));
  const Timed Two = Solve(WithAll(Question, 2));
  char Case[64];
  std::snprintf(Case, sizeof Case, "%s --all, 1 job", Name);
  Line(Case, One, 10, Counts(One.Answer));
  std::snprintf(Case, sizeof Case, "%s --all, 2 jobs", Name);
  char Ratio[96];
  std::snprintf(Ratio, sizeof Ratio, "%.2f x of 1 job; %s", Two.Seconds / One.Seconds,
                Counts(Two.Answer).c_str());
  Line(Case, Two, 10, Ratio);
}

// Prefixes of every length, of generated letters and of the best sequence's own, and some
// with positions that play nothing; the slowest answer is the one that counts.
void PrefixQueries() {
  std::mt19937 Random(Seed);
  std::vector<std::string> Prefixes = {".", "..", "....", "R.R.R", "RRR..............", "  yy  bb"};
  const std::string Best = SolveBest({}).Sequence;
  for (size_t Length = 1; Length < 36; ++Length) {
    std::string Text;
    for (size_t I = 0; I < Length; ++I) Text += "RYGB"[Random() % 4];
    Prefixes.push_back(Text);
    Prefixes.push_back(Best.substr(0, Length));
  }
  Timed Slowest;
  std::string Which;
  double Total = 0;
  bool AllProven = true;
  for (const std::string& Prefix : Prefixes) {
    SolveQuestion Q;
    Q.Prefix = Prefix;
    const Timed T = Solve(Q, 1);
    Total += T.Seconds;
    AllProven = AllProven && T.Answer.Outcome == SolveOutcome::ProvenOptimal;
    if (T.Seconds > Slowest.Seconds) {
      Slowest = T;
      Which = Prefix;
    }
  }
  char Note[160];
  std::snprintf(Note, sizeof Note, "slowest of %zu (\"%s\", best %d); mean %.1f ms%s",
                Prefixes.size(), Which.c_str(), Slowest.Answer.BestScore,
                Total / static_cast<double>(Prefixes.size()) * 1e3,
                AllProven ? "" : "; SOME NOT PROVEN");
  Line("--prefix queries", Slowest, 1, Note);
}

// The process's peak resident memory so far, in MiB.
double PeakMiB() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

// Balanced, mildly and strongly unbalanced, and extreme budgets, each solved once and stopped
// after Limit seconds; the line of each, then the median and the worst.
void BudgetSet() {
  constexpr double Limit = 30;
  const std::vector<std::array<int32_t, 4>> Budgets = {
      {9, 9, 9, 9},    {10, 9, 8, 9},  {8, 10, 8, 10}, {12, 8, 8, 8},  {6, 10, 10, 10},
      {12, 12, 6, 6},  {18, 6, 6, 6},  {6, 6, 6, 18},  {6, 6, 18, 6},  {14, 14, 4, 4},
      {20, 8, 4, 4},   {3, 3, 15, 15}, {11, 4, 4, 17}, {17, 3, 11, 5}, {36, 0, 0, 0},
      {0, 12, 12, 12}, {0, 0, 18, 18}};
  std::vector<double> Seconds;
  std::string Worst;
  int32_t Proven = 0;
  for (const auto& Letters : Budgets) {
    SolveQuestion Question = Budget(Letters[0], Letters[1], Letters[2], Letters[3]);
    std::atomic<bool> Stop = false;
    Question.Stop = &Stop;
    std::atomic<bool> Done = false;
    std::thread Watch([&] {
      const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Limit);
      while (!Done && std::chrono::steady_clock::now() < End)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Stop = true;
    });
    const Timed T = Solve(Question, 1);
    Done = true;
    Watch.join();
    char Case[64];
    std::snprintf(Case, sizeof Case, "--letters %d,%d,%d,%d", Letters[0], Letters[1], Letters[2],
                  Letters[3]);
    char Note[200];
    std::snprintf(Note, sizeof Note, "best %d (bound %d), %llu states, peak %.0f MiB",
                  T.Answer.BestScore, T.Answer.UpperBound,
                  static_cast<unsigned long long>(T.Answer.StatesExamined), PeakMiB());
    Line(Case, T, 10, Note);
    Proven += T.Answer.Outcome == SolveOutcome::ProvenOptimal ? 1 : 0;
    if (Seconds.empty() || T.Seconds > *std::max_element(Seconds.begin(), Seconds.end())) {
      Worst = Case;
    }
    Seconds.push_back(T.Seconds);
  }
  std::vector<double> Sorted = Seconds;
  std::sort(Sorted.begin(), Sorted.end());
  std::printf("budgets: %d of %zu proven, median %.2f s, worst %.2f s (%s), peak %.0f MiB\n",
              Proven, Sorted.size(), Sorted[Sorted.size() / 2], Sorted.back(), Worst.c_str(),
              PeakMiB());
  std::printf("result pelvane.solve.budgets.count %zu\n", Sorted.size());
  std::printf("result pelvane.solve.budgets.proven %d\n", Proven);
  std::printf("result pelvane.solve.budgets.median %.6f\n", Median(Seconds));
  std::printf("result pelvane.solve.budgets.worst %.6f\n", Sorted.back());
  std::printf("result pelvane.solve.budgets.peak.mib %.1f\n", PeakMiB());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "all-jobs") == 0) {
    EnumerationOnJobs("free", {});
    EnumerationOnJobs("9,9,9,9", Budget(9, 9, 9, 9));
    EnumerationOnJobs("10,9,8,9", Budget(10, 9, 8, 9));
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "budgets") == 0) {
    BudgetSet();
    return 0;
  }
  std::printf("%-34s %12s %12s\n", "case", "time", "cpu time");
  const Timed Free = Solve({});
  Line("free optimum with proof", Free, 1, Summary(Free.Answer));
  const Timed Even = Solve(Budget(9, 9, 9, 9));
  Line("--letters 9,9,9,9", Even, 1, Summary(Even.Answer));
  const Timed Uneven = Solve(Budget(10, 9, 8, 9));
  Line("--letters 10,9,8,9", Uneven, 0, Summary(Uneven.Answer));
  PrefixQueries();
  BudgetSet();
  EnumerationOnJobs("free", {});
  EnumerationOnJobs("9,9,9,9", Budget(9, 9, 9, 9));
  EnumerationOnJobs("10,9,8,9", Budget(10, 9, 8, 9));
  return 0;
}
