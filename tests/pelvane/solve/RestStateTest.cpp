// The premises that the search's cut and memory rest on, checked on the engine's own moves
// over many generated sequences: final cells keep their colours, the filled cells always rest
// on filled supports, and the colour of a settled cell changes no move.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <random>
#include <string>

#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/solve/RestState.h"

namespace {

// Every letter is played on the test's own scratch engine state.
class RestStateTest : public testing::Test {
 protected:
  RestState PlayLetter(const RestState& State, int32_t Letter) {
    return ::PlayLetter(Engine, State, Letter);
  }
  EngineState Engine;
};

constexpr uint32_t Seed = 20261216;

TEST_F(RestStateTest, FinalCellsKeepTheirColoursToTheEnd) {
  std::mt19937 Random(Seed);
  for (int32_t Run = 0; Run < 300; ++Run) {
    RestState State;
    std::string Letters;
    while (State.SeqPos <= CellCount) {
      const CellSet Final = FinalCells(State, true);
      const int32_t Letter = static_cast<int32_t>(Random() % ColourCount) + 1;
      Letters += ColourLetters[static_cast<size_t>(Letter - 1)];
      const RestState Next = PlayLetter(State, Letter);
      for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
        if ((Final & CellBit(Cell)) == 0) continue;
        ASSERT_EQ(Next.Colour[static_cast<size_t>(Cell - 1)],
                  State.Colour[static_cast<size_t>(Cell - 1)])
            << "cell " << Cell << " after " << Letters << " (seed " << Seed << ")";
      }
      ASSERT_TRUE(RestsOnSupports(FilledCells(Next))) << Letters;
      ASSERT_EQ(Next.SeqPos, State.SeqPos + 1);
      State = Next;
    }
    EXPECT_EQ(FilledCells(State), (CellSet{1} << CellCount) - 1) << Letters;
  }
}

// Two states that differ only in the colours of settled cells (final, and in no open group)
// must move alike: the memory of the search treats them as one.
TEST_F(RestStateTest, SettledColoursChangeNoMove) {
  std::mt19937 Random(Seed + 1);
  int32_t Compared = 0;
  for (int32_t Run = 0; Run < 200; ++Run) {
    RestState State;
    const int32_t Length = 10 + static_cast<int32_t>(Random() % 25);
    for (int32_t I = 0; I < Length; ++I) {
      State = PlayLetter(State, static_cast<int32_t>(Random() % ColourCount) + 1);
    }
    const CellSet Final = FinalCells(State, true);
    const GroupOutlook Here = Outlook(State, Final);
    RestState Repainted = State;
    CellSet Settled = 0;
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      const CellSet Bit = CellBit(Cell);
      if ((Final & Bit) == 0 || (Here.OpenCells & Bit) != 0) continue;
      Settled |= Bit;
      Repainted.Colour[static_cast<size_t>(Cell - 1)] =
          static_cast<int8_t>(Random() % ColourCount + 1);
    }
    for (int32_t Letter = 1; Letter <= ColourCount; ++Letter) {
      const RestState A = PlayLetter(State, Letter);
      const RestState B = PlayLetter(Repainted, Letter);
      for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
        if ((Settled & CellBit(Cell)) != 0) continue;
        ASSERT_EQ(A.Colour[static_cast<size_t>(Cell - 1)], B.Colour[static_cast<size_t>(Cell - 1)])
            << "cell " << Cell << " from " << ColourString(TableOf(State));
      }
      ++Compared;
    }
  }
  EXPECT_GT(Compared, 0);
}

// The symmetry that the search could use: the mirror image of the board, with R and Y, G and
// B exchanged, plays as the mirror image.
TEST_F(RestStateTest, MirroredSequencePlaysTheMirroredBoard) {
  constexpr std::array<int8_t, 5> Swapped = {0, 2, 1, 4, 3};
  std::mt19937 Random(Seed + 2);
  for (int32_t Run = 0; Run < 100; ++Run) {
    RestState State;
    RestState Mirrored;
    while (State.SeqPos <= CellCount) {
      const int32_t Letter = static_cast<int32_t>(Random() % ColourCount) + 1;
      State = PlayLetter(State, Letter);
      Mirrored = PlayLetter(Mirrored, Swapped[static_cast<size_t>(Letter)]);
      for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
        ASSERT_EQ(Mirrored.Colour[static_cast<size_t>(MirrorCell(Cell) - 1)],
                  Swapped[static_cast<size_t>(State.Colour[static_cast<size_t>(Cell - 1)])])
            << ColourString(TableOf(State)) << " against " << ColourString(TableOf(Mirrored));
      }
    }
  }
}

