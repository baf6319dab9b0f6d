// The proven best sequence: reads the question, runs the workers' search from the state after
// the prefix, and replays every answer with the play-all and the count before it is given.
#include "pelvane/solve/BestSequence.h"

#include <algorithm>
#include <random>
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

bool Stopping(const SolveQuestion& Question) {
  return Question.Stop != nullptr && Question.Stop->load(std::memory_order_relaxed);
}

// The letters that the moves' own order leads to from N, the most promising move each time: a
// sequence had at once, the best so far until the search finds a better one.
std::string FirstGuess(WorkerSearch& S, Node N, bool Budget) {
  std::string Letters;
  std::array<Move, ColourCount> Options;
  while (N.State.SeqPos <= CellCount && S.Moves(N, Budget, Options) > 0) {
    Letters += ColourLetters[static_cast<size_t>(Options[0].Letter - 1)];
    N = Options[0].Next;
  }
  return Letters;
}

// A completion and the score of Prefix followed by it, as the engine plays and counts it.
struct ScoredCompletion {
  std::string Letters;
  int32_t Score = -1;
};

// Climbs from Letters, the completion of Prefix, to a completion that no exchange of two of its
// letters (nor, without a budget, any one letter changed) improves: a better first answer, so
// that the search has less to find and a target met by it needs no search at all.
// A completion that reaches Top (a score no completion beats) is not climbed from.
ScoredCompletion ClimbFrom(EngineState& Engine, const std::string& Prefix, std::string Letters,
                           bool Budget, int32_t Top) {
  ScoredCompletion Best{Letters, Replay(Engine, Prefix + Letters)};
  // Passes over every exchange; each pass that improves starts another, a few at most.
  for (int32_t Pass = 0; Pass < 8 && Best.Score < Top; ++Pass) {
    const int32_t Before = Best.Score;
    std::string Candidate = Best.Letters;
    const auto Try = [&] {
      const int32_t Score = Replay(Engine, Prefix + Candidate);
      if (Score > Best.Score) {
        Best = {Candidate, Score};
      } else {
        Candidate = Best.Letters;
      }
    };
    for (size_t I = 0; I < Candidate.size(); ++I) {
      for (size_t J = I + 1; J < Candidate.size(); ++J) {
        if (Candidate[I] == Candidate[J]) continue;
        std::swap(Candidate[I], Candidate[J]);
        Try();
      }
      if (Budget) continue;
      for (const char Letter : ColourLetters) {
        if (Candidate[I] == Letter) continue;
        Candidate[I] = Letter;
        Try();
      }
    }
    if (Best.Score == Before) break;
  }
  return Best;
}

// Under a budget a completion that meets the bound proves itself, and the search finds one far
// less readily than it refutes: from the climbed guess, a few letters exchanged at random (from
// a fixed seed, so the answer does not vary) and a climb again, for a fixed number of rounds or
// until the bound (Top, a score) is met. A round that ties the best moves on to it.
ScoredCompletion ShakeAndClimb(EngineState& Engine, const std::string& Prefix,
                               ScoredCompletion Best, int32_t Top, const SolveQuestion& Question) {
  constexpr int32_t Rounds = 150;
  constexpr uint32_t Seed = 20270101;
  std::mt19937 Random(Seed);
  ScoredCompletion Here = Best;
  const size_t Length = Best.Letters.size();
  for (int32_t Round = 0; Round < Rounds && Best.Score < Top && Length > 1; ++Round) {
    if (Stopping(Question)) break;
    std::string Shaken = Here.Letters;
    for (int32_t Swap = 0; Swap < 3; ++Swap)
      std::swap(Shaken[Random() % Length], Shaken[Random() % Length]);
    ScoredCompletion Next = ClimbFrom(Engine, Prefix, std::move(Shaken), true, Top);
    if (Next.Score >= Here.Score) Here = std::move(Next);
    if (Here.Score > Best.Score) Best = Here;
  }
  return Best;
}

SolveAnswer NoSequence() {
  SolveAnswer Answer;
  Answer.Outcome = SolveOutcome::NoSequence;
  return Answer;
}

// What the target loop knows of the best gain: some completion (Best) reaches Reached, none
// more than Top. Proven when the two meet.
struct GainRange {
  int32_t Reached = 0;
  int32_t Top = 0;
  ScoredCompletion Best;
};

