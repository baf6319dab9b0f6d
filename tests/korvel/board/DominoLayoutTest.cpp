// The domino layout check: reading lines 1..6, pairing cells into dominoes, and every
// fault it marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "korvel/board/DominoLayout.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcRun.h"

using namespace std::string_literals;

namespace {

// Feeds puzzle texts through RunCalc and compares the returned state with board pictures, so a
// failure shows the whole grid. A few texts are checked array by array; the LayoutFaults cases
// then pin down marks, verdict and number of dominoes, and the DominoLineReading cases require
// differently typed first lines to give the same state as the plain one. The tests share only
// constant texts, and each calculation returns its own state. DominoCount takes the highest number
// on the board as the count, which holds because dominoes are numbered from 1 without gaps; an
// unpaired board gives 0.
int32_t DominoCount(const CalcState& Result) {
  int32_t Highest = 0;
  for (const auto& Row : Result.DominoNo)
    Highest = std::max(Highest, *std::ranges::max_element(Row));
  return Highest;
}

}  // namespace

TEST(DominoLayout, ExamplePairsInto21UprightDominoesInReadingOrder) {
  const CalcState Result = RunCalc(ExampleLines());

  EXPECT_TRUE(Result.LayoutOk);
  EXPECT_EQ(MarkPicture(Result.LayoutFault), NoMarks);
  EXPECT_EQ(NumberPicture(Result.PipGrid),
            "1 1 1 1 1 1 2\n"
            "1 2 3 4 5 6 2\n"
            "2 2 2 2 3 3 3\n"
            "3 4 5 6 3 4 5\n"
            "3 4 4 4 5 5 6\n"
            "6 4 5 6 5 6 6\n");
  // All cells say U, so rows 1 and 2, 3 and 4, 5 and 6 pair up column by column: 3 times 7 gives
  // 21. A lower half repeats the number of the cell above it and does not take a new one.
  EXPECT_EQ(NumberPicture(Result.DominoNo),
            "1 2 3 4 5 6 7\n"
            "1 2 3 4 5 6 7\n"
            "8 9 10 11 12 13 14\n"
            "8 9 10 11 12 13 14\n"
            "15 16 17 18 19 20 21\n"
            "15 16 17 18 19 20 21\n");
  // A cell's link is cleared once the cell is paired, so anything left here would be a cell
  // without a partner.
  EXPECT_EQ(Result.LinkGrid, BoardArray{}) << "every formed domino gives its links back";
  // The loops start at 0 and also visit Low above High, so a stray count outside the 21 valid
  // pairs is caught too.
  for (int32_t Low = 0; Low <= MaxPip; ++Low) {
    for (int32_t High = 0; High <= MaxPip; ++High) {
      // A pair is filed under its smaller pip first. Low 2, High 5 must hold 1, while Low 5, High
      // 2 must stay 0.
      const bool InSet = Low >= 1 && Low <= High;
      EXPECT_EQ(Result.UsedPairs[Low][High], InSet ? 1 : 0) << Low << "-" << High;
    }
  }
}

