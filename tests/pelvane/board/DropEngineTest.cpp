// The drop engine on the start sequence's worked results, on the cases a user can type, and on
// many generated sequences where stepping and playing must agree and every letter must settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/Constants.h"
#include "tests/pelvane/testkit/BoardText.h"

namespace {

// Each test plays on a state of its own, an empty board waiting for the first letter.
class DropEngineTest : public testing::Test {
 protected:
  EngineState E;
};

// What stepping a sequence to its end took.
struct SteppingRun {
  int32_t Clicks = 0;
  int32_t Moves = 0;
  int32_t Pushes = 0;
  int32_t MisreportedPushes = 0;  // moves whose push report disagrees with where they went
  int32_t Rests = 0;
  int32_t MostMovesOfOneLetter = 0;
  int32_t LastRestCell = 0;
  bool Finished = false;  // reported at the last click and at no earlier one
  bool LastClickRested = false;
};

// A push is the one move that neither falls to the cell below nor slides to a side; the
// falling piece takes the cell below, whose piece goes on falling in its own colour.
bool ReportsItsPush(const EngineState& E, const PieceMove& Move) {
  const TriCell& From = E.BoardTable[Move.FromCell == 0 ? 1 : Move.FromCell];
  const bool Push = Move.FromCell != 0 && Move.ToCell != From.below && Move.ToCell != From.left &&
                    Move.ToCell != From.right;
  return Move.PushedCell == (Push ? From.below : 0) &&
         (!Push || (Move.PushedOutFalling && E.FallingColour != 0)) &&
         Move.PushedOutFalling == (E.FallingColour != 0);
}

// Clicks the step command until it reports the end; a letter makes at most 12 clicks, so a run
// that needs more than 13 per position has looped.
SteppingRun StepToEnd(EngineState& E, std::string_view Text) {
  SteppingRun Run;
  int32_t MovesOfLetter = 0;
  while (Run.Clicks < 13 * CellCount && !Run.Finished) {
    const int32_t Falling = E.FallingCell;
    const DropStep Step = StepDrop(E, Text);
    ++Run.Clicks;
    Run.Finished = Step.Finished;
    Run.LastClickRested = Step.Move.Rested;
    if (Step.Move.Rested) {
      ++Run.Rests;
      Run.LastRestCell = Falling;
      MovesOfLetter = 0;
    } else if (Step.Move.ToCell != 0) {
      ++Run.Moves;
      Run.Pushes += Step.Move.PushedCell != 0;
      Run.MisreportedPushes += !ReportsItsPush(E, Step.Move);
      Run.MostMovesOfOneLetter = std::max(Run.MostMovesOfOneLetter, ++MovesOfLetter);
    }
  }
  return Run;
}

TEST_F(DropEngineTest, StartSequencePlaysIntoTheWorkedBoard) {
  PlaySequence(E, StartSequence);
  EXPECT_EQ(ColourString(E.BoardTable), StartBoard);
  EXPECT_EQ(E.SeqPos, 37);
  EXPECT_EQ(E.FallingCell, 0);
  EXPECT_EQ(E.FallingColour, 0);
}

// The engine plays on the state it is given and on nothing else: two states played apart
// end as one state played alone, and a copy saved before is the state restored.
TEST_F(DropEngineTest, PlaysOnlyOnTheStateItIsGiven) {
  for (int32_t Click = 0; Click < 34; ++Click) StepDrop(E, StartSequence);
  const EngineState Saved = E;  // mid-push: a pushed-out piece is falling
  ASSERT_NE(Saved.FallingColour, 0);
  EngineState Other;
  PlaySequence(Other, "RGBY");
  EXPECT_EQ(E, Saved);
  EXPECT_EQ(ColourString(Other.BoardTable), "./.../...../......./....Y..../....RBG....");
  PlaySequence(E, "G");
  E = Saved;
  PlaySequence(E, "G");
  EngineState Replayed;
  PlaySequence(Replayed, "RGBYR");
  EXPECT_EQ(ColourString(E.BoardTable), ColourString(Replayed.BoardTable));
}

TEST_F(DropEngineTest, FirstFiveLettersFallSlidePushAndRestAsWorkedOut) {
  std::vector<std::string> Letters(1);
  while (E.SeqPos <= 5) {
    const PieceMove Move = StepDrop(E, StartSequence).Move;
    if (Move.Rested) {
      Letters.back() += "rest";
      Letters.emplace_back();
    } else {
      Letters.back() += std::to_string(Move.FromCell) + ">" + std::to_string(Move.ToCell) + " ";
    }
  }
  Letters.pop_back();
  const std::vector<std::string> Expected = {
      "0>1 1>3 3>7 7>13 13>21 21>31 31>30 rest",  // R slides left off the bottom
      "0>1 1>3 3>7 7>13 13>21 21>31 31>32 rest",  // G finds 30 taken and slides right
      "0>1 1>3 3>7 7>13 13>21 21>31 rest",        // B: both sides of 31 taken
      "0>1 1>3 3>7 7>13 13>21 rest",              // Y: 21 is an up cell over a full 31
      // R pushes the Y out of 21; the Y leaves from 20 and settles in 28.
      "0>1 1>3 3>7 7>13 13>20 20>19 19>29 29>28 rest",
  };
  EXPECT_EQ(Letters, Expected);
  EXPECT_EQ(ColourString(E.BoardTable), "./.../...../......./....R..../..Y.RBG....");
  EXPECT_EQ(E.SeqPos, 6);
}

TEST_F(DropEngineTest, SteppingTheStartSequenceTakesItsWorkedClicksAndEndsOnTheSameBoard) {
  const SteppingRun Run = StepToEnd(E, StartSequence);
  EXPECT_TRUE(Run.Finished);
  EXPECT_EQ(Run.Clicks, 245);
  EXPECT_EQ(Run.Moves, 209);
  EXPECT_EQ(Run.Pushes, 22);
  EXPECT_EQ(Run.MisreportedPushes, 0);
  EXPECT_EQ(Run.Rests, 36);
  EXPECT_EQ(E.SeqPos, 40);
  EXPECT_EQ(ColourString(E.BoardTable), StartBoard);
}

TEST_F(DropEngineTest, GeneratedSequencesStepAndPlayAlikeAndFillTheBoard) {
  const uint32_t Seed = 20240615;
  std::mt19937 Generator(Seed);
  const std::string_view Letters = "RYGBrygb";
  for (int32_t Case = 0; Case < 400; ++Case) {
    std::string Text;
    for (int32_t I = 0; I < CellCount; ++I) Text += Letters[Generator() % Letters.size()];
    SCOPED_TRACE(testing::Message() << "seed " << Seed << ", case " << Case << ": " << Text);

    E = EngineState{};
    const SteppingRun Run = StepToEnd(E, Text);
    const std::string Stepped = ColourString(E.BoardTable);
    E = EngineState{};
    PlaySequence(E, Text);

    ASSERT_TRUE(Run.Finished);
    EXPECT_EQ(Run.Rests, 36);
    EXPECT_LE(Run.MostMovesOfOneLetter, 11);
    EXPECT_EQ(Run.LastRestCell, 1);
    EXPECT_EQ(Run.MisreportedPushes, 0);
    EXPECT_EQ(Stepped, ColourString(E.BoardTable));
    EXPECT_EQ(Stepped.find('.'), std::string::npos);
  }
}

TEST_F(DropEngineTest, GeneratedTextsWithNoiseStepToTheirEndAndPlayAlike) {
  // Characters without a colour: blanks, other letters, code points of several bytes and bytes
  // that are not UTF-8. The step command does not trim, so it is given the trimmed text.
  const std::vector<std::string> Pieces = {
      "R",    "Y",       "G", "B", "r", "g", " ", "\t", "x", "\xC3\xA9", "\xF0\x9F\x98\x80",
      "\xFF", "\xE2\x82"};
  const uint32_t Seed = 77031;
  std::mt19937 Generator(Seed);
  for (int32_t Case = 0; Case < 300; ++Case) {
    std::string Text;
    const uint32_t Length = Generator() % 48;
    for (uint32_t I = 0; I < Length; ++I) Text += Pieces[Generator() % Pieces.size()];
    SCOPED_TRACE(testing::Message()
                 << "seed " << Seed << ", case " << Case << ": \"" << Text << "\"");
    E = EngineState{};
    const SteppingRun Run = StepToEnd(E, Trim(Text));
    const std::string Stepped = ColourString(E.BoardTable);
    E = EngineState{};
    PlaySequence(E, Text);

    ASSERT_TRUE(Run.Finished);
    EXPECT_LE(Run.MostMovesOfOneLetter, 11);
    EXPECT_EQ(Stepped, ColourString(E.BoardTable));
  }
}

TEST(SequenceColoursTest, PositionsCountCharactersNotBytes) {
  const std::string Dots35(35, '.');
  std::string Accents;
  for (int32_t I = 0; I < 35; ++I) Accents += "\xC3\xA9";  // é, two bytes
  const struct {
    const char* Name;
    std::string Text;
    std::string Expected;
  } Cases[] = {
      {"lower_case_reads_as_capitals", "RyGbx", "RYGB" + std::string(32, '.')},
      {"blanks_and_other_letters_have_no_colour", " R\tA", ".R" + std::string(34, '.')},
      {"empty_text_has_no_colour", "", std::string(36, '.')},
      {"two_byte_character_is_one_position", Accents + "R", Dots35 + "R"},
      {"four_byte_character_is_one_position", "\xF0\x9F\x98\x80Y", ".Y" + std::string(34, '.')},
      {"bad_byte_is_one_position", std::string(35, '\xFF') + "G", Dots35 + "G"},
      {"cut_off_character_is_a_position_a_byte",
       "\xE2\x82"
       "B",
       "..B" + std::string(33, '.')},
      {"stray_continuation_byte_is_one_position", "\x80R", ".R" + std::string(34, '.')},
      {"overlong_form_is_bad_bytes", "\xC0\xAFR", "..R" + std::string(33, '.')},
      {"surrogate_is_bad_bytes", "\xED\xA0\x80Y", "...Y" + std::string(32, '.')},
      {"cut_off_character_at_the_end_reads_no_further", "R\xF0\x9F", "R" + Dots35},
      {"only_the_first_36_positions_are_read", std::string(36, 'B') + "RRR", std::string(36, 'B')},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(CellLetters(SequenceColours(Case.Text)), Case.Expected) << Case.Name;
  }
}

TEST_F(DropEngineTest, StepPassesPositionsWithoutColourWithinTheSameClick) {
  const DropStep Step = StepDrop(E, " \tr");
  EXPECT_EQ(Step.Move, (PieceMove{.FromCell = 0, .ToCell = 1}));
  EXPECT_FALSE(Step.Finished);
  EXPECT_EQ(E.SeqPos, 3);
  EXPECT_EQ(ColourString(E.BoardTable), "R/.../...../......./........./...........");
}

TEST_F(DropEngineTest, StepOnATextWithoutColourFinishesAtOnce) {
  const DropStep Step = StepDrop(E, "  x?\xC3\xA9");
  EXPECT_EQ(Step.Move, PieceMove{});
  EXPECT_TRUE(Step.Finished);
  EXPECT_EQ(E.SeqPos, 40);
}

TEST_F(DropEngineTest, StepFinishesInTheClickWhereTheLastLetterRests) {
  // R and G take 8 clicks each (entry, five falls, a slide, the rest), B 7 (it rests in 31)
  // and Y 6 (it rests in 21, above them).
  const struct {
    const char* Name;
    std::string Text;
    int32_t Clicks;
    std::string_view Board;
  } Cases[] = {
      {"text_shorter_than_36", "RG", 16, "./.../...../......./........./....R.G...."},
      {"letters_followed_by_blanks", "RGBY" + std::string(40, ' '), 29,
       "./.../...../......./....Y..../....RBG...."},
      {"blanks_and_other_characters_between_and_after", "R \txG?? ", 16,
       "./.../...../......./........./....R.G...."},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    E = EngineState{};
    const SteppingRun Run = StepToEnd(E, Case.Text);
    EXPECT_TRUE(Run.Finished);
    EXPECT_EQ(Run.Clicks, Case.Clicks);
    EXPECT_EQ(Run.LastClickRested, true) << "the end came in a click of its own";
    EXPECT_EQ(ColourString(E.BoardTable), Case.Board);
    EXPECT_EQ(E.SeqPos, 40);
  }
}

TEST_F(DropEngineTest, LettersPastTheLastPositionAreNeverDropped) {
  const std::string Text = std::string(StartSequence) + "RRRR";
  EXPECT_TRUE(StepToEnd(E, Text).Finished);
  for (int32_t Click = 0; Click < 3; ++Click) {
    const DropStep Step = StepDrop(E, Text);
    EXPECT_EQ(Step.Move, PieceMove{});
    EXPECT_TRUE(Step.Finished);
    EXPECT_EQ(E.SeqPos, 40);
  }
  EXPECT_EQ(ColourString(E.BoardTable), StartBoard);

  // After the play-all the step only repeats the end as well.
  E = EngineState{};
  PlaySequence(E, Text);
  const DropStep Step = StepDrop(E, Text);
  EXPECT_EQ(Step.Move, PieceMove{});
  EXPECT_TRUE(Step.Finished);
  EXPECT_EQ(ColourString(E.BoardTable), StartBoard);
}

TEST_F(DropEngineTest, StepCountsALeadingBlankAsAPosition) {
  const SteppingRun Run = StepToEnd(E, " " + std::string(StartSequence));
  EXPECT_TRUE(Run.Finished);
  EXPECT_EQ(Run.Rests, 35);
}

TEST_F(DropEngineTest, PlayIgnoresCaseAndSurroundingBlanks) {
  const struct {
    const char* Name;
    std::string Text;
    std::string SameAs;
  } Cases[] = {
      {"lower_case_plays_as_capitals", "rgbyrgbyrgbyrgbyrgbyrgbyrgbyrgbyrgby",
       std::string(StartSequence)},
      {"leading_and_trailing_blanks_are_trimmed", " \t\nrGbY  \r\n", "RGBY"},
      {"blank_inside_is_passed_over", "RG  BY", "RGBY"},
  };
  for (const auto& Case : Cases) {
    E = EngineState{};
    PlaySequence(E, Case.SameAs);
    const std::string Expected = ColourString(E.BoardTable);
    E = EngineState{};
    PlaySequence(E, Case.Text);
    EXPECT_EQ(ColourString(E.BoardTable), Expected) << Case.Name;
    EXPECT_EQ(E.SeqPos, 37) << Case.Name;
  }
}

TEST_F(DropEngineTest, PlayOfATextWithoutColourChangesNoCell) {
  for (const std::string Text : {"", "   ", "xqz!?", "\t\r\n", "\xC3\xA9\xE2\x82\xAC"}) {
    SCOPED_TRACE(testing::Message() << "text \"" << Text << "\"");
    E = EngineState{};
    PlaySequence(E, "RGBYR");
    const std::string Before = ColourString(E.BoardTable);
    PlaySequence(E, Text);
    EXPECT_EQ(ColourString(E.BoardTable), Before);
    EXPECT_EQ(E.SeqPos, 37);
  }
}

TEST_F(DropEngineTest, PlayOnAFullBoardOnlyRecoloursTheApex) {
  PlaySequence(E, StartSequence);
  PlaySequence(E, " b?G x y\n");
  std::string Expected(StartBoard);
  Expected[0] = 'Y';  // the last letter with a colour
  EXPECT_EQ(ColourString(E.BoardTable), Expected);
  EXPECT_EQ(E.SeqPos, 37);
  EXPECT_EQ(E.FallingCell, 0);
}

TEST_F(DropEngineTest, PlayContinuesAFallingPieceAsThePieceOfTheFirstPosition) {
  StepDrop(E, "R");
  StepDrop(E, "R");
  ASSERT_EQ(E.FallingCell, 3);
  PlaySequence(E, "G");
  // The piece now falls as G, which slides left first at the bottom.
  EXPECT_EQ(ColourString(E.BoardTable), "./.../...../......./........./....G......");
  EXPECT_EQ(E.FallingCell, 0);
  EXPECT_EQ(E.SeqPos, 37);
}

TEST_F(DropEngineTest, PlayContinuesAPushedOutPieceInItsOwnColour) {
  // Click 34 of the start sequence is its first push: the Y pushed out of 21 is falling.
  for (int32_t Click = 0; Click < 34; ++Click) StepDrop(E, StartSequence);
  ASSERT_EQ(E.FallingColour, ColourOfLetter('Y'));
  PlaySequence(E, "G");
  const std::string Continued = ColourString(E.BoardTable);
  E = EngineState{};
  PlaySequence(E, "RGBYR");
  EXPECT_EQ(Continued, ColourString(E.BoardTable));
}

}  // namespace
