// The rules of the sequence search: every exchange of two letters played into an empty board
// and counted, the rule that keeps a candidate, and the shuffle at the end of a run. The
// window's search and the command-line search both follow them; they differ only in where
// their draws come from and in what happens at the start of each pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "pelvane/board/cells/BoardTable.h"

inline constexpr int32_t SearchPasses = 100;
// A candidate that only equals the best is taken when a draw from 0 .. SidewaysDrawRange - 1
// exceeds SidewaysDrawAbove: 44 chances in 100.
inline constexpr int32_t SidewaysDrawRange = 100;
inline constexpr int32_t SidewaysDrawAbove = 55;

// Sets the colour of every cell of Board to 0 and leaves the rest.
void ClearColours(TriTable& Board);

// Rearranges the letters of Text into a random order: one letter at a time is drawn from those
// left, with Draw(n) giving a uniform integer 0 <= r < n.
template <class DrawFunction>
void ShuffleSequence(std::string& Text, DrawFunction&& Draw) {
  std::string Remaining = std::move(Text);
  Text.clear();
  const auto Count = static_cast<int32_t>(Remaining.size());
  for (int32_t N = 1; N <= Count; ++N) {
    const auto Drawn = static_cast<size_t>(Draw(Count + 1 - N));
    Text += Remaining[Drawn];
    Remaining.erase(Drawn, 1);
  }
}

// One search run from Seq, whose best count so far is Best, playing on Board. Each of the
// SearchPasses passes first calls StartPass(), which may end the run there and then by
// returning false (nothing else is done); it then tries the exchange of every two positions
// i < j in order, on a copy of Seq: Board's colours are cleared and Score(Candidate) plays and
// counts it. A candidate that beats Best becomes Seq and its score Best; one that equals Best
// (after that) becomes Seq when a draw exceeds SidewaysDrawAbove. After the last pass Seq is
// shuffled, the colours are cleared and Best is 0 again. Returns whether the run went to its
// end.
template <class StartPassFunction, class ScoreFunction, class DrawFunction>
bool RunSequenceSearch(std::string& Seq, int32_t& Best, TriTable& Board,
                       StartPassFunction&& StartPass, ScoreFunction&& Score, DrawFunction&& Draw) {
  std::string Candidate;  // one buffer for all 63,000 candidates
  for (int32_t Pass = 1; Pass <= SearchPasses; ++Pass) {
    if (!StartPass()) return false;
    for (size_t I = 0; I + 1 < Seq.size(); ++I) {
      for (size_t J = I + 1; J < Seq.size(); ++J) {
        Candidate = Seq;
        std::swap(Candidate[I], Candidate[J]);
        ClearColours(Board);
        const int32_t CandidateScore = Score(std::string_view(Candidate));
        if (CandidateScore > Best) {
          Best = CandidateScore;
          Seq = Candidate;
        }
        if (CandidateScore == Best && Draw(SidewaysDrawRange) > SidewaysDrawAbove) Seq = Candidate;
      }
    }
  }
  ShuffleSequence(Seq, Draw);
  ClearColours(Board);
  Best = 0;
  return true;
}
