// What a screen reader reads of the triangle window, through Qt's accessibility interface: the
// board told in words as it is played, and the names of the boxes and buttons.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pelvane/Unit1.h"
#include "pelvane/board/BoardDescription.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

// The start sequence played into the empty board (cells 1 to 36) and the cells that count.
constexpr std::array<int32_t, 36> PlayedCodes = {2, 1, 4, 3, 2, 3, 4, 2, 1, 2, 3, 1,
                                                 4, 3, 4, 1, 2, 3, 2, 3, 4, 2, 1, 4,
                                                 1, 2, 3, 2, 3, 1, 4, 3, 4, 1, 4, 1};
// Kept in ascending order because it is also compared with ShownDots, which lists cells from 1
// upwards. Row R starts at cell (R - 1) * (R - 1) + 1, so cell 22 is row 5 cell 6 (22 - 16).
const std::vector<int32_t> PlayedCounted = {3, 6, 8, 20, 22};
const std::string PlayedRows =
    "Row 1: yellow. Row 2: red, blue, green. Row 3: yellow, green, blue, yellow, red. "
    "Row 4: yellow, green, red, blue, green, blue, red. "
    "Row 5: yellow, green, yellow, green, blue, yellow, red, blue, red. "
    "Row 6: yellow, green, yellow, green, red, blue, green, blue, red, blue, red.";
// Starts with a space because it is appended straight to PlayedRows, which ends at its full stop.
const std::string PlayedCount =
    " 5 cells count: row 2 cell 2, row 3 cell 2, row 3 cell 4, row 5 cell 4, row 5 cell 6.";
const std::string FirstMoveRows =
    "Row 1: red. Row 2: empty, empty, empty. Row 3: empty, empty, empty, empty, empty. "
    "Row 4: empty, empty, empty, empty, empty, empty, empty. "
    "Row 5: empty, empty, empty, empty, empty, empty, empty, empty, empty. "
    "Row 6: empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty.";

// Calls DescribeBoard on plain arrays, so the wording is checked without a window. Index 0 of the
// colours is cell 1, while counted and falling cells are numbered from 1 and a falling cell of 0
// means no piece falls.
TEST(BoardDescription, TellsTheRowsTheCountedCellsAndTheFallingPiece) {
  std::array<int32_t, 36> Empty{};
  std::array<int32_t, 36> FirstMove{};
  FirstMove[0] = 1;
  std::array<int32_t, 36> Odd{};
  // Code 9 lies outside the colours 0 to 4. Index 35 is cell 36, so "unknown" is expected as the
  // last word of row 6.
  Odd[35] = 9;
  struct Case {
    std::string Name;
    std::array<int32_t, 36> Colours;
    std::vector<int32_t> Counted;
    int32_t Falling;
    std::string Expected;
  };
  const Case Cases[] = {
      {"empty_board_is_said_in_two_words", Empty, {}, 0, "Empty board."},
      {"played_board_lists_rows_then_counted_cells", PlayedCodes, PlayedCounted, 0,
       PlayedRows + PlayedCount},
      {"counted_cells_in_any_order_are_told_in_cell_order",
       PlayedCodes,
       {22, 3, 20, 8, 6},
       0,
       PlayedRows + PlayedCount},
      {"falling_piece_is_told_with_its_colour_and_place",
       FirstMove,
       {},
       1,
       FirstMoveRows + " Falling: red piece at row 1 cell 1."},
      {"one_counted_cell_is_singular",
       PlayedCodes,
       {36},
       0,
       PlayedRows + " 1 cell counts: row 6 cell 11."},
      {"a_code_that_is_no_colour_reads_unknown",
       Odd,
       {},
       0,
       "Row 1: empty. Row 2: empty, empty, empty. Row 3: empty, empty, empty, empty, empty. "
       "Row 4: empty, empty, empty, empty, empty, empty, empty. "
       "Row 5: empty, empty, empty, empty, empty, empty, empty, empty, empty. "
       "Row 6: empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, unknown."},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(DescribeBoard(C.Colours, C.Counted, C.Falling), C.Expected) << C.Name;
  }
}

