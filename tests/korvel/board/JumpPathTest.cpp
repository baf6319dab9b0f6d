// The jump path check: reading lines 7..12, walking the path by knight's moves, the score
// and the pips in path order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "korvel/board/JumpPath.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcRun.h"

using namespace std::string_literals;

namespace {

// The example's layout lines followed by the given order lines.
std::vector<std::string> ExampleLayoutWith(const std::vector<std::string>& OrderLines) {
  std::vector<std::string> Lines = ExampleDominoLines();
  Lines.insert(Lines.end(), OrderLines.begin(), OrderLines.end());
  return Lines;
}

// A number picture whose first row is Row and whose other rows are all 0.
std::string WithOnlyFirstRow(const std::string& Row) {
  std::string Picture = Row + "\n";
  // Starts at 2 because row 1 is already in the picture. Each line ends with a line break, as in
  // NumberPicture, so the strings can match exactly.
  for (int32_t Rest = 2; Rest <= BoardRows; ++Rest) Picture += "0 0 0 0 0 0 0\n";
  return Picture;
}

// Row 1 of a board picture.
std::string FirstRow(const std::string& Picture) {
  // The line break is not included, which lets the cases state a row as plain text.
  return Picture.substr(0, Picture.find('\n'));
}

}  // namespace

TEST(JumpPath, ExampleScores800WithItsPipsInPathOrder) {
  const CalcState Result = RunCalc(ExampleLines());

  EXPECT_EQ(NumberPicture(Result.OrderGrid),
            "0 6 0 0 13 16 21\n"
            "0 0 0 5 20 11 14\n"
            "0 0 7 12 15 4 17\n"
            "0 0 0 19 8 1 10\n"
            "0 0 0 0 3 18 0\n"
            "0 0 0 0 0 9 2\n");
  EXPECT_EQ(MarkPicture(Result.PathFault), NoMarks);
  EXPECT_TRUE(Result.LayoutOk);
  EXPECT_TRUE(Result.PathOk);
  // Each number is multiplied by the pip under it. The path starts at (4,6) on pip 4, goes on to
  // (6,7) on pip 6, (5,5) on pip 5 and (3,6) on pip 3: 4 + 12 + 15 + 12 = 43 after four steps, and
  // 800 after all 21.
  EXPECT_EQ(Result.PathScore, 800);
  EXPECT_EQ(NumberPicture(Result.ValueOrder),
            "4 6 5 3 4 1 2\n"
            "3 6 5 6 2 1 2\n"
            "3 1 3 5 6 5 2\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
}

// The longest possible path: 42 steps fill the value order exactly, 6 rows of 7, up to its last
// cell.
TEST(JumpPath, TourOfAll42CellsFillsEveryPlaceOfTheValueOrder) {
  const CalcState Result = RunCalc(ExampleLayoutWith({
      "1,42,13,26,9,32,11",
      "14,25,36,41,12,23,8",
      "37,2,27,24,31,10,33",
      "28,15,40,35,20,7,22",
      "3,38,17,30,5,34,19",
      "16,29,4,39,18,21,6",
  }));
  int32_t Expected = 0;  // every cell is on the path once
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      // Sums in reading order and not along the path, so the expected score does not depend on the
      // walk. This works only because each number from 1 to 42 stands on one cell.
      Expected += Result.OrderGrid[Row][Column] * Result.PipGrid[Row][Column];
    }
  }
  EXPECT_EQ(MarkPicture(Result.PathFault), NoMarks);
  EXPECT_EQ(Result.PathScore, Expected);
  EXPECT_EQ(NumberPicture(Result.ValueOrder),
            "1 2 3 5 5 6 4\n"
            "2 1 3 2 5 1 1\n"
            "4 6 4 5 6 3 6\n"
            "5 6 2 2 1 2 3\n"
            "4 4 3 1 3 5 6\n"
            "3 2 4 6 5 4 1\n");
}