// The colours that the cells not yet final end with: the letters left and the pieces that can
// still move.
std::array<int32_t, 4> ColoursToPlace(const RestState& State, const std::array<int32_t, 4>& Left) {
  std::array<int32_t, 4> ToPlace = Left;
  const CellSet Movable = FilledCells(State) & ~FinalCells(State, true);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if ((Movable & CellBit(Cell)) != 0)
      ++ToPlace[static_cast<size_t>(State.Colour[static_cast<size_t>(Cell - 1)] - 1)];
  }
  return ToPlace;
}

// On the empty board each colour's best placement is the most groups that its pieces can each
// be alone in (found apart by trying every set of cells): 6 pieces reach 18, 9 all 21, 4 reach
// 14, 14 reach 18, 18 only 16, and a board of one colour none.
TEST_F(RestStateTest, ColourBoundOnTheEmptyBoard) {
  struct Case {
    std::array<int32_t, 4> Letters;
    int32_t Most;
  };
  PlacementMemo Memo;
  for (const Case& C :
       {Case{{9, 9, 9, 9}, 21}, Case{{6, 10, 10, 10}, 18}, Case{{18, 6, 6, 6}, 16},
        Case{{14, 14, 4, 4}, 14}, Case{{36, 0, 0, 0}, 0}, Case{{0, 12, 12, 12}, 0}}) {
    EXPECT_EQ(OpenGroupsWithinColours(RestState{}, 0, (1u << 21) - 1, C.Letters, Memo), C.Most)
        << C.Letters[0] << "," << C.Letters[1] << "," << C.Letters[2] << "," << C.Letters[3];
  }
}

// The bound never falls below what some completion within the letters left reaches, over every
// completion of long beginnings of sequences held to balanced and unbalanced budgets; and some
// states meet it exactly.
TEST_F(RestStateTest, ColourBoundHoldsOverEveryCompletion) {
  std::mt19937 Random(Seed + 3);
  PlacementMemo Memo;
  int32_t Met = 0;
  for (const std::array<int32_t, 4> Budget : {std::array<int32_t, 4>{9, 9, 9, 9},
                                              {18, 6, 6, 6},
                                              {14, 14, 4, 4},
                                              {6, 10, 10, 10},
                                              {3, 3, 15, 15},
                                              {0, 12, 12, 12},
                                              {24, 4, 4, 4}}) {
    for (int32_t Run = 0; Run < 12; ++Run) {
      std::string Letters;
      for (size_t L = 0; L < Budget.size(); ++L)
        Letters += std::string(static_cast<size_t>(Budget[L]), ColourLetters[L]);
      std::shuffle(Letters.begin(), Letters.end(), Random);
      const size_t Played = 29 + static_cast<size_t>(Run % 3);
      RestState State;
      std::array<int32_t, 4> Left = Budget;
      for (size_t I = 0; I < Played; ++I) {
        const int32_t Letter = ColourOfLetter(Letters[I]);
        State = PlayLetter(State, Letter);
        --Left[static_cast<size_t>(Letter - 1)];
      }
      const CellSet Final = FinalCells(State, true);
      const GroupOutlook Here = Outlook(State, Final);
      const int32_t Bound =
          OpenGroupsWithinColours(State, Final, Here.Alive, ColoursToPlace(State, Left), Memo);
      std::string Rest = Letters.substr(Played);
      std::sort(Rest.begin(), Rest.end());
      int32_t Best = -1;
      do {
        RestState End = State;
        for (const char Ch : Rest) End = PlayLetter(End, ColourOfLetter(Ch));
        Best = std::max(Best, CountScore(TableOf(End)).Score - Here.Counting);
      } while (std::next_permutation(Rest.begin(), Rest.end()));
      ASSERT_LE(Best, Bound) << Letters.substr(0, Played) << " then " << Rest;
      Met += Best == Bound ? 1 : 0;
    }
  }
  EXPECT_GT(Met, 0);
}