// Mixes both directions so that the two halves of a domino get their number in different ways. The
// seven pairs, 1-1 to 1-5, 3-3 and 4-4, are all different, and the four lines that are not there
// count as no fault.
TEST(DominoLayout, DominoesAreNumberedByTheirLeftOrUpperCell) {
  const CalcState Result = RunCalc(std::vector<std::string>{
      "1u 1u 1u 1u 1u 3h 3h",
      "1u 2u 3u 4u 5u 4h 4h",
  });
  EXPECT_TRUE(Result.LayoutOk);
  // Cell (1,6) takes number 6 and hands it to (1,7). Row 2 starts with five cells already numbered
  // from above, so the next free number, 7, goes to (2,6) and (2,7).
  EXPECT_EQ(NumberPicture(Result.DominoNo),
            "1 2 3 4 5 6 6\n"
            "1 2 3 4 5 7 7\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
}

TEST(DominoLayout, ReadingStopsAtTheFirstBadTokenAndKeepsWhatCameBefore) {
  // Row 2 has a digit without its letter at column 3; rows 3 to 6 are never read.
  const CalcState Result = RunCalc(WithLine(ExampleLines(), 2, "1u 2u 3 4u 5u 6u 2u"));
  // The pip is stored before its letter is looked for: the 3 at (2,3) is kept although the token
  // is bad, and everything after it stays 0.
  EXPECT_EQ(NumberPicture(Result.PipGrid),
            "1 1 1 1 1 1 2\n"
            "1 2 3 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
  // A link of 2 stands for U. Column 3 of row 2 has a pip but no link, because its letter never
  // came. The links remain visible here only because no pairing ran to clear them.
  EXPECT_EQ(NumberPicture(Result.LinkGrid),
            "2 2 2 2 2 2 2\n"
            "2 2 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
  EXPECT_EQ(Result.DominoNo, BoardArray{}) << "no pairing after a reading fault";
  EXPECT_EQ(Result.UsedPairs, PairTable{});
}

// A puzzle text and what the layout check must make of it.
struct LayoutCase {
  // Becomes part of the gtest test name, so it must be unique within the list and use only
  // letters, digits and underscores.
  std::string Name;
  // May hold fewer than six lines. A line that is absent leaves its row empty without a fault,
  // whereas a line that is present but empty is marked at column 1.
  std::vector<std::string> Lines;
  std::string Marks;  // LayoutFault as a picture
  // Counts a domino that repeats a pair as well, so that fault still gives 21. A reading fault
  // gives 0, since pairing does not start.
  int32_t Dominoes;   // how many dominoes were formed
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const LayoutCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class LayoutFaults : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutFaults, MarksExactlyTheFaultyCells) {
  const LayoutCase& Case = GetParam();
  const CalcState Result = RunCalc(Case.Lines);
  // Derived from the expected picture, so a case cannot state marks and a verdict that contradict
  // each other.
  const bool Clean = Case.Marks == NoMarks;

  EXPECT_EQ(MarkPicture(Result.LayoutFault), Case.Marks);
  EXPECT_EQ(Result.LayoutOk, Clean);
  // Pairing goes on past a cell it cannot pair. With 3h above 6u in column 1 of rows 5 and 6, both
  // cells are marked and the other 20 dominoes are still formed.
  EXPECT_EQ(DominoCount(Result), Case.Dominoes);
  if (!Clean) {
    // A faulty layout keeps the order lines from being read at all.
    EXPECT_EQ(Result.OrderGrid, BoardArray{});
    // The path verdict stays true because nothing was read that could fail. A true PathOk
    // therefore says nothing about the path unless LayoutOk holds as well.
    EXPECT_EQ(Result.PathFault, BoardArray{});
    EXPECT_TRUE(Result.PathOk);
    EXPECT_EQ(Result.PathScore, 0);
  }
}

const std::vector<std::string> Example = ExampleLines();
// Must stand after Example: globals of one source file are initialised from top to bottom, and
// this one copies from it.
const std::vector<std::string> FirstTwoLines(Example.begin(), Example.begin() + 2);

// Cases come in two groups. A reading fault marks one cell and forms no domino. A pairing fault
// marks the cells concerned and keeps the rest: with 2u alone at (3,1), rows 1 and 2 give 7
// dominoes, the three H pairs of row 3 give 3 more, hence 10. A repeated pair marks both halves of
// the later domino, also when the halves are swapped: 2 over 1 in column 3 repeats 1 over 2 from
// column 1.
INSTANTIATE_TEST_SUITE_P(
    DominoLayout, LayoutFaults,
    testing::Values(
        LayoutCase{"RepeatedPairMarksOnlyTheLaterDomino",
                   WithLine(Example, 2, "1u 1u 3u 4u 5u 6u 2u"),
                   ". X . . . . .\n"
                   ". X . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   21},
        LayoutCase{
            "PairRepeatsWhicheverHalfIsLarger",
            WithLine(WithLine(Example, 1, "1u 1u 2u 1u 1u 1u 2u"), 2, "1u 2u 1u 4u 5u 6u 2u"),
            ". . X . . . .\n"
            ". . X . . . .\n"
            ". . . . . . .\n"
            ". . . . . . .\n"
            ". . . . . . .\n"
            ". . . . . . .\n",
            21},
        LayoutCase{"RowOfSixTokensIsMarkedAtColumn7", WithLine(Example, 2, "1u 2u 3u 4u 5u 6u"),
                   ". . . . . . .\n"
                   ". . . . . . X\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"DigitWithoutLetterIsMarked", WithLine(Example, 3, "2u 2 2u 2u 3u 3u 3u"),
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". X . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"LastDigitWithoutLetterIsMarked", WithLine(Example, 6, "6u 4u 5u 6u 5u 6u 6"),
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . X\n",
                   0},
        LayoutCase{"LetterWhereADigitIsDueIsMarked", WithLine(Example, 1, "1u u1 1u 1u 1u 1u 2u"),
                   ". X . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"Pip7IsDroppedAndLeavesItsLetterWhereADigitIsDue",
                   WithLine(Example, 1, "1u 7u 1u 1u 1u 1u 2u"),
                   ". X . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"PresentEmptyRowIsMarkedAtColumn1", WithLine(Example, 4, ""),
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   "X . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"RowOfOnlyDroppedCharactersIsMarkedAtColumn1", WithLine(Example, 4, "0 x, 9;"),
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   "X . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"HPairInColumns6And7IsADomino",
                   {"1u 1u 1u 1u 1u 3h 3h", "1u 2u 3u 4u 5u 4h 4h"},
                   NoMarks,
                   7},
        LayoutCase{"HInColumn7IsMarked",
                   {"1u 1u 1u 1u 1u 1u 3h", "1u 2u 3u 4u 5u 6u 4h"},
                   ". . . . . . X\n"
                   ". . . . . . X\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   6},
        LayoutCase{"HRunOfOddLengthMarksItsLastCell",
                   // (2,3) finds its neighbour already taken by the domino from (1,4).
                   {"1h 2h 3h 4u 5u 6u 2u", "2h 3h 4h 4u 5u 6u 4u"},
                   ". . X . . . .\n"
                   ". . X . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   6},
        LayoutCase{"URunOfOddLengthMarksItsLastCell",
                   {Example[0], Example[1], "2u 3h 3h 4h 4h 5h 5h"},
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   "X . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   10},
        LayoutCase{"UInRow6WithoutAPartnerAboveIsMarked",
                   WithLine(Example, 5, "3h 4u 4u 4u 5u 5u 6u"),
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   "X . . . . . .\n"
                   "X . . . . . .\n",
                   20},
        LayoutCase{"UAboveAMissingLineIsMarked",
                   {Example[0]},
                   "X X X X X X X\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n"
                   ". . . . . . .\n",
                   0},
        LayoutCase{"TwoLinesOfUFormSevenDominoes", FirstTwoLines, NoMarks, 7},
        LayoutCase{"MissingLinesMarkNothing", {}, NoMarks, 0}),
    [](const testing::TestParamInfo<LayoutCase>& Info) { return Info.param.Name; });

// A first line that must read exactly like the example's "1u 1u 1u 1u 1u 1u 2u".
struct SameReadingCase {
  std::string Name;
  std::string Line;
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const SameReadingCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class DominoLineReading : public testing::TestWithParam<SameReadingCase> {};

TEST_P(DominoLineReading, ReadsLikeThePlainLine) {
  const CalcState Plain = RunCalc(ExampleLines());
  const CalcState Variant = RunCalc(WithLine(ExampleLines(), 1, GetParam().Line));
  // The two pictures come before the comparison of whole states because they show which cell was
  // read differently.
  EXPECT_EQ(NumberPicture(Variant.PipGrid), NumberPicture(Plain.PipGrid));
  EXPECT_EQ(MarkPicture(Variant.LayoutFault), MarkPicture(Plain.LayoutFault));
  // Covers the results that the pictures above leave out, such as domino numbers and score.
  EXPECT_EQ(Variant, Plain);
}

// Dropped characters vanish before tokens are formed, so `10u` and `19u` both read as 1u, and the
// 8 in `1u8` is lost between two tokens. The NUL case needs the s suffix, as a plain literal would
// end at its first NUL. The non-ASCII literal is split after `\x80` because a hex escape would
// otherwise swallow the digit 1 that follows.
INSTANTIATE_TEST_SUITE_P(
    DominoLayout, DominoLineReading,
    testing::Values(
        SameReadingCase{"CapitalLettersReadLikeSmallOnes", "1U 1U 1U 1U 1U 1U 2U"},
        SameReadingCase{"BlanksSeparateNothing", "1 u1u 1  u 1u1u1u 2\tu"},
        SameReadingCase{"Pips0789AreDropped", "10u 01u 1u8 1u 19u 1u 2u7"},
        SameReadingCase{"OtherCharactersAreDroppedAnywhere", "1,u;1-u|1.u/1(u)1*u[1]u\r2#u!"},
        SameReadingCase{"NulBytesAreDropped", "\0001u\0 1\0u 1u 1u 1u 1u 2u\0"s},
        SameReadingCase{"NonAsciiBytesAreDropped",
                        "1\xC3\xBCu 1u 1\xE2\x80\x94u \xFF\x80"
                        "1u 1u 1u 2u\xC3"},
        SameReadingCase{"TextAfterTheSeventhTokenIsIgnored", "1u 1u 1u 1u 1u 1u 2u u 9x 3h"},
        SameReadingCase{"AMegabyteAfterTheSeventhTokenIsIgnored",
                        "1u 1u 1u 1u 1u 1u 2u" + std::string(1 << 20, 'u')}),
    [](const testing::TestParamInfo<SameReadingCase>& Info) { return Info.param.Name; });