// Narrows the range of the best gain over Root's counting groups until it is one number. A
// target at or below a gain reached is met, by the completion that reached it. Without a budget
// the target comes down from what the board still allows until a completion reaches it, since
// a free optimum usually meets that bound. Under a budget the free search first lowers the top
// as far as it refutes quickly (its own optimum), the budgeted search tries that top once, and
// then climbs from the best reached: each target one above it is either refuted, which proves
// the best, or met by a completion, whose own gain is the next best. A refutation near the
// optimum is the one search that every proof needs; the targets far above it, which a descent
// would refute one by one, are never tried.
// A stopped search refutes nothing, so the top then stays where it was. Each top is reported to
// Question's BoundSoFar, each best reached to BestSoFar.
GainRange BestGain(SharedSearch& S, EngineState& Engine, const Node& Root, int32_t RootPlacedBound,
                   bool Budget, const SolveQuestion& Question, ScoredCompletion Guess) {
  const int32_t Base = Root.Outlook.Counting;
  GainRange Range{Guess.Score - Base, Root.Bound, std::move(Guess)};
  const auto Report = [&] {
    if (Question.BoundSoFar != nullptr) Question.BoundSoFar->store(Base + Range.Top);
    if (Question.BestSoFar != nullptr) Question.BestSoFar->store(Base + Range.Reached);
  };
  // Whether some completion meets Gain; if so, the best is now the first such completion.
  const auto Meets = [&](int32_t Gain, bool InBudget) {
    Report();
    if (S.FirstReaching(Gain, InBudget) < 0) return false;
    if (!InBudget && Budget) return true;
    ScoredCompletion Found{S.Completion(Gain), 0};
    Found.Score = Replay(Engine, Question.Prefix + Found.Letters);
    // Only a stopped search finds no completion where the memory says there is one.
    if (Found.Letters.empty() || Found.Score - Base < Gain) return true;
    Range.Reached = Found.Score - Base;
    Range.Best = std::move(Found);
    return true;
  };
  while (Range.Top > Range.Reached && !Meets(Range.Top, false) && !Stopping(Question)) {
    --Range.Top;
  }
  if (Budget) Range.Top = std::min(Range.Top, RootPlacedBound);
  if (Budget && Range.Top > Range.Reached && !Stopping(Question)) {
    if (!Meets(Range.Top, true) && !Stopping(Question)) --Range.Top;
    while (Range.Top > Range.Reached && !Stopping(Question)) {
      if (!Meets(Range.Reached + 1, true) && !Stopping(Question)) Range.Top = Range.Reached;
    }
  }
  Report();
  return Range;
}

// A final board as two words, three bits a cell: far cheaper to hash and keep than its colour
// string, which is made only for the boards listed.
struct BoardCode {
  uint64_t Low = 0;
  uint64_t High = 0;
  bool operator==(const BoardCode&) const = default;
};

struct BoardCodeHash {
  size_t operator()(const BoardCode& B) const { return Mix(B.Low ^ Mix(B.High)); }
};

BoardCode CodeOf(const TriTable& Board) {
  BoardCode Code;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const uint64_t Colour = static_cast<uint64_t>(Board[Cell].colour);
    if (Cell <= 21) {
      Code.Low |= Colour << (3 * (Cell - 1));
    } else {
      Code.High |= Colour << (3 * (Cell - 22));
    }
  }
  return Code;
}

using BoardSet = std::unordered_set<BoardCode, BoardCodeHash>;

