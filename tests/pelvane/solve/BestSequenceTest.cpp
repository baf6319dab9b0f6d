// The proven best sequence against brute force on the completions of long prefixes, and every
// answer replayed through the engine: scores, budgets, prefixes, counts across runs and jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/board/cells/Constants.h"
#include "pelvane/solve/BestSequence.h"
#include "tests/pelvane/testkit/BoardText.h"

namespace {

class BestSequenceTest : public testing::Test {};

std::string WithoutSlashes(std::string Rows) {
  std::erase(Rows, '/');
  return Rows;
}

std::array<int32_t, 4> LetterCountsOf(const std::string& Text) {
  std::array<int32_t, 4> Counts{};
  for (const char Ch : Text) {
    const int32_t Colour = ColourOfLetter(Ch);
    if (Colour > 0) ++Counts[static_cast<size_t>(Colour - 1)];
  }
  return Counts;
}

// The best of a set of sequences, with the number of them and of distinct final boards that
// reach it, played one by one.
struct BruteForce {
  int32_t Best = -1;
  uint64_t Sequences = 0;
  size_t Boards = 0;
  std::set<std::string> BoardLetters;  // each board's letters, cell by cell
};

class BruteForceTally {
 public:
  void Play(const std::string& Text) {
    const PlayedBoard P = PlayFromEmpty(Text);
    if (P.Score > Best_) {
      Best_ = P.Score;
      Sequences_ = 0;
      Boards_.clear();
    }
    if (P.Score == Best_) {
      ++Sequences_;
      Boards_.insert(P.Letters());
    }
  }
  BruteForce Result() const { return {Best_, Sequences_, Boards_.size(), Boards_}; }

