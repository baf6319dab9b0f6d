// The proven best sequence: reads the question, runs the workers' search from the state after
// the prefix, and replays every answer with the play-all and the count before it is given.
#include "pelvane/solve/BestSequence.h"

#include <algorithm>
#include <unordered_set>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/solve/RestState.h"
#include "pelvane/solve/Workers.h"

using namespace SolveSearch;

namespace {

// The prefix as the engine reads it: its number of positions (36 at most) and their colours.
struct PrefixReading {
  int32_t Positions = 0;
  std::array<int32_t, CellCount> Colours{};
};

// Where the completion starts is where the engine's reading of the prefix followed by one
// letter differs from its reading followed by another: the engine's own rules decide what a
// position is (trimming, characters of several bytes, characters without a colour).
PrefixReading ReadPrefix(const std::string& Prefix) {
  PrefixReading Reading;
  const auto WithTail = [&](char Letter) {
    return SequenceColours(Trim(Prefix + std::string(CellCount, Letter)));
  };
  const std::array<int32_t, CellCount> A = WithTail(ColourLetters[0]);
  const std::array<int32_t, CellCount> B = WithTail(ColourLetters[1]);
  Reading.Positions = CellCount;
  for (int32_t I = 0; I < CellCount; ++I) {
    if (A[static_cast<size_t>(I)] != B[static_cast<size_t>(I)]) {
      Reading.Positions = I;
      break;
    }
  }
  Reading.Colours = A;
  for (int32_t I = Reading.Positions; I < CellCount; ++I)
    Reading.Colours[static_cast<size_t>(I)] = 0;
  return Reading;
}

// The letters the budget leaves after the prefix, into Left; false when the budget cannot be
// met with the prefix or does not fill the positions left.
bool LettersLeft(const SolveQuestion& Question, const PrefixReading& Prefix, LetterCounts& Left) {
  int32_t Sum = 0;
  for (size_t L = 0; L < Left.size(); ++L) {
    int32_t Count = Question.Letters[L];
    for (int32_t I = 0; I < Prefix.Positions; ++I) {
      if (Prefix.Colours[static_cast<size_t>(I)] == static_cast<int32_t>(L) + 1) --Count;
    }
    if (Count < 0 || Question.Letters[L] < 0) return false;
    Left[L] = static_cast<int8_t>(Count);
    Sum += Count;
  }
  return Sum == CellCount - Prefix.Positions;
}

// Plays Text into an empty board on Engine with the play-all and returns the engine's count.
int32_t Replay(EngineState& Engine, const std::string& Text) {
  StartEmptyPlay(Engine);
  PlaySequence(Engine, Text);
  return CountScore(Engine.BoardTable).Score;
}

SolveAnswer NoSequence() {
  SolveAnswer Answer;
  Answer.Outcome = SolveOutcome::NoSequence;
  return Answer;
}

// The most that a completion adds to Root's counting groups. Lowers the target from what the
// board still allows until some completion reaches it: every target above has then been
// refuted over every state that could still reach it. Under a budget, the best without it is
// where to start, and its search is what cuts.
int32_t BestGain(SharedSearch& S, const Node& Root, bool Budget) {
  int32_t Gain = Root.Bound;
  while (Gain > 0 && S.FirstReaching(Gain, false) < 0) --Gain;
  if (Budget) {
    while (Gain > 0 && S.FirstReaching(Gain, true) < 0) --Gain;
  }
  return Gain;
}

// What the walk found in one branch: its optimal sequences (when listed) and its distinct final
// boards, in the order met.
struct BranchFinds {
  std::vector<std::string> Sequences;
  std::vector<std::string> Boards;
  std::unordered_set<std::string> Seen;
  bool Replayed = true;
};

// More optimal sequences than this are counted but not walked one by one, so their final
// boards are not counted.
constexpr uint64_t WalkLimit = 2'000'000;

// Counts (and with ListAll lists) every optimal sequence and final board into Answer, each
// replayed. Returns whether everything listed replayed and the numbers agree.
bool CountOptimal(SharedSearch& S, int32_t Gain, const SolveQuestion& Question,
                  SolveAnswer& Answer) {
  Answer.OptimalSequences = S.CountReaching(Gain);
  if (Answer.OptimalSequences > WalkLimit) return true;
  // Each worker replays the sequences of its branches on an engine state of its own; the
  // branches are then joined in order, as one worker would have met them.
  std::vector<BranchFinds> Finds(S.BranchCount());
  S.EachReaching(Gain, [&](size_t I, const std::string& Letters) {
    BranchFinds& F = Finds[I];
    EngineState Engine;
    const std::string Text = Question.Prefix + Letters;
    if (Replay(Engine, Text) != Answer.BestScore) F.Replayed = false;
    const auto [Where, New] = F.Seen.insert(BoardRows(Engine.BoardTable));
    if (New) F.Boards.push_back(*Where);
    if (Question.ListAll) F.Sequences.push_back(Text);
  });
  bool Sound = true;
  std::unordered_set<std::string> Boards;
  for (BranchFinds& F : Finds) {
    Sound = Sound && F.Replayed;
    for (std::string& Board : F.Boards) {
      const auto [Where, New] = Boards.insert(std::move(Board));
      if (Question.ListAll && New) Answer.Boards.push_back(*Where);
    }
    for (std::string& Text : F.Sequences) Answer.Sequences.push_back(std::move(Text));
    F = {};
  }
  Answer.OptimalBoards = Boards.size();
  Answer.BoardsCounted = true;
  return Sound && Answer.Sequences.size() == (Question.ListAll ? Answer.OptimalSequences : 0);
}

// The search from Root, whose counting groups stand at the prefix's score, into Answer: the
// best score, the completion's letters (returned), and with All the counts. Sound is cleared
// when a premise of the proof failed; Cancelled set when Question's cancel stopped it.
std::string SearchFrom(const Node& Root, bool Budget, int32_t EmptyAtEnd,
                       const SolveQuestion& Question, SolveAnswer& Answer, bool& Sound,
                       bool& Cancelled) {
  SharedSearch S(Root, Budget, std::max<int32_t>(1, Question.Jobs), EmptyAtEnd, Question.Cancel);
  const int32_t Gain = BestGain(S, Root, Budget);
  Answer.BestScore = Root.Outlook.Counting + Gain;
  std::string Completion = S.Completion(Gain);
  if (Question.All && !S.Cancelled()) Sound = CountOptimal(S, Gain, Question, Answer) && Sound;
  Sound = Sound && S.Sound();
  Cancelled = S.Cancelled();
  Answer.StatesExamined = S.States();
  return Completion;
}

}  // namespace