// What the walk found in one branch: its optimal sequences (when listed) and its distinct final
// boards, in the order met (with their colour strings, when listed).
struct BranchFinds {
  std::vector<std::string> Sequences;
  std::vector<BoardCode> Boards;
  std::vector<std::string> BoardTexts;
  BoardSet Seen;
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
    const BoardCode Code = CodeOf(Engine.BoardTable);
    if (F.Seen.insert(Code).second) {
      F.Boards.push_back(Code);
      if (Question.ListAll) F.BoardTexts.push_back(ColourString(Engine.BoardTable));
    }
    if (Question.ListAll) F.Sequences.push_back(Text);
  });
  bool Sound = true;
  BoardSet Boards;
  for (BranchFinds& F : Finds) {
    Sound = Sound && F.Replayed;
    for (size_t B = 0; B < F.Boards.size(); ++B) {
      if (Boards.insert(F.Boards[B]).second && Question.ListAll) {
        Answer.Boards.push_back(std::move(F.BoardTexts[B]));
      }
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
// when a premise of the proof failed. A search stopped early returns the best completion it had
// (Guess at least) and leaves the top it had not refuted in Answer's UpperBound.
std::string SearchFrom(const Node& Root, int32_t RootPlacedBound, bool Budget, int32_t EmptyAtEnd,
                       const SolveQuestion& Question, ScoredCompletion Guess, SolveAnswer& Answer,
                       bool& Sound) {
  SharedSearch S(Root, Budget, std::max<int32_t>(1, Question.Jobs), EmptyAtEnd, Question.Stop);
  EngineState Engine;
  GainRange Range = BestGain(S, Engine, Root, RootPlacedBound, Budget, Question, std::move(Guess));
  Answer.BestScore = Root.Outlook.Counting + Range.Reached;
  Answer.UpperBound = Root.Outlook.Counting + Range.Top;
  // A completion above the bound would mean the bound is wrong.
  if (Range.Reached > Range.Top) Sound = false;
  if (Question.All && !Stopping(Question)) {
    Sound = CountOptimal(S, Range.Reached, Question, Answer) && Sound;
  }
  Sound = Sound && S.Sound();
  Answer.StatesExamined = S.States();
  return Range.Best.Letters;
}

// The answer of a search stopped early: the best sequence had, replayed, stands for the best,
// under the bound the search had reached; what the counts had reached is not a count of anything.
SolveAnswer StoppedAnswer(EngineState& Engine, const std::string& Sequence, SolveAnswer Answer) {
  Answer.Outcome = SolveOutcome::Stopped;
  Answer.Sequence = Sequence;
  Answer.BestScore = Replay(Engine, Sequence);
  Answer.Board = ColourString(Engine.BoardTable);
  Answer.UpperBound = std::max(Answer.UpperBound, Answer.BestScore);
  Answer.OptimalSequences = Answer.OptimalBoards = 0;
  Answer.BoardsCounted = false;
  Answer.Sequences.clear();
  Answer.Boards.clear();
  return Answer;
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
  WorkerSearch Probe(Colourless, ProbeMemory);
  const Node Root = Probe.MakeNode(Start, Left, Budget);
  std::string Completion;
  bool Sound = true;
  if (Start.SeqPos <= CellCount) {
    // The moves' own order from the state and from its mirror image (whose letters, mirrored
    // back, are a completion of the same budget) lead to different first answers; the better
    // one climbed is the guess.
    const int32_t RootPlacedBound = Budget ? Probe.PlacedBound(Root) : Root.Bound;
    const int32_t Top = Root.Outlook.Counting + RootPlacedBound;
    ScoredCompletion Guess =
        ClimbFrom(Engine, Question.Prefix, FirstGuess(Probe, Root, Budget), Budget, Top);
    if (Guess.Score < Top) {
      const LetterCounts MirrorLeft = {Left[1], Left[0], Left[3], Left[2]};
      std::string Image =
          FirstGuess(Probe, Probe.MakeNode(Mirrored(Start), MirrorLeft, Budget), Budget);
      for (char& Letter : Image) {
        Letter = ColourLetters[static_cast<size_t>(MirrorColour(ColourOfLetter(Letter)) - 1)];
      }
      if (ScoredCompletion Other = ClimbFrom(Engine, Question.Prefix, Image, Budget, Top);
          Other.Score > Guess.Score) {
        Guess = std::move(Other);
      }
    }
    if (Budget) Guess = ShakeAndClimb(Engine, Question.Prefix, std::move(Guess), Top, Question);
    if (Question.BestSoFar != nullptr) Question.BestSoFar->store(Guess.Score);
    Completion = SearchFrom(Root, RootPlacedBound, Budget, Colourless, Question, std::move(Guess),
                            Answer, Sound);
  } else if (Question.All) {
    Answer.OptimalSequences = 1;
    Answer.OptimalBoards = 1;
    Answer.BoardsCounted = true;
    if (Question.ListAll) {
      Answer.Sequences = {Question.Prefix};
      Answer.Boards = {ColourString(Engine.BoardTable)};
    }
  }
  if (Stopping(Question)) {
    return StoppedAnswer(Engine, Question.Prefix + Completion, Answer);
  }
  Answer.Sequence = Question.Prefix + Completion;
  const bool Replayed = Replay(Engine, Answer.Sequence) == Answer.BestScore;
  Answer.Board = ColourString(Engine.BoardTable);
  Answer.Outcome =
      Sound && Probe.Sound() && Replayed ? SolveOutcome::ProvenOptimal : SolveOutcome::Unproven;
  if (Answer.Outcome == SolveOutcome::ProvenOptimal) Answer.UpperBound = Answer.BestScore;
  return Answer;
}

int32_t SequencePositions(const std::string& Text) {
  return ReadPrefix(Text).Positions;
}
