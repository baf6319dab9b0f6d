// Properties over many generated puzzle texts, each from a fixed seed that a failure prints:
// a correct solution, however it is written, is never marked and scores its own path; and
// any text at all leaves the board in a consistent state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/korvel/testkit/CalcRun.h"

namespace {

// Builds random puzzle texts from numbered seeds and checks what must hold for each of them.
// RandomSolution joins a random covering, shuffled pips and a random knight's walk, then writes
// them as twelve lines full of harmless noise; the first test compares the calculated state with
// the arrays it kept. RandomText makes mostly broken lines, for which the second test checks only
// that the state agrees with itself. All choices draw from one generator in turn, so adding or
// moving a draw changes the text that a seed stands for.
struct Cell {
  int32_t Row;
  int32_t Column;
};

// A correct solution: a covering by the 21 dominoes, a knight's path, and its text.
struct Solution {
  // Indexed from 1 like the calculated boards, so row 0 and column 0 stay unused and the pictures
  // can be compared directly.
  BoardArray Pips{};
  BoardArray Numbers{};  // domino numbers in reading order of the left or upper cell
  // Place of each cell on the path, counted from 1; 0 means the path does not touch it.
  BoardArray Order{};
  std::vector<Cell> Path;
  std::vector<std::string> Lines;
};

// Both ends are included, and Low must not exceed High. Callers that pick an index therefore pass
// size minus 1 and need a non-empty list.
int32_t Pick(std::mt19937& Rng, int32_t Low, int32_t High) {
  return std::uniform_int_distribution<int32_t>(Low, High)(Rng);
}

// Characters the reading drops wherever they stand, NUL and non-ASCII bytes among them.
std::string Junk(std::mt19937& Rng, std::string_view Alphabet) {
  std::string Result;
  for (int32_t Count = Pick(Rng, 0, 2); Count > 0; --Count) {
    // Picks single bytes, so the two bytes of a non-ASCII character may be torn apart or stand
    // alone.
    Result += Alphabet[static_cast<size_t>(Pick(Rng, 0, int32_t(Alphabet.size()) - 1))];
  }
  return Result;
}

// The digits 0, 7, 8 and 9 are noise in a layout line because they are not pips. H, U and 1 to 6
// must stay out of this list, or they would form tokens.
constexpr char DominoJunkBytes[] = " \t ,.;xz0789\0\xC3\xA9";
// The length comes from sizeof, less the closing NUL. A view made from the pointer alone would
// stop at the NUL inside the list and lose the bytes after it.
constexpr std::string_view DominoJunk{DominoJunkBytes, sizeof DominoJunkBytes - 1};
// Order lines have their own list: letters, even H and U, are noise there, while digits and commas
// carry meaning and must not appear.
constexpr char OrderJunkBytes[] = " \t xyzHU\0\xC3\xA9";
constexpr std::string_view OrderJunk{OrderJunkBytes, sizeof OrderJunkBytes - 1};

// Places dominoes in reading order of their first cell, across or down at random, until a
// covering comes out (the cell below a first cell is always free; row 6 may strand one).
std::vector<std::pair<Cell, Cell>> RandomCovering(std::mt19937& Rng) {
  // Starts over with an empty board when a try gets stuck. A finished covering has 42 / 2 = 21
  // dominoes, one for each pair of pips.
  for (;;) {
    BoardArray Covered{};
    std::vector<std::pair<Cell, Cell>> Dominoes;
    bool Stranded = false;
    for (int32_t Row = 1; Row <= BoardRows && !Stranded; ++Row) {
      for (int32_t Column = 1; Column <= BoardColumns && !Stranded; ++Column) {
        if (Covered[Row][Column] != 0) continue;
        const bool CanAcross = Column < BoardColumns && Covered[Row][Column + 1] == 0;
        const bool CanDown = Row < BoardRows;
        // Can only become true in row 6, where nothing lies below, when the right neighbour is
        // taken or the cell is in column 7.
        Stranded = !CanAcross && !CanDown;
        if (Stranded) break;
        // The coin is tossed only if both directions are open; otherwise the one possible
        // direction is used without a draw.
        const bool Across = CanAcross && (!CanDown || Pick(Rng, 0, 1) == 0);
        const Cell Partner = Across ? Cell{Row, Column + 1} : Cell{Row + 1, Column};
        Covered[Row][Column] = Covered[Partner.Row][Partner.Column] = 1;
        // The order of this list is the reading order of the first cells, which is the order in
        // which the calculation numbers dominoes.
        Dominoes.push_back({{Row, Column}, Partner});
      }
    }
    if (!Stranded) return Dominoes;
  }
}

// A walk by random knight's moves over unvisited cells, of a random length.
std::vector<Cell> RandomPath(std::mt19937& Rng) {
  static constexpr Cell Jumps[] = {{2, 1},   {1, 2},   {-1, 2}, {-2, 1},
                                   {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};
  BoardArray Visited{};
  std::vector<Cell> Path{{Pick(Rng, 1, BoardRows), Pick(Rng, 1, BoardColumns)}};
  Visited[Path[0].Row][Path[0].Column] = 1;
  // An upper limit only. The walk may run into a dead end and stay shorter, which is still a valid
  // path.
  const size_t Length = static_cast<size_t>(Pick(Rng, 1, BoardRows * BoardColumns));
  while (Path.size() < Length) {
    std::vector<Cell> Next;
    for (const Cell Jump : Jumps) {
      const Cell To{Path.back().Row + Jump.Row, Path.back().Column + Jump.Column};
      // The bounds have to be tested before Visited is read, since a jump from row 1 can lead to
      // row -1.
      if (To.Row >= 1 && To.Row <= BoardRows && To.Column >= 1 && To.Column <= BoardColumns &&
          Visited[To.Row][To.Column] == 0) {
        Next.push_back(To);
      }
    }
    // Leaving here also protects the draw below, which needs at least one candidate.
    if (Next.empty()) break;
    const Cell To = Next[static_cast<size_t>(Pick(Rng, 0, int32_t(Next.size()) - 1))];
    Visited[To.Row][To.Column] = 1;
    Path.push_back(To);
  }
  return Path;
}

Solution RandomSolution(uint32_t Seed) {
  std::mt19937 Rng(Seed);
  Solution S;

  std::vector<std::pair<int32_t, int32_t>> Pairs;
  for (int32_t Low = 1; Low <= MaxPip; ++Low) {
    for (int32_t High = Low; High <= MaxPip; ++High) Pairs.push_back({Low, High});
  }
  std::shuffle(Pairs.begin(), Pairs.end(), Rng);
  BoardArray Letters{};
  int32_t Number = 0;
  for (const auto& [First, Second] : RandomCovering(Rng)) {
    // Takes a copy of the pair, so the swap below leaves the list alone. Number is still the index
    // from 0 here and becomes the domino number from 1 after the increment.
    auto [PipA, PipB] = Pairs[static_cast<size_t>(Number)];
    // Lets the larger pip come first in about half of the dominoes, so pairs have to be recognised
    // in either order.
    if (Pick(Rng, 0, 1) == 1) std::swap(PipA, PipB);
    ++Number;
    const char Letter = First.Row == Second.Row ? 'H' : 'U';
    for (const auto& [At, Pip] : {std::pair{First, PipA}, std::pair{Second, PipB}}) {
      S.Pips[At.Row][At.Column] = Pip;
      S.Numbers[At.Row][At.Column] = Number;
      Letters[At.Row][At.Column] = Letter;
    }
  }

  S.Path = RandomPath(Rng);
  for (size_t Index = 0; Index < S.Path.size(); ++Index) {
    S.Order[S.Path[Index].Row][S.Path[Index].Column] = static_cast<int32_t>(Index + 1);
  }

  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    std::string Line = Junk(Rng, DominoJunk);
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      // Adding the distance between 'a' and 'A' turns H into h and U into u.
      const char Letter =
          static_cast<char>(Letters[Row][Column] + (Pick(Rng, 0, 1) ? 'a' - 'A' : 0));
      // Noise may also fall between a pip and its letter, as in `3 ,u`, and the token must still
      // read as 3u.
      Line +=
          char('0' + S.Pips[Row][Column]) + Junk(Rng, DominoJunk) + Letter + Junk(Rng, DominoJunk);
    }
    S.Lines.push_back(Line);
  }
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    // Trailing zeros may be left out: a short row reads as zeros.
    int32_t Last = BoardColumns;
    while (Last > 0 && S.Order[Row][Last] == 0 && Pick(Rng, 0, 1) == 0) --Last;
    std::string Line = Junk(Rng, OrderJunk);
    for (int32_t Column = 1; Column <= Last; ++Column) {
      const int32_t Value = S.Order[Row][Column];
      // One to three commas act as a single separator. None is written before column 1, where it
      // would be a fault.
      if (Column > 1) Line += std::string(static_cast<size_t>(Pick(Rng, 1, 3)), ',');
      // Only values below 10 may get a leading zero: 7 becomes `07` and 0 becomes `00`. With 37 it
      // would make three digits, which is a fault.
      if (Value < 10 && Pick(Rng, 0, 1) == 0) Line += '0';
      // Noise between the two digits must not split the number: 37 may be written as `3x7`.
      if (Value >= 10) Line += char('0' + Value / 10) + Junk(Rng, OrderJunk);
      Line += char('0' + Value % 10) + Junk(Rng, OrderJunk);
    }
    // Commas may follow the last number, but a comma with no number before it is a fault.
    if (Last > 0) Line += std::string(static_cast<size_t>(Pick(Rng, 0, 2)), ',');
    S.Lines.push_back(Line);
  }
  return S;
}

