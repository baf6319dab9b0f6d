// The workers of one solver search: the search's first letters cut into branches, shared out
// among threads, each thread with a WorkerSearch (and so an engine state) of its own and the one
// memory of all of them.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pelvane/solve/WorkerSearch.h"

namespace SolveSearch {

// A part of the search for one worker: the state after a fixed run of letters from the start
// of the search, with what that run added to the counting groups.
struct Branch {
  Node Start;
  int32_t Gain = 0;
  std::string Letters;
};

// The states a few letters on from Root, in the order in which the search itself would meet
// them, enough of them to share among Jobs workers. One worker takes Root itself.
std::vector<Branch> Branches(WorkerSearch& S, const Node& Root, bool Budget, int32_t Jobs);

// Runs Work(w) for w = 0 to Jobs - 1, each on a thread of its own; worker 0 is the calling
// thread. Whatever a worker plays on it brings itself (its own WorkerSearch).
template <class WorkFunction>
void RunWorkers(int32_t Jobs, WorkFunction&& Work) {
  std::vector<std::thread> Threads;
  for (int32_t W = 1; W < Jobs; ++W) Threads.emplace_back([&, W] { Work(W); });
  Work(0);
  for (std::thread& T : Threads) T.join();
}

// The workers' searches over the branches, with one memory. A worker takes the next branch
// not yet taken, in the search's order, whenever it finishes one: the shares even themselves
// out however unequal the branches are.
class SharedSearch {
 public:
  SharedSearch(const Node& Root, bool Budget, int32_t Jobs, int32_t EmptyAtEnd,
               const std::atomic<bool>* Cancel = nullptr);

  // The first branch (in the search's own order) with a completion that adds at least Need
  // to the counting groups of the start, or -1.
  int32_t FirstReaching(int32_t Need, bool Budget);
  // The letters of the first completion that adds at least Need, found in the shared memory.
  std::string Completion(int32_t Need);
  // How many completions add at least Need. Each branch is counted once, by one worker.
  uint64_t CountReaching(int32_t Need);

  size_t BranchCount() const { return Branches_.size(); }

  // Calls Visit(I, letters) on the workers for every completion that adds at least Need, I
  // being its branch: the completions of one branch on one worker, in the search's order.
  template <class Visitor>
  void EachReaching(int32_t Need, Visitor&& Visit) {
    EachBranch([&](WorkerSearch& S, size_t I) {
      const Branch& B = Branches_[I];
      std::string Letters = B.Letters;
      const auto VisitInBranch = [&](const std::string& Text) { Visit(I, Text); };
      Walk(S, B.Start, Need - B.Gain, Letters, VisitInBranch);
      return true;
    });
  }

  bool Sound() const;
  bool Cancelled() const;
  uint64_t States() const;

 private:
  // Runs Work(search, I) for the branches in order, each on the first worker free, until Work
  // returns false.
  template <class WorkFunction>
  void EachBranch(WorkFunction&& Work) {
    std::atomic<size_t> Next = 0;
    RunWorkers(Jobs_, [&](int32_t W) {
      WorkerSearch& S = *Searches_[static_cast<size_t>(W)];
      for (size_t I = Next++; I < Branches_.size(); I = Next++) {
        if (!Work(S, I)) break;
      }
    });
  }

  template <class Visitor>
  void Walk(WorkerSearch& S, const Node& N, int32_t Need, std::string& Letters, Visitor& Visit) {
    if (S.CountReaching(N, Need, Budget_) == 0) return;
    std::array<Move, ColourCount> Options;
    const int32_t Count = S.Moves(N, Budget_, Options);
    for (int32_t I = 0; I < Count; ++I) {
      const Move& M = Options[static_cast<size_t>(I)];
      Letters += ColourLetters[static_cast<size_t>(M.Letter - 1)];
      if (M.Last) {
        if (M.Gain >= Need) Visit(Letters);
      } else {
        Walk(S, M.Next, Need - M.Gain, Letters, Visit);
      }
      Letters.pop_back();
    }
  }

  bool Budget_;
  int32_t Jobs_;
  Memory Memory_;
  std::vector<std::unique_ptr<WorkerSearch>> Searches_;
  std::vector<Branch> Branches_;
};

}  // namespace SolveSearch