SolveAnswer SolveBest(const SolveQuestion& Question) {
  const PrefixReading Prefix = ReadPrefix(Question.Prefix);
  LetterCounts Left{};
  if (Question.HasBudget && !LettersLeft(Question, Prefix, Left)) return NoSequence();
  const auto Colourless = static_cast<int32_t>(
      std::count(Prefix.Colours.begin(), Prefix.Colours.begin() + Prefix.Positions, NoColour));

  // The state after the prefix, played by the play-all itself on the solver's own state.
  EngineState Engine;
  SolveAnswer Answer;
  Answer.BestScore = Replay(Engine, Question.Prefix);
  RestState Start = TakeRestState(Engine);
  Start.SeqPos = Prefix.Positions + 1;

  const bool Budget = Question.HasBudget;
  Memory ProbeMemory(1);
  Search Probe(Colourless, ProbeMemory);
  const Node Root = Probe.MakeNode(Start, Left, Budget);
  std::string Completion;
  bool Sound = true;
  bool Cancelled = false;
  if (Start.SeqPos <= CellCount) {
    Completion = SearchFrom(Root, Budget, Colourless, Question, Answer, Sound, Cancelled);
  } else if (Question.All) {
    Answer.OptimalSequences = 1;
    Answer.OptimalBoards = 1;
    Answer.BoardsCounted = true;
    if (Question.ListAll) {
      Answer.Sequences = {Question.Prefix};
      Answer.Boards = {BoardRows(Engine.BoardTable)};
    }
  }
  Answer.Sequence = Question.Prefix + Completion;
  const bool Replayed = Replay(Engine, Answer.Sequence) == Answer.BestScore;
  Answer.Board = BoardRows(Engine.BoardTable);
  if (Cancelled) {
    Answer.Outcome = SolveOutcome::Cancelled;
  } else {
    Answer.Outcome =
        Sound && Probe.Sound() && Replayed ? SolveOutcome::ProvenOptimal : SolveOutcome::Unproven;
  }
  return Answer;
}

int32_t SequencePositions(const std::string& Text) {
  return ReadPrefix(Text).Positions;
}