std::string Describe(uint32_t Seed, const std::vector<std::string>& Lines) {
  std::string Text = "seed " + std::to_string(Seed) + ", text:\n";
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text;
}

}  // namespace

TEST(GeneratedSolution, CorrectSolutionIsNeverMarkedAndScoresItsPath) {
  for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
    const Solution S = RandomSolution(Seed);
    SCOPED_TRACE(Describe(Seed, S.Lines));
    const CalcState Result = RunCalc(S.Lines);

    // Stops at the first failing seed, because the comparisons below mean little once a correct
    // solution was rejected.
    ASSERT_TRUE(Result.LayoutOk);
    ASSERT_TRUE(Result.PathOk);
    EXPECT_EQ(NumberPicture(Result.PipGrid), NumberPicture(S.Pips));
    EXPECT_EQ(NumberPicture(Result.DominoNo), NumberPicture(S.Numbers));
    EXPECT_EQ(NumberPicture(Result.OrderGrid), NumberPicture(S.Order));

    int32_t Score = 0;
    BoardArray Values{};
    for (size_t Index = 0; Index < S.Path.size(); ++Index) {
      const int32_t Pip = S.Pips[S.Path[Index].Row][S.Path[Index].Column];
      // Recomputes the score from the stored path and pips: place times pip, summed over the path.
      Score += static_cast<int32_t>(Index + 1) * Pip;
      // Fills the rows seven at a time. Index 9, the tenth step, lands in row 2, column 3.
      Values[1 + int32_t(Index) / BoardColumns][1 + int32_t(Index) % BoardColumns] = Pip;
    }
    EXPECT_EQ(Result.PathScore, Score);
    EXPECT_EQ(NumberPicture(Result.ValueOrder), NumberPicture(Values));
  }
}

