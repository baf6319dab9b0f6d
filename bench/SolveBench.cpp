// The proven best sequence: the free optimum, the two letter budgets, every optimal sequence
// (on one worker and on two), and prefix queries, each with its proof. One line a case.
//   bench_solve            all cases
//   bench_solve all-jobs   every optimum of the free search and of both budgets, on one and
//                          two workers
//   bench_solve budgets    the fixed set of budgets alone, with their median, worst and peak
//                          memory, for the best score and for every optimal sequence (--all),
//                          one job each, timed by processor time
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

// Boards are counted only up to a number of sequences (the solver plays each one); past it
// the line says so rather than print a count of none.
std::string Counts(const SolveAnswer& A) {
  char Boards[48] = "boards not counted";
  if (A.BoardsCounted) {
    std::snprintf(Boards, sizeof Boards, "%llu boards",
                  static_cast<unsigned long long>(A.OptimalBoards));
  }
  char Text[200];
  std::snprintf(Text, sizeof Text, "best %d: %llu sequences, %s, %llu states", A.BestScore,
                static_cast<unsigned long long>(A.OptimalSequences), Boards,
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

// Solves Question once on one job, stopped after Limit seconds of wall time, or with
// CpuLimit of processor time (the process's: the one job's) or ten times that of wall time.
Timed SolveWithin(SolveQuestion Question, double Limit, bool CpuLimit = false) {
  std::atomic<bool> Stop = false;
  Question.Stop = &Stop;
  std::atomic<bool> Done = false;
  const double CpuStart = ProcessCpuSeconds();
  std::thread Watch([&] {
    const double Wall = CpuLimit ? 10 * Limit : Limit;
    const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Wall);
    while (!Done && std::chrono::steady_clock::now() < End &&
           (!CpuLimit || ProcessCpuSeconds() - CpuStart < Limit))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Stop = true;
  });
  const Timed T = Solve(Question, 1);
  Done = true;
  Watch.join();
  return T;
}

// The median, the worst and which budget it was, of one measure over the set.
struct SetFigures {
  std::vector<double> Seconds;
  std::array<int32_t, 4> Worst{};
  int32_t Proven = 0;

  void Add(const std::array<int32_t, 4>& Letters, double Value, bool IsProven) {
    if (Seconds.empty() || Value > *std::max_element(Seconds.begin(), Seconds.end()))
      Worst = Letters;
    Seconds.push_back(Value);
    Proven += IsProven ? 1 : 0;
  }
  double WorstSeconds() const { return *std::max_element(Seconds.begin(), Seconds.end()); }
  std::string WorstName() const {
    char Text[48];
    std::snprintf(Text, sizeof Text, "%d,%d,%d,%d", Worst[0], Worst[1], Worst[2], Worst[3]);
    return Text;
  }
  void PrintResults(const char* Key) const {
    std::printf("result %s.count %zu\n", Key, Seconds.size());
    std::printf("result %s.proven %d\n", Key, Proven);
    std::printf("result %s.median %.6f\n", Key, Median(Seconds));
    std::printf("result %s.worst %.6f\n", Key, WorstSeconds());
    for (size_t L = 0; L < Worst.size(); ++L)
      std::printf("result %s.worst.letter%zu %d\n", Key, L + 1, Worst[L]);
  }
};

// A line whose goal is met by the processor time (the one job's), which waiting on a busy
// machine does not swell as it does the wall time.
void CpuLine(const char* Case, const Timed& T, double GoalSeconds, const std::string& Note) {
  char Goal[48];
  std::snprintf(Goal, sizeof Goal, "cpu (goal < %.0f s)%s", GoalSeconds,
                T.CpuSeconds < GoalSeconds ? "" : "  MISSED");
  std::printf("%-34s %9.1f ms %9.1f ms  %-22s %s %s\n", Case, T.Seconds * 1e3, T.CpuSeconds * 1e3,
              Goal, Verdict(T.Answer), Note.c_str());
}

// Balanced, mildly and strongly unbalanced, and extreme budgets (with the slowest counts found
// over every budget, by how few pieces the scarcest colour has), each solved once on one job: the
// best score alone, then every optimal sequence counted (--all), each stopped after Limit seconds
// of processor time and measured by it; the line of each, then the median and the worst.
void BudgetSet() {
  constexpr double Limit = 30;
  const std::vector<std::array<int32_t, 4>> Budgets = {
      {9, 9, 9, 9},    {10, 9, 8, 9},  {8, 10, 8, 10}, {12, 8, 8, 8},  {6, 10, 10, 10},
      {12, 12, 6, 6},  {18, 6, 6, 6},  {6, 6, 6, 18},  {6, 6, 18, 6},  {14, 14, 4, 4},
      {20, 8, 4, 4},   {3, 3, 15, 15}, {11, 4, 4, 17}, {17, 3, 11, 5}, {36, 0, 0, 0},
      {0, 12, 12, 12}, {0, 0, 18, 18}, {5, 4, 12, 15}, {3, 16, 5, 12}, {3, 13, 5, 15},
      {1, 9, 9, 17},   {3, 5, 14, 14}, {2, 13, 11, 10}};
  SetFigures Best;
  SetFigures All;
  for (const auto& Letters : Budgets) {
    const SolveQuestion Question = Budget(Letters[0], Letters[1], Letters[2], Letters[3]);
    const Timed T = SolveWithin(Question, Limit, true);
    char Case[64];
    std::snprintf(Case, sizeof Case, "--letters %d,%d,%d,%d", Letters[0], Letters[1], Letters[2],
                  Letters[3]);
    char Note[200];
    std::snprintf(Note, sizeof Note, "best %d (bound %d), %llu states, peak %.0f MiB",
                  T.Answer.BestScore, T.Answer.UpperBound,
                  static_cast<unsigned long long>(T.Answer.StatesExamined), PeakMiB());
    CpuLine(Case, T, 10, Note);
    Best.Add(Letters, T.CpuSeconds, T.Answer.Outcome == SolveOutcome::ProvenOptimal);
  }
  // The memory of the best scores alone, before the counts (which keep far more) raise it.
  const double ProofPeak = PeakMiB();
  for (const auto& Letters : Budgets) {
    const Timed T = SolveWithin(WithAll(Budget(Letters[0], Letters[1], Letters[2], Letters[3]), 1),
                                Limit, true);
    char Case[64];
    std::snprintf(Case, sizeof Case, "--letters %d,%d,%d,%d --all", Letters[0], Letters[1],
                  Letters[2], Letters[3]);
    CpuLine(Case, T, 30, Counts(T.Answer));
    All.Add(Letters, T.CpuSeconds, T.Answer.Outcome == SolveOutcome::ProvenOptimal);
  }
  std::printf("budgets: %d of %zu proven, median %.2f s, worst %.2f s cpu (%s), peak %.0f MiB\n",
              Best.Proven, Best.Seconds.size(), Median(Best.Seconds), Best.WorstSeconds(),
              Best.WorstName().c_str(), ProofPeak);
  std::printf(
      "budgets --all: %d of %zu counted, median %.2f s, worst %.2f s cpu (%s), peak %.0f MiB\n",
      All.Proven, All.Seconds.size(), Median(All.Seconds), All.WorstSeconds(),
      All.WorstName().c_str(), PeakMiB());
  Best.PrintResults("pelvane.solve.budgets");
  All.PrintResults("pelvane.solve.budgets.all");
  std::printf("result pelvane.solve.budgets.peak.mib %.1f\n", ProofPeak);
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
