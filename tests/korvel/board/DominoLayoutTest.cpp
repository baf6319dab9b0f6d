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

int32_t DominoCount(const CalcState& Result) {
  int32_t Highest = 0;
  for (const auto& Row : Result.DominoNo)
    Highest = std::max(Highest, *std::ranges::max_element(Row));
  return Highest;
}

}  // namespace

TEST(DominoLayout, example_pairs_into_21_upright_dominoes_in_reading_order) {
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
  EXPECT_EQ(NumberPicture(Result.DominoNo),
            "1 2 3 4 5 6 7\n"
            "1 2 3 4 5 6 7\n"
            "8 9 10 11 12 13 14\n"
            "8 9 10 11 12 13 14\n"
            "15 16 17 18 19 20 21\n"
            "15 16 17 18 19 20 21\n");
  EXPECT_EQ(Result.LinkGrid, BoardArray{}) << "every formed domino gives its links back";
  for (int32_t Low = 0; Low <= MaxPip; ++Low) {
    for (int32_t High = 0; High <= MaxPip; ++High) {
      const bool InSet = Low >= 1 && Low <= High;
      EXPECT_EQ(Result.UsedPairs[Low][High], InSet ? 1 : 0) << Low << "-" << High;
    }
  }
}

TEST(DominoLayout, dominoes_are_numbered_by_their_left_or_upper_cell) {
  const CalcState Result = RunCalc(std::vector<std::string>{
      "1u 1u 1u 1u 1u 3h 3h",
      "1u 2u 3u 4u 5u 4h 4h",
  });
  EXPECT_TRUE(Result.LayoutOk);
  EXPECT_EQ(NumberPicture(Result.DominoNo),
            "1 2 3 4 5 6 6\n"
            "1 2 3 4 5 7 7\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
}

TEST(DominoLayout, reading_stops_at_the_first_bad_token_and_keeps_what_came_before) {
  // Row 2 has a digit without its letter at column 3; rows 3 to 6 are never read.
  const CalcState Result = RunCalc(WithLine(ExampleLines(), 2, "1u 2u 3 4u 5u 6u 2u"));
  EXPECT_EQ(NumberPicture(Result.PipGrid),
            "1 1 1 1 1 1 2\n"
            "1 2 3 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n");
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
  std::string Name;
  std::vector<std::string> Lines;
  std::string Marks;  // LayoutFault as a picture
  int32_t Dominoes;   // how many dominoes were formed
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const LayoutCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class LayoutFaults : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutFaults, marks_exactly_the_faulty_cells) {
  const LayoutCase& Case = GetParam();
  const CalcState Result = RunCalc(Case.Lines);
  const bool Clean = Case.Marks == NoMarks;

  EXPECT_EQ(MarkPicture(Result.LayoutFault), Case.Marks);
  EXPECT_EQ(Result.LayoutOk, Clean);
  EXPECT_EQ(DominoCount(Result), Case.Dominoes);
  if (!Clean) {
    // A faulty layout keeps the order lines from being read at all.
    EXPECT_EQ(Result.OrderGrid, BoardArray{});
    EXPECT_EQ(Result.PathFault, BoardArray{});
    EXPECT_TRUE(Result.PathOk);
    EXPECT_EQ(Result.PathScore, 0);
  }
}

const std::vector<std::string> Example = ExampleLines();
const std::vector<std::string> FirstTwoLines(Example.begin(), Example.begin() + 2);

INSTANTIATE_TEST_SUITE_P(
    DominoLayout, LayoutFaults,
    testing::Values(LayoutCase{"repeated_pair_marks_only_the_later_domino",
                               WithLine(Example, 2, "1u 1u 3u 4u 5u 6u 2u"),
                               ". X . . . . .\n"
                               ". X . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               21},
                    LayoutCase{"pair_repeats_whichever_half_is_larger",
                               WithLine(WithLine(Example, 1, "1u 1u 2u 1u 1u 1u 2u"), 2,
                                        "1u 2u 1u 4u 5u 6u 2u"),
                               ". . X . . . .\n"
                               ". . X . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               21},
                    LayoutCase{"row_of_six_tokens_is_marked_at_column_7",
                               WithLine(Example, 2, "1u 2u 3u 4u 5u 6u"),
                               ". . . . . . .\n"
                               ". . . . . . X\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"digit_without_letter_is_marked",
                               WithLine(Example, 3, "2u 2 2u 2u 3u 3u 3u"),
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". X . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"last_digit_without_letter_is_marked",
                               WithLine(Example, 6, "6u 4u 5u 6u 5u 6u 6"),
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . X\n",
                               0},
                    LayoutCase{"letter_where_a_digit_is_due_is_marked",
                               WithLine(Example, 1, "1u u1 1u 1u 1u 1u 2u"),
                               ". X . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"pip_7_is_dropped_and_leaves_its_letter_where_a_digit_is_due",
                               WithLine(Example, 1, "1u 7u 1u 1u 1u 1u 2u"),
                               ". X . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"present_empty_row_is_marked_at_column_1", WithLine(Example, 4, ""),
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               "X . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"row_of_only_dropped_characters_is_marked_at_column_1",
                               WithLine(Example, 4, "0 x, 9;"),
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               "X . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"h_pair_in_columns_6_and_7_is_a_domino",
                               {"1u 1u 1u 1u 1u 3h 3h", "1u 2u 3u 4u 5u 4h 4h"},
                               NoMarks,
                               7},
                    LayoutCase{"h_in_column_7_is_marked",
                               {"1u 1u 1u 1u 1u 1u 3h", "1u 2u 3u 4u 5u 6u 4h"},
                               ". . . . . . X\n"
                               ". . . . . . X\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               6},
                    LayoutCase{"h_run_of_odd_length_marks_its_last_cell",
                               // (2,3) finds its neighbour already taken by the domino from (1,4).
                               {"1h 2h 3h 4u 5u 6u 2u", "2h 3h 4h 4u 5u 6u 4u"},
                               ". . X . . . .\n"
                               ". . X . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               6},
                    LayoutCase{"u_run_of_odd_length_marks_its_last_cell",
                               {Example[0], Example[1], "2u 3h 3h 4h 4h 5h 5h"},
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               "X . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               10},
                    LayoutCase{"u_in_row_6_without_a_partner_above_is_marked",
                               WithLine(Example, 5, "3h 4u 4u 4u 5u 5u 6u"),
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               "X . . . . . .\n"
                               "X . . . . . .\n",
                               20},
                    LayoutCase{"u_above_a_missing_line_is_marked",
                               {Example[0]},
                               "X X X X X X X\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n"
                               ". . . . . . .\n",
                               0},
                    LayoutCase{"two_lines_of_u_form_seven_dominoes", FirstTwoLines, NoMarks, 7},
                    LayoutCase{"missing_lines_mark_nothing", {}, NoMarks, 0}),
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

TEST_P(DominoLineReading, reads_like_the_plain_line) {
  const CalcState Plain = RunCalc(ExampleLines());
  const CalcState Variant = RunCalc(WithLine(ExampleLines(), 1, GetParam().Line));
  EXPECT_EQ(NumberPicture(Variant.PipGrid), NumberPicture(Plain.PipGrid));
  EXPECT_EQ(MarkPicture(Variant.LayoutFault), MarkPicture(Plain.LayoutFault));
  EXPECT_EQ(Variant, Plain);
}

INSTANTIATE_TEST_SUITE_P(
    DominoLayout, DominoLineReading,
    testing::Values(
        SameReadingCase{"capital_letters_read_like_small_ones", "1U 1U 1U 1U 1U 1U 2U"},
        SameReadingCase{"blanks_separate_nothing", "1 u1u 1  u 1u1u1u 2\tu"},
        SameReadingCase{"pips_0_7_8_9_are_dropped", "10u 01u 1u8 1u 19u 1u 2u7"},
        SameReadingCase{"other_characters_are_dropped_anywhere", "1,u;1-u|1.u/1(u)1*u[1]u\r2#u!"},
        SameReadingCase{"nul_bytes_are_dropped", "\0001u\0 1\0u 1u 1u 1u 1u 2u\0"s},
        SameReadingCase{"non_ascii_bytes_are_dropped",
                        "1\xC3\xBCu 1u 1\xE2\x80\x94u \xFF\x80"
                        "1u 1u 1u 2u\xC3"},
        SameReadingCase{"text_after_the_seventh_token_is_ignored", "1u 1u 1u 1u 1u 1u 2u u 9x 3h"},
        SameReadingCase{"a_megabyte_after_the_seventh_token_is_ignored",
                        "1u 1u 1u 1u 1u 1u 2u" + std::string(1 << 20, 'u')}),
    [](const testing::TestParamInfo<SameReadingCase>& Info) { return Info.param.Name; });