// The placement bound is each colour's best placement exactly, not merely a bound: over late
// states of random budgets, the least over the colours of the most open groups that some set of
// free cells of the right size keeps (found by trying every set) is what it returns.
TEST_F(RestStateTest, ColourBoundIsTheBestPlacementOfEachColour) {
  std::mt19937 Random(Seed + 4);
  PlacementMemo Memo;
  int32_t Tried = 0;
  for (int32_t Run = 0; Run < 120; ++Run) {
    std::array<int32_t, 4> Budget{};
    std::string Letters;
    for (int32_t I = 0; I < CellCount; ++I) {
      const size_t L = Random() % (Run % 2 == 0 ? 4 : 2) + (Run % 4 == 1 ? 2 : 0);
      ++Budget[L];
      Letters += ColourLetters[L];
    }
    const size_t Played = 22 + static_cast<size_t>(Run % 7);
    RestState State;
    std::array<int32_t, 4> Left = Budget;
    for (size_t I = 0; I < Played; ++I) {
      State = PlayLetter(State, ColourOfLetter(Letters[I]));
      --Left[static_cast<size_t>(ColourOfLetter(Letters[I]) - 1)];
    }
    const CellSet Final = FinalCells(State, true);
    const GroupOutlook Here = Outlook(State, Final);
    const std::array<int32_t, 4> ToPlace = ColoursToPlace(State, Left);
    // The open groups' free cells, and which colours their final cells hold: those that lack a
    // colour with no piece left can count on no board, so no colour keeps them.
    std::vector<CellSet> GroupFree;
    std::vector<uint32_t> GroupHeld;
    int32_t Group = 0;
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      const TriCell& C = PristineBoard[Cell];
      const int32_t Third = C.kind == PointsUp ? C.below : C.above;
      if (!IsCell(C.left) || !IsCell(C.right) || !IsCell(Third)) continue;
      const bool Alive = (Here.Alive & (1u << Group++)) != 0;
      const CellSet Members = CellBit(Cell) | CellBit(C.left) | CellBit(C.right) | CellBit(Third);
      if (!Alive || (Members & ~Final) == 0) continue;
      uint32_t Held = 0;
      for (const int32_t M : {Cell, C.left, C.right, Third}) {
        if ((Final & CellBit(M)) != 0) Held |= 1u << State.Colour[static_cast<size_t>(M - 1)];
      }
      bool Barred = false;
      for (size_t L = 0; L < ToPlace.size(); ++L)
        Barred = Barred || (ToPlace[L] == 0 && (Held & (2u << L)) == 0);
      if (Barred) continue;
      GroupFree.push_back(Members & ~Final);
      GroupHeld.push_back(Held);
    }
    std::vector<int32_t> InGroups;
    CellSet Union = 0;
    for (const CellSet F : GroupFree) Union |= F;
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      if ((Union & CellBit(Cell)) != 0) InGroups.push_back(Cell);
    }
    if (InGroups.size() > 16) continue;
    const auto FreeCount = static_cast<int32_t>(CellCount - std::popcount(Final));
    const int32_t Spare = FreeCount - static_cast<int32_t>(InGroups.size());
    int32_t Least = INT32_MAX;
    for (int32_t C = 1; C <= 4; ++C) {
      const int32_t Pieces = ToPlace[static_cast<size_t>(C - 1)];
      int32_t Best = -1;
      for (uint32_t Pick = 0; Pick < (1u << InGroups.size()); ++Pick) {
        const int32_t Size = std::popcount(Pick);
        if (Size > Pieces || Size < Pieces - Spare) continue;
        CellSet Chosen = 0;
        for (size_t I = 0; I < InGroups.size(); ++I) {
          if ((Pick & (1u << I)) != 0) Chosen |= CellBit(InGroups[I]);
        }
        int32_t Kept = 0;
        for (size_t G = 0; G < GroupFree.size(); ++G) {
          const int32_t Wanted = (GroupHeld[G] & (1u << C)) != 0 ? 0 : 1;
          Kept += std::popcount(GroupFree[G] & Chosen) == Wanted ? 1 : 0;
        }
        Best = std::max(Best, Kept);
      }
      Least = std::min(Least, Best);
    }
    ++Tried;
    ASSERT_EQ(OpenGroupsWithinColours(State, Final, Here.Alive, ToPlace, Memo), std::max(Least, 0))
        << Letters.substr(0, Played);
  }
  EXPECT_GT(Tried, 40);
}

TEST_F(RestStateTest, EmptyCellSetsAreClosedUpwards) {
  // One cell short of a full board leaves the apex empty; two short, the apex and the cell
  // under it.
  EXPECT_EQ(EmptyCellSets(1, 100), std::vector<CellSet>{CellBit(1)});
  EXPECT_EQ(EmptyCellSets(2, 100), std::vector<CellSet>{CellBit(1) | CellBit(3)});
  for (const CellSet Empty : EmptyCellSets(6, 1000)) {
    EXPECT_TRUE(RestsOnSupports(((CellSet{1} << CellCount) - 1) & ~Empty));
    EXPECT_EQ(std::popcount(Empty), 6);
  }
  EXPECT_TRUE(EmptyCellSets(18, 10).empty()) << "more sets than the cap give none";
}

}  // namespace