// A puzzle text and what the walk must make of it.
struct PathCase {
  std::string Name;
  // The layout lines must be free of faults in each case, otherwise the order lines would not be
  // read and the walk would have nothing to show.
  std::vector<std::string> Lines;
  std::string Marks;       // PathFault as a picture
  // Zero does not mean an empty path: a marked step hides the score while the pips accepted before
  // it still appear in ValueOrder.
  int32_t ShownScore;      // 0 unless both verdicts hold
  std::string ValueOrder;  // its first row; the others stay empty in every case here
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const PathCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PathWalk : public testing::TestWithParam<PathCase> {};

TEST_P(PathWalk, MarksScoresAndOrdersThePips) {
  const PathCase& Case = GetParam();
  const CalcState Result = RunCalc(Case.Lines);

  // Guards the case itself: with a layout fault the remaining checks would be about an unread
  // order grid.
  EXPECT_TRUE(Result.LayoutOk);
  EXPECT_EQ(MarkPicture(Result.PathFault), Case.Marks);
  EXPECT_EQ(Result.PathOk, Case.Marks == NoMarks);
  EXPECT_EQ(Result.PathScore, Case.ShownScore);
  // Compares all six rows, so a pip written past the first row is noticed as well.
  EXPECT_EQ(NumberPicture(Result.ValueOrder), WithOnlyFirstRow(Case.ValueOrder));
}

const std::vector<std::string> Example = ExampleLines();

// With 2 on two cells, both count: 1 times 1, 2 times 3, 2 times 6 and 3 times 5 give 34, and the
// second 2 is reached from the first. When 1 stands at (4,6) and (6,1), the later one in reading
// order is the start, so 2 at (6,7) is no knight's move and is marked. After the three-digit
// number only the start pip 4 is kept, although 2 at (6,7) could be reached from (4,6).
INSTANTIATE_TEST_SUITE_P(
    JumpPath, PathWalk,
    testing::Values(
        PathCase{"ABoardWhoseOnlyNumberIs1ScoresTheStartPip",
                 ExampleLayoutWith({"", "", "", "0,0,0,1"}), NoMarks, 6, "6 0 0 0 0 0 0"},
        PathCase{"ANumberOnTwoCellsAcceptsBothInReadingOrder",
                 // 1 at (1,1); 2 at (2,3) and (4,4), each a jump from the one before; 3 at (2,5).
                 ExampleLayoutWith({"1", "0,0,2,0,3", "", "0,0,0,2"}), NoMarks, 1 + 6 + 12 + 15,
                 "1 3 6 5 0 0 0"},
        PathCase{"EveryCellHoldingTheNumberIsTestedThoughOneIsMarked",
                 // 2 at (1,4) is no jump from (1,1) but 2 at (2,3) is; 3 is then not sought.
                 ExampleLayoutWith({"1,0,0,2", "0,0,2", "", "0,0,0,3"}),
                 ". . . X . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n",
                 0, "1 3 0 0 0 0 0"},
        PathCase{"NumbersAbove42AreNeverVisited", ExampleLayoutWith({"1,43,99", "0,0,2"}), NoMarks,
                 1 + 6, "1 3 0 0 0 0 0"},
        PathCase{"StepThatIsNoKnightsMoveIsMarked",
                 WithLine(WithLine(Example, 11, "0,0,0,0,2,18,0"), 12, "0,0,0,0,0,9,3"),
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . X . .\n"
                 ". . . . . . .\n",
                 0, "4 0 0 0 0 0 0"},
        PathCase{"LastCellHolding1IsTheStart", WithLine(Example, 12, "1,0,0,0,0,9,2"),
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . X\n",
                 0, "6 0 0 0 0 0 0"},
        PathCase{"ThreeDigitNumberIsMarkedAndTheWalkAcceptsNothing",
                 WithLine(Example, 7, "0,6,0,0,13,16,210"),
                 ". . . . . . X\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n",
                 0, "4 0 0 0 0 0 0"},
        PathCase{"SixLinesGiveNoStartAndNoFault",
                 std::vector<std::string>(Example.begin(), Example.begin() + 6), NoMarks, 0,
                 "0 0 0 0 0 0 0"}),
    [](const testing::TestParamInfo<PathCase>& Info) { return Info.param.Name; });

TEST(JumpPath, GapInTheNumbersEndsThePathWithoutAFault) {
  const CalcState Result = RunCalc(WithLine(ExampleLines(), 9, "0,0,7,12,0,4,17"));
  EXPECT_EQ(MarkPicture(Result.PathFault), NoMarks);
  EXPECT_TRUE(Result.PathOk);
  // The first 14 terms of the example's sum; steps 15 to 21 would add the 458 that are missing
  // from 800.
  EXPECT_EQ(Result.PathScore, 342);
  EXPECT_EQ(NumberPicture(Result.ValueOrder),
            "4 6 5 3 4 1 2\n"
            "3 6 5 6 2 1 2\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
}

TEST(JumpPath, BadTokenEndsItsOwnLineOnly) {
  const CalcState Result = RunCalc(WithLine(ExampleLines(), 8, "0,0,0,5,200,11,14"));
  // The 200 is not stored and the 11 and 14 behind it are lost, yet rows 3 to 6 are complete. A
  // bad token in a layout line, by contrast, ends the reading of all later rows.
  EXPECT_EQ(NumberPicture(Result.OrderGrid),
            "0 6 0 0 13 16 21\n"
            "0 0 0 5 0 0 0\n"
            "0 0 7 12 15 4 17\n"
            "0 0 0 19 8 1 10\n"
            "0 0 0 0 3 18 0\n"
            "0 0 0 0 0 9 2\n");
  EXPECT_EQ(MarkPicture(Result.PathFault),
            ". . . . . . .\n"
            ". . . . X . .\n"
            ". . . . . . .\n"
            ". . . . . . .\n"
            ". . . . . . .\n"
            ". . . . . . .\n");
}

// One order line, and the numbers and marks it leaves in its row.
struct OrderLineCase {
  std::string Name;
  std::string Line;
  // Places the line does not reach show 0, just like a typed 0, so `1,2` and `1,2,0` would give
  // the same row.
  std::string Numbers;  // the row of OrderGrid
  std::string Marks;    // the row of PathFault
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const OrderLineCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class OrderLineReading : public testing::TestWithParam<OrderLineCase> {};

// Calls the reading step alone, without the layout check or the walk. Numbers that form no path
// can therefore be used freely, and a mark can come only from the reading.
TEST_P(OrderLineReading, ReadsItsNumbersAndMarksItsBadToken) {
  const OrderLineCase& Case = GetParam();
  CalcState State;
  // Has to run before the reading, as it prepares the state that ReadOrderRows then fills.
  StartCalc(State);
  ReadOrderRows(State, TStringList(ExampleLayoutWith({Case.Line})));

  EXPECT_EQ(FirstRow(NumberPicture(State.OrderGrid)), Case.Numbers);
  EXPECT_EQ(FirstRow(MarkPicture(State.PathFault)), Case.Marks);
  // The verdict must drop together with the first mark; the literal is one picture row without
  // any.
  EXPECT_EQ(State.PathOk, Case.Marks == ". . . . . . .");
}

// Only commas separate: `1 3, 0, 6` reads as 13, 0, 6, and `1x;2` as 12. Digits are counted as
// typed, so `007` is a fault although its value is 7. A bad token is not stored, marks its own
// column and ends the line, while text behind the seventh number is not looked at. The s suffix
// keeps the text behind the NUL byte, and the literal is split so that the hex escape does not
// take in the digit 2.
INSTANTIATE_TEST_SUITE_P(
    JumpPath, OrderLineReading,
    testing::Values(
        OrderLineCase{"OneAndTwoDigitNumbersWithLeadingZeros", "99,10,00,07,5", "99 10 0 7 5 0 0",
                      ". . . . . . ."},
        OrderLineCase{"ARunOfCommasIsOneSeparator", "1,,,2,,,,3,,", "1 2 3 0 0 0 0",
                      ". . . . . . ."},
        OrderLineCase{"BlanksJoinDigits", "1 3, 0, 6", "13 0 6 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"LettersAndOtherCharactersAreDropped", "1x;2,A7-,b", "12 7 0 0 0 0 0",
                      ". . . . . . ."},
        OrderLineCase{"NulAndNonAsciiBytesAreDropped",
                      "1\0,\xC3\xA9"
                      "2\xFF,3\x80"s,
                      "1 2 3 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"NumbersAfterTheSeventhAreIgnored", "1,2,3,4,5,6,7,8,999,,x", "1 2 3 4 5 6 7",
                      ". . . . . . ."},
        OrderLineCase{"PresentEmptyLineReadsNothing", "", "0 0 0 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"CommaBeforeTheFirstNumberIsMarked", ",5,6", "0 0 0 0 0 0 0",
                      "X . . . . . ."},
        OrderLineCase{"LineOfCommasIsMarkedOnce", ",,,,", "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"ThreeDigitsWithLeadingZerosAreMarked", "5,007,8", "5 0 0 0 0 0 0",
                      ". X . . . . ."},
        OrderLineCase{"BadTokenEndsTheLine", "123,4", "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"A22DigitRunIsAFaultNotAnOverflow", "1234567890123456789012,3",
                      "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"AMillionDigitsAreOneBadToken", std::string(1'000'000, '7') + ",1",
                      "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"AMillionCommasAreOneSeparator", "4" + std::string(1'000'000, ',') + "5",
                      "4 5 0 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"AMegabyteAfterTheSeventhNumberIsIgnored",
                      "1,2,3,4,5,6,7," + std::string(1 << 20, ','), "1 2 3 4 5 6 7",
                      ". . . . . . ."}),
    [](const testing::TestParamInfo<OrderLineCase>& Info) { return Info.param.Name; });

TEST(JumpPath, LinesAfterTheTwelfthAreNeverRead) {
  std::vector<std::string> Lines = ExampleLines();
  // Adds lines behind the example's own and leaves those untouched. The added text opens with a
  // comma, which would be marked if it were read as an order line.
  Lines.resize(5000, ",bad,123456789,1");
  EXPECT_EQ(RunCalc(Lines), RunCalc(ExampleLines()));
}
