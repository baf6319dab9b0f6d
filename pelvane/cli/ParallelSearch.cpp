// Runs on threads: each thread plays on an engine state of its own and nothing paints, so the
// threads share nothing but the run counter and the progress.
#include "pelvane/cli/ParallelSearch.h"

#include <algorithm>
#include <random>
#include <thread>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/SequenceSearch.h"
#include "pelvane/board/cells/BoardTable.h"

namespace {

// Best first; among equal scores, alphabetical, so that any set of candidates has one order.
bool Before(const ScoredSequence& A, const ScoredSequence& B) {
  return A.Score != B.Score ? A.Score > B.Score : A.Sequence < B.Sequence;
}

// The best distinct sequences offered so far, at most Keep of them, in the order above.
class BestSequences {
 public:
  explicit BestSequences(size_t Keep) : Keep(Keep) {}

  void Offer(int32_t Score, std::string_view Candidate) {
    // Most candidates fall short of the last kept one: decided on the score alone.
    if (Keep == 0 || (Kept.size() == Keep && Score < Kept.back().Score)) return;
    Offer(ScoredSequence{Score, UpperCase(Candidate)});
  }
  void Offer(ScoredSequence Entry) {
    if (Keep == 0 || (Kept.size() == Keep && !Before(Entry, Kept.back()))) return;
    const auto At = std::lower_bound(Kept.begin(), Kept.end(), Entry, Before);
    if (At != Kept.end() && *At == Entry) return;
    Kept.insert(At, std::move(Entry));
    if (Kept.size() > Keep) Kept.pop_back();
  }
  const std::vector<ScoredSequence>& Sequences() const { return Kept; }

 private:
  size_t Keep;
  std::vector<ScoredSequence> Kept;
};

// The generator of run Run: a mix of the seed and the run's number, both 64 bits.
std::mt19937 RunGenerator(uint64_t Seed, uint64_t Run) {
  std::seed_seq Seeds{static_cast<uint32_t>(Seed), static_cast<uint32_t>(Seed >> 32),
                      static_cast<uint32_t>(Run), static_cast<uint32_t>(Run >> 32)};
  return std::mt19937(Seeds);
}

void RaiseTo(std::atomic<int32_t>& Value, int32_t Score) {
  int32_t Seen = Value.load();
  while (Score > Seen && !Value.compare_exchange_weak(Seen, Score)) {
  }
}

// One run of the window's search, every candidate offered to Best; a new best score of the
// run is passed on to Progress at once.
void SearchRun(const SearchPlan& Plan, uint64_t Run, EngineState& Engine, BestSequences& Best,
               SearchProgress* Progress) {
  std::mt19937 Generator = RunGenerator(Plan.Seed, Run);
  const auto Draw = [&Generator](int32_t Range) {
    return std::uniform_int_distribution<int32_t>(0, Range - 1)(Generator);
  };
  std::string Sequence = Plan.Start;
  if (Run > 0) ShuffleSequence(Sequence, Draw);
  int32_t BestScore = 0;
  int32_t RunBest = 0;
  RunSequenceSearch(
      Sequence, BestScore, Engine.BoardTable, [] { return true; },
      [&](std::string_view Candidate) {
        PlaySequence(Engine, Candidate);
        const int32_t Score = CountScore(Engine.BoardTable).Score;
        Best.Offer(Score, Candidate);
        if (Score > RunBest) {
          RunBest = Score;
          if (Progress != nullptr) RaiseTo(Progress->BestScore, Score);
        }
        return Score;
      },
      Draw);
}

}  // namespace

std::vector<ScoredSequence> RunSearches(const SearchPlan& Plan, SearchProgress* Progress) {
  std::atomic<uint64_t> NextRun{0};
  const auto Jobs =
      static_cast<uint32_t>(std::clamp<uint64_t>(Plan.Runs, 1, std::max<uint32_t>(Plan.Jobs, 1)));
  std::vector<BestSequences> PerThread(Jobs, BestSequences(Plan.Keep));
  std::vector<std::thread> Threads;
  for (uint32_t Job = 0; Job < Jobs; ++Job) {
    Threads.emplace_back([&, Job] {
      EngineState Engine;
      for (uint64_t Run; (Run = NextRun++) < Plan.Runs;) {
        SearchRun(Plan, Run, Engine, PerThread[Job], Progress);
        if (Progress != nullptr) ++Progress->RunsDone;
      }
    });
  }
  for (std::thread& Thread : Threads) Thread.join();
  // The best of every thread's best: the same whichever thread ran which run.
  BestSequences All(Plan.Keep);
  for (const BestSequences& Kept : PerThread) {
    for (const ScoredSequence& Entry : Kept.Sequences()) All.Offer(Entry);
  }
  return All.Sequences();
}
