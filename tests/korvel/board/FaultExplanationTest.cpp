// The explanation of every marked cell: one case for each kind of fault the two checks mark,
// with the text, the cells and the words, and the rule that records and red cells agree.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "korvel/board/FaultExplanation.h"
#include "korvel/board/PuzzleCheck.h"
#include "tests/korvel/testkit/CalcRun.h"

// A record as it reads in a case, so a failure prints two lists of faults.
void PrintTo(const Fault& F, std::ostream* Out) {
  *Out << "{" << F.Row << ", " << F.Column << ", " << FaultKindName(F.Kind) << ", \""
       << F.Explanation << "\"}";
}

namespace {

// Expected is the complete list, so a case fails on a missing record, an extra one, or the right
// ones in another order. An empty list means the text must produce no fault.
struct ExplanationCase {
  std::string Name;
  std::vector<std::string> Lines;
  std::vector<Fault> Expected;  // in the order the cells are marked
};

// Without this overload gtest would print the parameter as raw bytes. It is found through the
// namespace of its argument, so it has to stay in the same namespace as ExplanationCase.
void PrintTo(const ExplanationCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class Explanation : public testing::TestWithParam<ExplanationCase> {};

// Checks the same faults by two routes: as the ordered list of records, and by asking for the
// words that belong to a single cell.
TEST_P(Explanation, NamesTheFaultOfEachMarkedCell) {
  const ExplanationCase& Case = GetParam();
  const CalcState Result = RunCalc(Case.Lines);
  // Both sides are turned into text by the PrintTo for Fault above, so row, column, kind and words
  // are compared together and a mismatch shows both lists in readable form.
  EXPECT_EQ(testing::PrintToString(Result.Faults), testing::PrintToString(Case.Expected));
  // CalcFault must return an empty string for the finished state; DescribeCalc only adds its text
  // to the message when it does not.
  EXPECT_EQ(CalcFault(Result), "") << DescribeCalc(Result);
  // A repeated pair has one record for each half, and both cells must answer with the same
  // sentence. For a text without faults the loop has nothing to do.
  for (const Fault& F : Case.Expected) {
    EXPECT_EQ(FaultExplanation(Result, F.Row, F.Column), F.Explanation);
  }
}

const std::vector<std::string> Example = ExampleLines();

// The quoted text is what was typed, so `7u` appears whole although the reading drops the 7. Long
// quotes are cut after 16 characters: `1234 5678 9012 3456 7` loses its blanks, counts 17 digits
// and shows the first 16 with an ellipsis. In the last case 11 stands at (2,6) and 12 at (5,3),
// three rows and three columns apart, so no knight's move joins them. The prefix FaultKinds keeps
// these tests in a suite apart from the plain Explanation test below.
INSTANTIATE_TEST_SUITE_P(
    FaultKinds, Explanation,
    testing::Values(
        ExplanationCase{"ExampleHasNoFault", Example, {}},
        ExplanationCase{"LetterWhereAPipIsDueIsQuotedAsTyped",
                        WithLine(Example, 2, "1u 2u 3u 7u 5u 6u 2u"),
                        {{2, 4, FaultKind::PipMissing,
                          "row 2, column 4: `7u` is not a pip 1 to 6 with H or U"}}},
        ExplanationCase{"JunkWhereAPipIsDueIsQuotedAndCut",
                        WithLine(Example, 1, "1u xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx \x01\xFF"),
                        {{1, 2, FaultKind::PipMissing,
                          "row 1, column 2: `xxxxxxxxxxxxxxxx\xE2\x80\xA6` is not a pip 1 to 6 "
                          "with H or U"}}},
        ExplanationCase{"ShortRowEndsAfterItsLastToken",
                        WithLine(Example, 3, "2u 2u 2u 2u 3u 3u"),
                        {{3, 7, FaultKind::PipMissing,
                          "row 3, column 7: the line ends after 6 of its 7 cells"}}},
        ExplanationCase{"PresentBlankRowIsEmpty",
                        WithLine(Example, 1, "  "),
                        {{1, 1, FaultKind::PipMissing, "row 1, column 1: the line is empty"}}},
        ExplanationCase{
            "PipWithoutLetter",
            WithLine(Example, 2, "1u 2u 3 4u 5u 6u 2u"),
            {{2, 3, FaultKind::LetterMissing, "row 2, column 3: pip 3 has no H or U after it"}}},
        ExplanationCase{"AcrossInColumn7AndDownInRow6",
                        WithLine(Example, 5, "3u 4u 4u 4u 5u 5u 6h"),
                        {{5, 7, FaultKind::AcrossUnpaired,
                          "row 5, column 7: says H, but there is no cell to its right"},
                         {6, 7, FaultKind::DownUnpaired,
                          "row 6, column 7: says U, but there is no cell below it"}}},
        ExplanationCase{"AcrossBesideACellSayingUOrTakenFromAbove",
                        {"1h 2u 3h 3h 4h 4h 5u", "6h 2u 1h 1h 6h 6h 5u"},
                        {{1, 1, FaultKind::AcrossUnpaired,
                          "row 1, column 1: says H, but the cell to its right says U"},
                         {2, 1, FaultKind::AcrossUnpaired,
                          "row 2, column 1: says H, but the cell to its right already pairs "
                          "with the cell above it"}}},
        ExplanationCase{"DownAboveACellSayingH",
                        WithLine(Example, 6, "6u 4u 5u 6u 5u 6u 6h"),
                        {{5, 7, FaultKind::DownUnpaired,
                          "row 5, column 7: says U, but the cell below it says H"},
                         {6, 7, FaultKind::AcrossUnpaired,
                          "row 6, column 7: says H, but there is no cell to its right"}}},
        ExplanationCase{"DownAboveARowTheTextLacks",
                        {"1h 1h 2h 2h 3h 3h 4u"},
                        {{1, 7, FaultKind::DownUnpaired,
                          "row 1, column 7: says U, but the text has no line for row 2"}}},
        ExplanationCase{"RepeatedPairDownNamesTheFirstDomino",
                        WithLine(Example, 2, "1u 1u 3u 4u 5u 6u 2u"),
                        {{1, 2, FaultKind::PairRepeated,
                          "rows 1 and 2, column 2: pips 1 and 1 again, as the domino at rows 1 "
                          "and 2, column 1"},
                         {2, 2, FaultKind::PairRepeated,
                          "rows 1 and 2, column 2: pips 1 and 1 again, as the domino at rows 1 "
                          "and 2, column 1"}}},
        ExplanationCase{"RepeatedPairAcross",
                        {"1h 1h 2h 5h 3h 3h 4u", "5h 2h 6h 6h 3h 4h 4u"},
                        {{2, 1, FaultKind::PairRepeated,
                          "row 2, columns 1 and 2: pips 2 and 5 again, as the domino at row 1, "
                          "columns 3 and 4"},
                         {2, 2, FaultKind::PairRepeated,
                          "row 2, columns 1 and 2: pips 2 and 5 again, as the domino at row 1, "
                          "columns 3 and 4"}}},
        ExplanationCase{
            "ThreeDigitNumber",
            WithLine(Example, 7, "0,6,0,0,13,16,123"),
            {{1, 7, FaultKind::NumberMalformed, "row 1, column 7: `123` has three digits"}}},
        ExplanationCase{"ManyDigitNumberIsCut",
                        WithLine(Example, 8, "1234 5678 9012 3456 7,0"),
                        {{2, 1, FaultKind::NumberMalformed,
                          "row 2, column 1: `1234567890123456\xE2\x80\xA6` has 17 digits"}}},
        ExplanationCase{"CommaBeforeTheFirstNumber",
                        WithLine(Example, 8, ",0,0,5,20,11,14"),
                        {{2, 1, FaultKind::NumberMalformed,
                          "row 2, column 1: the line begins with a comma, where a number is due"}}},
        ExplanationCase{"StepFromTheStartThatIsNoKnightsMove",
                        WithLine(WithLine(Example, 11, "0,0,0,0,2,18,0"), 12, "0,0,0,0,0,9,3"),
                        {{5, 5, FaultKind::NotKnightsMove,
                          "row 5, column 5: 2 is not a knight's move from 1 at row 4, column 6"}}},
        ExplanationCase{"LaterStepNamesTheCellItComesFrom",
                        WithLine(WithLine(Example, 9, "0,0,7,0,15,4,17"), 11, "0,0,12,0,3,18,0"),
                        {{5, 3, FaultKind::NotKnightsMove,
                          "row 5, column 3: 12 is not a knight's move from 11 at row 2, "
                          "column 6"}}}),
    [](const testing::TestParamInfo<ExplanationCase>& Info) { return Info.param.Name; });

TEST(Explanation, ACellWithoutMarkHasNoneAndCalcClearsTheLastOnes) {
  // One state serves both checks on purpose. RunCalc hands back a state for each call and could
  // not show whether old explanations survive a second check.
  CalcState State;
  CheckPuzzle(State, TStringList(WithLine(Example, 2, "1u 2u 3 4u 5u 6u 2u")));
  EXPECT_NE(FaultExplanation(State, 2, 3), "");
  // Reading stopped at column 3, so (2,4) was never read. An unread cell carries no fault of its
  // own and gets an empty explanation.
  EXPECT_EQ(FaultExplanation(State, 2, 4), "");
  CheckPuzzle(State, TStringList(Example));
  // The cell explained a moment ago must now be silent. If records were only added and never
  // cleared, the old sentence would still be found here.
  EXPECT_EQ(FaultExplanation(State, 2, 3), "");
}

}  // namespace
