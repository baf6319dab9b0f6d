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
  for (int32_t Rest = 2; Rest <= BoardRows; ++Rest) Picture += "0 0 0 0 0 0 0\n";
  return Picture;
}

// Row 1 of a board picture.
std::string FirstRow(const std::string& Picture) {
  return Picture.substr(0, Picture.find('\n'));
}

}  // namespace

TEST(JumpPath, example_scores_800_with_its_pips_in_path_order) {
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
  EXPECT_EQ(Result.PathScore, 800);
  EXPECT_EQ(NumberPicture(Result.ValueOrder),
            "4 6 5 3 4 1 2\n"
            "3 6 5 6 2 1 2\n"
            "3 1 3 5 6 5 2\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
}

TEST(JumpPath, tour_of_all_42_cells_fills_every_place_of_the_value_order) {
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
  std::vector<std::string> Lines;
  std::string Marks;       // PathFault as a picture
  int32_t ShownScore;      // 0 unless both verdicts hold
  std::string ValueOrder;  // its first row; the others stay empty in every case here
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const PathCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PathWalk : public testing::TestWithParam<PathCase> {};

TEST_P(PathWalk, marks_scores_and_orders_the_pips) {
  const PathCase& Case = GetParam();
  const CalcState Result = RunCalc(Case.Lines);

  EXPECT_TRUE(Result.LayoutOk);
  EXPECT_EQ(MarkPicture(Result.PathFault), Case.Marks);
  EXPECT_EQ(Result.PathOk, Case.Marks == NoMarks);
  EXPECT_EQ(Result.PathScore, Case.ShownScore);
  EXPECT_EQ(NumberPicture(Result.ValueOrder), WithOnlyFirstRow(Case.ValueOrder));
}

const std::vector<std::string> Example = ExampleLines();

INSTANTIATE_TEST_SUITE_P(
    JumpPath, PathWalk,
    testing::Values(
        PathCase{"a_board_whose_only_number_is_1_scores_the_start_pip",
                 ExampleLayoutWith({"", "", "", "0,0,0,1"}), NoMarks, 6, "6 0 0 0 0 0 0"},
        PathCase{"a_number_on_two_cells_accepts_both_in_reading_order",
                 // 1 at (1,1); 2 at (2,3) and (4,4), each a jump from the one before; 3 at (2,5).
                 ExampleLayoutWith({"1", "0,0,2,0,3", "", "0,0,0,2"}), NoMarks, 1 + 6 + 12 + 15,
                 "1 3 6 5 0 0 0"},
        PathCase{"every_cell_holding_the_number_is_tested_though_one_is_marked",
                 // 2 at (1,4) is no jump from (1,1) but 2 at (2,3) is; 3 is then not sought.
                 ExampleLayoutWith({"1,0,0,2", "0,0,2", "", "0,0,0,3"}),
                 ". . . X . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n",
                 0, "1 3 0 0 0 0 0"},
        PathCase{"numbers_above_42_are_never_visited", ExampleLayoutWith({"1,43,99", "0,0,2"}),
                 NoMarks, 1 + 6, "1 3 0 0 0 0 0"},
        PathCase{"step_that_is_no_knights_move_is_marked",
                 WithLine(WithLine(Example, 11, "0,0,0,0,2,18,0"), 12, "0,0,0,0,0,9,3"),
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . X . .\n"
                 ". . . . . . .\n",
                 0, "4 0 0 0 0 0 0"},
        PathCase{"last_cell_holding_1_is_the_start", WithLine(Example, 12, "1,0,0,0,0,9,2"),
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . X\n",
                 0, "6 0 0 0 0 0 0"},
        PathCase{"three_digit_number_is_marked_and_the_walk_accepts_nothing",
                 WithLine(Example, 7, "0,6,0,0,13,16,210"),
                 ". . . . . . X\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n"
                 ". . . . . . .\n",
                 0, "4 0 0 0 0 0 0"},
        PathCase{"six_lines_give_no_start_and_no_fault",
                 std::vector<std::string>(Example.begin(), Example.begin() + 6), NoMarks, 0,
                 "0 0 0 0 0 0 0"}),
    [](const testing::TestParamInfo<PathCase>& Info) { return Info.param.Name; });

TEST(JumpPath, gap_in_the_numbers_ends_the_path_without_a_fault) {
  const CalcState Result = RunCalc(WithLine(ExampleLines(), 9, "0,0,7,12,0,4,17"));
  EXPECT_EQ(MarkPicture(Result.PathFault), NoMarks);
  EXPECT_TRUE(Result.PathOk);
  EXPECT_EQ(Result.PathScore, 342);
  EXPECT_EQ(NumberPicture(Result.ValueOrder),
            "4 6 5 3 4 1 2\n"
            "3 6 5 6 2 1 2\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
}

TEST(JumpPath, bad_token_ends_its_own_line_only) {
  const CalcState Result = RunCalc(WithLine(ExampleLines(), 8, "0,0,0,5,200,11,14"));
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
  std::string Numbers;  // the row of OrderGrid
  std::string Marks;    // the row of PathFault
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const OrderLineCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class OrderLineReading : public testing::TestWithParam<OrderLineCase> {};

TEST_P(OrderLineReading, reads_its_numbers_and_marks_its_bad_token) {
  const OrderLineCase& Case = GetParam();
  CalcState State;
  StartCalc(State);
  ReadOrderRows(State, TStringList(ExampleLayoutWith({Case.Line})));

  EXPECT_EQ(FirstRow(NumberPicture(State.OrderGrid)), Case.Numbers);
  EXPECT_EQ(FirstRow(MarkPicture(State.PathFault)), Case.Marks);
  EXPECT_EQ(State.PathOk, Case.Marks == ". . . . . . .");
}

INSTANTIATE_TEST_SUITE_P(
    JumpPath, OrderLineReading,
    testing::Values(
        OrderLineCase{"one_and_two_digit_numbers_with_leading_zeros", "99,10,00,07,5",
                      "99 10 0 7 5 0 0", ". . . . . . ."},
        OrderLineCase{"a_run_of_commas_is_one_separator", "1,,,2,,,,3,,", "1 2 3 0 0 0 0",
                      ". . . . . . ."},
        OrderLineCase{"blanks_join_digits", "1 3, 0, 6", "13 0 6 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"letters_and_other_characters_are_dropped", "1x;2,A7-,b", "12 7 0 0 0 0 0",
                      ". . . . . . ."},
        OrderLineCase{"nul_and_non_ascii_bytes_are_dropped",
                      "1\0,\xC3\xA9"
                      "2\xFF,3\x80"s,
                      "1 2 3 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"numbers_after_the_seventh_are_ignored", "1,2,3,4,5,6,7,8,999,,x",
                      "1 2 3 4 5 6 7", ". . . . . . ."},
        OrderLineCase{"present_empty_line_reads_nothing", "", "0 0 0 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"comma_before_the_first_number_is_marked", ",5,6", "0 0 0 0 0 0 0",
                      "X . . . . . ."},
        OrderLineCase{"line_of_commas_is_marked_once", ",,,,", "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"three_digits_with_leading_zeros_are_marked", "5,007,8", "5 0 0 0 0 0 0",
                      ". X . . . . ."},
        OrderLineCase{"bad_token_ends_the_line", "123,4", "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"a_22_digit_run_is_a_fault_not_an_overflow", "1234567890123456789012,3",
                      "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"a_million_digits_are_one_bad_token", std::string(1'000'000, '7') + ",1",
                      "0 0 0 0 0 0 0", "X . . . . . ."},
        OrderLineCase{"a_million_commas_are_one_separator", "4" + std::string(1'000'000, ',') + "5",
                      "4 5 0 0 0 0 0", ". . . . . . ."},
        OrderLineCase{"a_megabyte_after_the_seventh_number_is_ignored",
                      "1,2,3,4,5,6,7," + std::string(1 << 20, ','), "1 2 3 4 5 6 7",
                      ". . . . . . ."}),
    [](const testing::TestParamInfo<OrderLineCase>& Info) { return Info.param.Name; });

TEST(JumpPath, lines_after_the_twelfth_are_never_read) {
  std::vector<std::string> Lines = ExampleLines();
  Lines.resize(5000, ",bad,123456789,1");
  EXPECT_EQ(RunCalc(Lines), RunCalc(ExampleLines()));
}