 private:
  int32_t Best_ = -1;
  uint64_t Sequences_ = 0;
  std::set<std::string> Boards_;
};

// Every completion of Prefix by Open letters (within Budget when given).
BruteForce Exhaust(const std::string& Prefix, int32_t Open, const std::array<int32_t, 4>* Budget) {
  BruteForceTally Tally;
  uint64_t Total = 1;
  for (int32_t I = 0; I < Open; ++I) Total *= 4;
  for (uint64_t Code = 0; Code < Total; ++Code) {
    std::string Text = Prefix;
    for (int32_t I = 0; I < Open; ++I) Text += ColourLetters[(Code >> (2 * I)) & 3];
    if (Budget != nullptr && LetterCountsOf(Text) != *Budget) continue;
    Tally.Play(Text);
  }
  return Tally.Result();
}

// Checks an answer that claims a proof: its sequence, and every listed one, replays to the
// claimed score; the counts match the lists.
void ExpectReplays(const SolveAnswer& Answer, const std::string& Prefix) {
  ASSERT_EQ(Answer.Outcome, SolveOutcome::ProvenOptimal) << Prefix;
  EXPECT_TRUE(Answer.Sequence.starts_with(Prefix)) << Answer.Sequence;
  const PlayedBoard P = PlayFromEmpty(Answer.Sequence);
  EXPECT_EQ(P.Score, Answer.BestScore) << Answer.Sequence;
  EXPECT_EQ(P.Letters(), WithoutSlashes(Answer.Board));
  for (const std::string& Text : Answer.Sequences) {
    ASSERT_TRUE(Text.starts_with(Prefix)) << Text;
    ASSERT_EQ(PlayFromEmpty(Text).Score, Answer.BestScore) << Text;
  }
}

// Solves the completions of Prefix by Open letters with every optimum listed and expects the
// brute force's best, counts and list.
SolveAnswer ExpectBruteForceAnswer(const std::string& Prefix, int32_t Open,
                                   const std::array<int32_t, 4>* Budget) {
  const BruteForce Expected = Exhaust(Prefix, Open, Budget);
  SolveQuestion Question;
  Question.Prefix = Prefix;
  Question.HasBudget = Budget != nullptr;
  if (Budget != nullptr) Question.Letters = *Budget;
  Question.All = true;
  Question.ListAll = true;
  const SolveAnswer Answer = SolveBest(Question);
  ExpectReplays(Answer, Prefix);
  EXPECT_EQ(Answer.Sequence.size(), Prefix.size() + static_cast<size_t>(Open)) << Prefix;
  EXPECT_EQ(Answer.BestScore, Expected.Best) << Prefix;
  EXPECT_EQ(Answer.OptimalSequences, Expected.Sequences) << Prefix;
  EXPECT_EQ(Answer.OptimalBoards, Expected.Boards) << Prefix;
  EXPECT_EQ(Answer.Sequences.size(), Expected.Sequences) << Prefix;
  std::set<std::string> Listed;
  for (const std::string& Board : Answer.Boards) Listed.insert(WithoutSlashes(Board));
  EXPECT_EQ(Listed, Expected.BoardLetters) << Prefix;
  return Answer;
}

TEST_F(BestSequenceTest, FreeOptimumCountsEveryCellThatCanCount) {
  const SolveAnswer Answer = SolveBest({});
  ExpectReplays(Answer, "");
  // Only the 15 down cells and the 6 inner up cells have three neighbours.
  EXPECT_EQ(Answer.BestScore, 21);
  EXPECT_EQ(Answer.Sequence.size(), 36u);
}

TEST_F(BestSequenceTest, AgreesWithBruteForceOnTheLastLetters) {
  std::mt19937 Random(20261216);
  for (int32_t Case = 0; Case < 8; ++Case) {
    std::string Sequence;
    for (int32_t I = 0; I < CellCount; ++I) Sequence += ColourLetters[Random() % 4];
    const int32_t Open = 4 + Case % 3;
    const std::string Prefix = Sequence.substr(0, static_cast<size_t>(CellCount - Open));
    ExpectBruteForceAnswer(Prefix, Open, nullptr);
  }
}

// The best sequences' own beginnings leave many completions at the top score, and a prefix
// typed with blanks, lower case and other characters is read as the engine reads it.
TEST_F(BestSequenceTest, AgreesWithBruteForceOnTypedPrefixes) {
  const std::string Best = SolveBest({}).Sequence;
  const std::vector<std::string> Prefixes = {
      Best.substr(0, 30), "  " + Best.substr(0, 20) + " x" + Best.substr(22, 8),
      "r.g" + Best.substr(3, 27),
      Best.substr(0, 29) + "\xC3\xA9",  // a two-byte character is one position
  };
  for (const std::string& Prefix : Prefixes) {
    ExpectBruteForceAnswer(Prefix, 6, nullptr);
  }
}

// Balanced, mildly and strongly unbalanced and extreme budgets (among them the two whose counts
// take longest), each with a beginning of 29 of its own letters in a shuffled order, so that
// seven stay open.
TEST_F(BestSequenceTest, AgreesWithBruteForceUnderABudget) {
  std::mt19937 Random(20261216);
  for (const std::array<int32_t, 4> Budget : {std::array<int32_t, 4>{9, 9, 9, 9},
                                              {10, 9, 8, 9},
                                              {12, 8, 8, 8},
                                              {18, 6, 6, 6},
                                              {6, 6, 6, 18},
                                              {14, 14, 4, 4},
                                              {6, 10, 10, 10},
                                              {3, 13, 5, 15},
                                              {14, 14, 3, 5},
                                              {36, 0, 0, 0},
                                              {0, 12, 12, 12}}) {
    std::string Letters;
    for (size_t L = 0; L < Budget.size(); ++L)
      Letters += std::string(static_cast<size_t>(Budget[L]), ColourLetters[L]);
    std::shuffle(Letters.begin(), Letters.end(), Random);
    const std::string Prefix = Letters.substr(0, 29);
    const SolveAnswer Answer = ExpectBruteForceAnswer(Prefix, 7, &Budget);
    for (const std::string& Text : Answer.Sequences) EXPECT_EQ(LetterCountsOf(Text), Budget);
  }
}

// A colour with one or two pieces is counted by the cells where they end: the pieces as the
// prefix's last letter (resting, not final yet), among the open letters or the very last, with
// one or two such colours in the budget.
TEST_F(BestSequenceTest, AgreesWithBruteForceWhereAColourHasASinglePiece) {
  std::mt19937 Random(20270105);
  const std::vector<std::array<int32_t, 4>> Budgets = {
      {1, 9, 9, 17}, {1, 8, 10, 17}, {9, 17, 9, 1}, {1, 1, 17, 17}, {2, 10, 11, 13}, {9, 2, 16, 9}};
  for (const std::array<int32_t, 4>& Budget : Budgets) {
    for (const size_t Where : {size_t{27}, size_t{31}, size_t{35}}) {
      std::string Common;
      std::string Single;
      for (size_t L = 0; L < Budget.size(); ++L) {
        std::string& To = Budget[L] <= 2 ? Single : Common;
        To += std::string(static_cast<size_t>(Budget[L]), ColourLetters[L]);
      }
      std::shuffle(Common.begin(), Common.end(), Random);
      std::string Letters = Common;
      for (size_t I = Single.size(); I-- > 0;) Letters.insert(Where - 2 * I, 1, Single[I]);
      const std::string Prefix = Letters.substr(0, 28);
      const SolveAnswer Answer = ExpectBruteForceAnswer(Prefix, 8, &Budget);
      EXPECT_GT(Answer.BestScore, 0) << Prefix;
    }
  }
}

// Budgets with few enough arrangements to play every one of them from the empty board: the
// counts of the whole question, split from the first letter on, by one piece of three colours
// and by two of one.
TEST_F(BestSequenceTest, AgreesWithEveryArrangementOfASmallBudget) {
  for (const std::array<int32_t, 4> Budget : {std::array<int32_t, 4>{33, 1, 1, 1}, {1, 2, 32, 1}}) {
    std::string Letters;
    for (size_t L = 0; L < Budget.size(); ++L)
      Letters += std::string(static_cast<size_t>(Budget[L]), ColourLetters[L]);
    std::sort(Letters.begin(), Letters.end());
    BruteForceTally Tally;
    do {
      Tally.Play(Letters);
    } while (std::next_permutation(Letters.begin(), Letters.end()));
    const BruteForce Expected = Tally.Result();
    SolveQuestion Question;
    Question.HasBudget = true;
    Question.Letters = Budget;
    Question.All = true;
    const SolveAnswer Answer = SolveBest(Question);
    ExpectReplays(Answer, "");
    EXPECT_GT(Expected.Best, 0);
    EXPECT_EQ(Answer.BestScore, Expected.Best);
    EXPECT_EQ(Answer.OptimalSequences, Expected.Sequences);
    EXPECT_EQ(Answer.OptimalBoards, Expected.Boards);
  }
}

// The mirror image with R and Y, G and B exchanged plays alike, and the search keeps one key for
// a state and its image: a question and its mirrored one have the same best and counts.
TEST_F(BestSequenceTest, AMirroredQuestionHasTheSameBestAndCounts) {
  const auto Mirror = [](std::string Text) {
    for (char& Ch : Text) Ch = "YRBG"[ColourOfLetter(Ch) - 1];
    return Text;
  };
  for (const std::string Prefix :
       {"RRRRRRYBRGRYGBYRRRRGBRRYBRGR", "YRGRRBRRYRGRBRRYRRBGRYRRGRBY"}) {
    SolveQuestion Question;
    Question.Prefix = Prefix;
    Question.HasBudget = true;
    Question.Letters = {18, 6, 6, 6};
    Question.All = true;
    SolveQuestion Image = Question;
    Image.Prefix = Mirror(Prefix);
    Image.Letters = {6, 18, 6, 6};
    const SolveAnswer A = SolveBest(Question);
    const SolveAnswer B = SolveBest(Image);
    ExpectReplays(A, Question.Prefix);
    ExpectReplays(B, Image.Prefix);
    EXPECT_EQ(A.BestScore, B.BestScore) << Prefix;
    EXPECT_EQ(A.OptimalSequences, B.OptimalSequences) << Prefix;
    EXPECT_EQ(A.OptimalBoards, B.OptimalBoards) << Prefix;
    EXPECT_EQ(PlayFromEmpty(Mirror(B.Sequence)).Score, A.BestScore) << Prefix;
  }
}

TEST_F(BestSequenceTest, BudgetsAreHeldWholeSequence) {
  for (const std::array<int32_t, 4> Budget : {std::array<int32_t, 4>{9, 9, 9, 9}, {10, 9, 8, 9}}) {
    SolveQuestion Question;
    Question.HasBudget = true;
    Question.Letters = Budget;
    const SolveAnswer Answer = SolveBest(Question);
    ExpectReplays(Answer, "");
    EXPECT_EQ(LetterCountsOf(Answer.Sequence), Budget) << Answer.Sequence;
    // A budget only takes sequences away.
    EXPECT_LE(Answer.BestScore, 21);
  }
}

TEST_F(BestSequenceTest, BudgetsThatCannotBeMetHaveNoSequence) {
  SolveQuestion Question;
  Question.HasBudget = true;
  Question.Letters = {9, 9, 9, 8};
  EXPECT_EQ(SolveBest(Question).Outcome, SolveOutcome::NoSequence) << "sums to 35";
  Question.Letters = {2, 10, 12, 12};
  Question.Prefix = "RRR";
  EXPECT_EQ(SolveBest(Question).Outcome, SolveOutcome::NoSequence) << "prefix over budget";
  Question.Letters = {9, 9, 9, 9};
  Question.Prefix = "R.";
  EXPECT_EQ(SolveBest(Question).Outcome, SolveOutcome::NoSequence)
      << "a position without a colour leaves 35 letters";
}

TEST_F(BestSequenceTest, PrefixesWithPositionsThatPlayNothing) {
  for (const std::string Prefix : {".", "....", "R.R.R", "  yy  bb"}) {
    SolveQuestion Question;
    Question.Prefix = Prefix;
    const SolveAnswer Answer = SolveBest(Question);
    ExpectReplays(Answer, Prefix);
  }
  // Fewer pieces than cells leave the apex empty, and the cell under it never counts.
  SolveQuestion Question;
  Question.Prefix = ".";
  EXPECT_EQ(SolveBest(Question).BestScore, 20);
}

TEST_F(BestSequenceTest, FullPrefixIsItsOwnAnswer) {
  SolveQuestion Question;
  Question.Prefix = std::string(StartSequence) + "GGGG";  // letters past the 36th never play
  Question.All = true;
  const SolveAnswer Answer = SolveBest(Question);
  ExpectReplays(Answer, Question.Prefix);
  EXPECT_EQ(Answer.Sequence, Question.Prefix);
  EXPECT_EQ(Answer.BestScore, 5);
  EXPECT_EQ(Answer.OptimalSequences, 1u);
}

TEST_F(BestSequenceTest, CountsAreTheSameAcrossRunsAndJobs) {
  SolveQuestion Question;
  Question.Prefix = "RYGRGBBYRB";
  Question.All = true;
  const SolveAnswer First = SolveBest(Question);
  ExpectReplays(First, Question.Prefix);
  EXPECT_GT(First.OptimalSequences, 1u);
  for (const int32_t Jobs : {1, 2, 3}) {
    Question.Jobs = Jobs;
    const SolveAnswer Again = SolveBest(Question);
    EXPECT_EQ(Again.BestScore, First.BestScore) << Jobs;
    EXPECT_EQ(Again.OptimalSequences, First.OptimalSequences) << Jobs;
    EXPECT_EQ(Again.OptimalBoards, First.OptimalBoards) << Jobs;
    EXPECT_EQ(Again.Sequence, First.Sequence) << Jobs;
  }
}

// Under a budget the workers refute targets and share what they learn; a count taken twice or
// a branch lost would show in the counts, and a fact stored wrongly in the best or the lists.
TEST_F(BestSequenceTest, BudgetEnumerationIsTheSameOnEveryNumberOfJobs) {
  SolveQuestion Question;
  Question.Prefix = "RG";
  Question.HasBudget = true;
  Question.Letters = {10, 9, 8, 9};
  Question.All = true;
  Question.ListAll = true;
  const SolveAnswer One = SolveBest(Question);
  ExpectReplays(One, Question.Prefix);
  EXPECT_GT(One.OptimalSequences, 1000u);
  EXPECT_EQ(One.Sequences.size(), One.OptimalSequences);
  for (const int32_t Jobs : {2, 3}) {
    Question.Jobs = Jobs;
    const SolveAnswer Many = SolveBest(Question);
    ASSERT_EQ(Many.Outcome, SolveOutcome::ProvenOptimal) << Jobs;
    EXPECT_EQ(Many.BestScore, One.BestScore) << Jobs;
    EXPECT_EQ(Many.Sequence, One.Sequence) << Jobs;
    EXPECT_EQ(Many.OptimalSequences, One.OptimalSequences) << Jobs;
    EXPECT_EQ(Many.OptimalBoards, One.OptimalBoards) << Jobs;
    EXPECT_EQ(Many.Sequences, One.Sequences) << Jobs;
    EXPECT_EQ(Many.Boards, One.Boards) << Jobs;
  }
}

TEST_F(BestSequenceTest, FreeEnumerationListsEveryOptimalSequenceOnce) {
  SolveQuestion Question;
  Question.All = true;
  Question.ListAll = true;
  Question.Jobs = 2;
  const SolveAnswer Answer = SolveBest(Question);
  ExpectReplays(Answer, "");
  EXPECT_EQ(Answer.Sequences.size(), Answer.OptimalSequences);
  EXPECT_EQ(std::set<std::string>(Answer.Sequences.begin(), Answer.Sequences.end()).size(),
            Answer.Sequences.size());
  EXPECT_EQ(Answer.Boards.size(), Answer.OptimalBoards);
  std::set<std::string> Boards;
  for (const std::string& Text : Answer.Sequences) Boards.insert(PlayFromEmpty(Text).Letters());
  EXPECT_EQ(Boards.size(), Answer.OptimalBoards);
}

// Two workers, each on its own state, give the answers of one, run side by side with a window's
// state being played meanwhile (ThreadSanitizer runs this too).
TEST_F(BestSequenceTest, TwoSolversOnTheirOwnThreadsGiveTheAnswersOfOne) {
  SolveQuestion Question;
  Question.Prefix = "RYGRGBBYRB";
  Question.All = true;
  const SolveAnswer Alone = SolveBest(Question);
  Question.Jobs = 2;
  SolveAnswer Side[2];
  EngineState Window;
  {
    std::thread First([&] { Side[0] = SolveBest(Question); });
    std::thread Second([&] { Side[1] = SolveBest(Question); });
    for (int32_t Click = 0; Click < 200; ++Click) StepDrop(Window, StartSequence);
    First.join();
    Second.join();
  }
  for (const SolveAnswer& Answer : Side) {
    EXPECT_EQ(Answer.Outcome, SolveOutcome::ProvenOptimal);
    EXPECT_EQ(Answer.BestScore, Alone.BestScore);
    EXPECT_EQ(Answer.Sequence, Alone.Sequence);
    EXPECT_EQ(Answer.OptimalSequences, Alone.OptimalSequences);
    EXPECT_EQ(Answer.OptimalBoards, Alone.OptimalBoards);
  }
}

// A cancel set before or during the search ends it with no claim.
TEST_F(BestSequenceTest, ACancelledSearchClaimsNothing) {
  std::atomic<bool> Cancel = true;
  SolveQuestion Question;
  Question.Stop = &Cancel;
  EXPECT_EQ(SolveBest(Question).Outcome, SolveOutcome::Stopped);
  Cancel = false;
  Question.Prefix = "RG";  // an enumeration of seconds
  Question.HasBudget = true;
  Question.Letters = {10, 9, 8, 9};
  Question.All = true;
  Question.ListAll = true;
  std::thread Canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Cancel = true;
  });
  const SolveAnswer Answer = SolveBest(Question);
  Canceller.join();
  EXPECT_EQ(Answer.Outcome, SolveOutcome::Stopped);
}

}  // namespace