namespace {

// Text made mostly of near-valid tokens with every kind of damage mixed in.
std::vector<std::string> RandomText(std::mt19937& Rng) {
  // The NUL piece is given an explicit length of 1, as it would otherwise be an empty view.
  static constexpr std::string_view Pieces[] = {"1u",          "2U",
                                                "3h",          "4H",
                                                "5u",          "6h",
                                                "1",           "u",
                                                "h",           "0",
                                                "7u",          " ",
                                                ",",           ",,",
                                                "12",          "5,",
                                                "99",          "123",
                                                "01",          "x",
                                                "\xC3",        std::string_view("\0", 1),
                                                "\xE2\x80\x94"};
  // Up to 14 lines, so texts with missing lines and texts with lines beyond the twelfth both
  // occur.
  std::vector<std::string> Lines(static_cast<size_t>(Pick(Rng, 0, 14)));
  for (std::string& Line : Lines) {
    for (int32_t Count = Pick(Rng, 0, 12); Count > 0; --Count) {
      Line += Pieces[static_cast<size_t>(Pick(Rng, 0, int32_t(std::size(Pieces)) - 1))];
    }
  }
  return Lines;
}

// Looks at row 0 and at the columns left and right of the board. The loop ends at the last board
// row, so nothing below it is examined.
bool BorderIsZero(const BoardArray& Array) {
  for (int32_t Row = 0; Row <= BoardRows; ++Row) {
    for (int32_t Column = 0; Column <= BoardColumns + 1; ++Column) {
      const bool Border = Row == 0 || Column == 0 || Column == BoardColumns + 1;
      if (Border && Array[Row][Column] != 0) return false;
    }
  }
  return true;
}

}  // namespace