// Reads the accessible texts of the window that PelvaneWindow opens for each test; the helpers go
// through the global Form1, so they work only between SetUp and TearDown.
class ReadWindow : public PelvaneWindow {
 protected:
  static QAccessibleInterface* Of(TControl* Control) {
    return QAccessible::queryAccessibleInterface(Control->Handle());
  }
  // Asks for the description again on each call, so a test sees the words as they stand after its
  // latest click.
  static std::string Board() {
    return Of(Form1->Image1)->text(QAccessible::Description).toStdString();
  }
};

TEST_F(ReadWindow, TheBoardIsAPictureWhoseDescriptionFollowsThePlay) {
  QAccessibleInterface* Image = Of(Form1->Image1);
  EXPECT_EQ(Image->role(), QAccessible::Graphic);
  EXPECT_EQ(Image->text(QAccessible::Name).toStdString(), "Board");
  EXPECT_EQ(Board(), "Empty board.");

  Click(Form1->Button2);  // ">": the first piece enters at the apex
  EXPECT_EQ(Board(), FirstMoveRows + " Falling: red piece at row 1 cell 1.");

  // Empties the board and returns to the first letter, so that ">>" below plays the whole sequence
  // and not the rest after one step.
  Click(Form1->Button3);  // "Clear"
  EXPECT_EQ(Board(), "Empty board.");

  Click(Form1->Button1);  // ">>"
  EXPECT_EQ(Board(), PlayedRows + PlayedCount);
  // What the words say is what the screen shows.
  const QImage Shot = ShownPicture();
  EXPECT_EQ(ShownDots(Shot), PlayedCounted);

  // Typing a new sequence empties the board, and its words with it.
  Form1->Edit1->SetText("RRR");
  // Read straight after SetText, with no click or event processing between, so the description
  // must already have followed the change.
  EXPECT_EQ(Board(), "Empty board.");
}

// A score other than "0" is the sign that play has ended, which works because this sequence scores
// 5. At no more than 11 moves a letter, 36 letters need about 396 clicks, so the limit of 2000
// only stops a run whose score never changes.
TEST_F(ReadWindow, SteppingToTheEndCountsTheCellsAsPlayingAllDoes) {
  // Each ">" moves one piece; the click that rests the last one counts the score.
  for (int Click36 = 0; Click36 < 2000 && Form1->Edit2->Text() == "0"; ++Click36) {
    Click(Form1->Button2);
  }
  EXPECT_EQ(Form1->Edit2->Text(), "5");
  // The same text as after ">>", and with no "Falling" sentence at its end, so the last piece must
  // have come to rest.
  EXPECT_EQ(Board(), PlayedRows + PlayedCount);
}

TEST_F(ReadWindow, EveryBoxHasANameAndTheButtonsSayWhatTheyDo) {
  struct Case {
    TControl* Control;
    // An empty Description is checked too: that control must offer no description at all.
    std::string Name, Description;
  };
  const Case Cases[] = {
      {Form1->Edit1, "Sequence", ""},    {Form1->Edit2, "Score", ""},
      {Form1->Button2, ">", "one move"}, {Form1->Button1, ">>", "play the first 36 positions"},
      {Form1->Button3, "Clear", ""},
  };
  for (const Case& C : Cases) {
    QAccessibleInterface* Box = Of(C.Control);
    EXPECT_EQ(Box->text(QAccessible::Name).toStdString(), C.Name);
    // The name is added to the message because several controls expect the same empty description,
    // and a mismatch alone would not tell which one failed.
    EXPECT_EQ(Box->text(QAccessible::Description).toStdString(), C.Description) << C.Name;
  }
  QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form1->Handle());
  EXPECT_EQ(Window->role(), QAccessible::Window);
  EXPECT_EQ(Window->text(QAccessible::Name).toStdString(), "9. Quindle");
}

}  // namespace
