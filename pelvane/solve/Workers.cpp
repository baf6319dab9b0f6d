// Sharing one search among workers: the branches, and the questions asked over all of them.
#include "pelvane/solve/Workers.h"

namespace SolveSearch {

std::vector<Branch> Branches(WorkerSearch& S, const Node& Root, bool Budget, int32_t Jobs) {
  std::vector<Branch> Level = {{Root, 0, ""}};
  const size_t Wanted = Jobs > 1 ? 32 * static_cast<size_t>(Jobs) : 1;
  // The last two letters stay with the workers, so a branch always has letters to play.
  while (Level.size() < Wanted && Level.front().Start.State.SeqPos + 2 <= CellCount) {
    std::vector<Branch> Next;
    for (const Branch& B : Level) {
      std::array<Move, ColourCount> Options;
      const int32_t Count = S.Moves(B.Start, Budget, Options);
      for (int32_t I = 0; I < Count; ++I) {
        const Move& M = Options[static_cast<size_t>(I)];
        Next.push_back({M.Next, B.Gain + M.Gain,
                        B.Letters + ColourLetters[static_cast<size_t>(M.Letter - 1)]});
      }
    }
    // A cancelled search makes no moves: what is left is the level reached.
    if (Next.empty()) break;
    Level = std::move(Next);
  }
  return Level;
}

SharedSearch::SharedSearch(const Node& Root, bool Budget, int32_t Jobs, int32_t EmptyAtEnd,
                           const std::atomic<bool>* Cancel)
    : Budget_(Budget), Jobs_(Jobs), Memory_(Jobs) {
  for (int32_t W = 0; W < Jobs; ++W)
    Searches_.push_back(std::make_unique<WorkerSearch>(EmptyAtEnd, Memory_, Cancel));
  Branches_ = Branches(*Searches_.front(), Root, Budget, Jobs);
}

int32_t SharedSearch::FirstReaching(int32_t Need, bool Budget) {
  std::atomic<int32_t> First = static_cast<int32_t>(Branches_.size());
  EachBranch([&](WorkerSearch& S, size_t I) {
    // Branches are taken in order, so every one before the first found has been taken.
    if (static_cast<int32_t>(I) > First.load()) return false;
    const Branch& B = Branches_[I];
    if (S.Reaches(B.Start, Need - B.Gain, Budget)) {
      int32_t Seen = First.load();
      while (static_cast<int32_t>(I) < Seen &&
             !First.compare_exchange_weak(Seen, static_cast<int32_t>(I))) {
      }
    }
    return true;
  });
  return First.load() < static_cast<int32_t>(Branches_.size()) ? First.load() : -1;
}

std::string SharedSearch::Completion(int32_t Need) {
  const int32_t Index = FirstReaching(Need, Budget_);
  if (Index < 0) return "";  // only a cancelled search finds nothing
  const Branch& B = Branches_[static_cast<size_t>(Index)];
  WorkerSearch& S = *Searches_.front();
  std::string Letters = B.Letters;
  Node N = B.Start;
  Need -= B.Gain;
  while (N.State.SeqPos <= CellCount) {
    std::array<Move, ColourCount> Options;
    const int32_t Count = S.Moves(N, Budget_, Options);
    int32_t I = 0;
    for (; I < Count; ++I) {
      const Move& M = Options[static_cast<size_t>(I)];
      if (M.Last ? M.Gain >= Need : S.Reaches(M.Next, Need - M.Gain, Budget_)) {
        Letters += ColourLetters[static_cast<size_t>(M.Letter - 1)];
        Need -= M.Gain;
        N = M.Next;
        break;
      }
    }
    if (I == Count) return "";  // stopped on the way
  }
  return Letters;
}

uint64_t SharedSearch::CountReaching(int32_t Need) {
  std::vector<uint64_t> Counts(Branches_.size(), 0);
  EachBranch([&](WorkerSearch& S, size_t I) {
    const Branch& B = Branches_[I];
    Counts[I] = S.CountReaching(B.Start, Need - B.Gain, Budget_);
    return true;
  });
  uint64_t Total = 0;
  for (const uint64_t C : Counts) Total = SaturatingAdd(Total, C);
  return Total;
}

bool SharedSearch::Sound() const {
  return std::all_of(Searches_.begin(), Searches_.end(), [](const auto& S) { return S->Sound(); });
}

bool SharedSearch::Cancelled() const {
  return std::any_of(Searches_.begin(), Searches_.end(),
                     [](const auto& S) { return S->Cancelled(); });
}

uint64_t SharedSearch::States() const {
  uint64_t Total = 0;
  for (const auto& S : Searches_) Total += S->States();
  return Total;
}

}  // namespace SolveSearch