TEST(GeneratedText, AnyTextLeavesAConsistentBoard) {
  for (uint32_t Seed = 1; Seed <= 2000; ++Seed) {
    std::mt19937 Rng(Seed);
    const std::vector<std::string> Lines = RandomText(Rng);
    SCOPED_TRACE(Describe(Seed, Lines));
    const CalcState Result = RunCalc(Lines);

    for (const BoardArray* Array :
         {&Result.PipGrid, &Result.LinkGrid, &Result.DominoNo, &Result.LayoutFault,
          &Result.OrderGrid, &Result.PathFault, &Result.ValueOrder}) {
      EXPECT_TRUE(BorderIsZero(*Array));
    }
    bool AnyLayoutFault = false;
    bool AnyPathFault = false;
    // Slot 0 exists from the start so that a domino number is also its index. Cells numbered 0
    // have no domino and are not collected.
    std::vector<std::vector<Cell>> DominoCells(1);
    for (int32_t Row = 1; Row <= BoardRows; ++Row) {
      for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
        // The cast turns a negative value into a huge one, so a single comparison checks both ends
        // of the range.
        ASSERT_LE(uint32_t(Result.LayoutFault[Row][Column]), 1u);
        ASSERT_LE(uint32_t(Result.PathFault[Row][Column]), 1u);
        ASSERT_LE(uint32_t(Result.PipGrid[Row][Column]), uint32_t(MaxPip));
        ASSERT_LE(uint32_t(Result.OrderGrid[Row][Column]), 99u);
        AnyLayoutFault |= Result.LayoutFault[Row][Column] == 1;
        AnyPathFault |= Result.PathFault[Row][Column] == 1;
        const auto Number = static_cast<size_t>(Result.DominoNo[Row][Column]);
        if (Number >= DominoCells.size()) DominoCells.resize(Number + 1);
        if (Number > 0) DominoCells[Number].push_back({Row, Column});
      }
    }
    // The verdict must agree with the marks in both directions: no fault without a marked cell,
    // and no mark beside a good verdict.
    EXPECT_EQ(Result.LayoutOk, !AnyLayoutFault);
    EXPECT_EQ(Result.PathOk, !AnyPathFault);
    if (!Result.LayoutOk) {
      EXPECT_EQ(Result.OrderGrid, BoardArray{});
    }
    if (!Result.LayoutOk || !Result.PathOk) {
      EXPECT_EQ(Result.PathScore, 0);
    }
    // A number skipped on the board leaves an empty slot, so the size check below also proves that
    // numbering has no gaps.
    for (size_t Number = 1; Number < DominoCells.size(); ++Number) {
      const std::vector<Cell>& Cells = DominoCells[Number];
      ASSERT_EQ(Cells.size(), 2u) << "domino " << Number;
      // Row distance plus column distance is 1 only for direct neighbours; diagonal cells give 2.
      const int32_t Apart =
          std::abs(Cells[0].Row - Cells[1].Row) + std::abs(Cells[0].Column - Cells[1].Column);
      EXPECT_EQ(Apart, 1) << "domino " << Number;
    }
  }
}
