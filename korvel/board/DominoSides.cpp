// The sides of a cell's domino outline.
#include "korvel/board/DominoSides.h"

#include "korvel/board/BoardState.h"

std::vector<Side> MatchingNeighbours(const CalcState& State, int32_t Row, int32_t Column) {
  struct Neighbour {
    Side Toward;
    bool OnBoard;
    int32_t Row, Column;
  };
  const Neighbour Neighbours[] = {
      {Side::Right, Column < BoardColumns, Row, Column + 1},
      {Side::Left, Column > 1, Row, Column - 1},
      {Side::Below, Row < BoardRows, Row + 1, Column},
      {Side::Above, Row > 1, Row - 1, Column},
  };
  std::vector<Side> Matches;
  for (const Neighbour& N : Neighbours) {
    // OnBoard is tested first because DominoNo has no row 7, and the border's 0 would match an
    // edge cell outside every domino.
    if (N.OnBoard && State.DominoNo[N.Row][N.Column] == State.DominoNo[Row][Column])
      Matches.push_back(N.Toward);
  }
  return Matches;
}

std::array<bool, 4> DrawnSides(const CalcState& State, int32_t Row, int32_t Column) {
  std::array<bool, 4> Drawn{};
  for (Side Open : MatchingNeighbours(State, Row, Column)) {
    // Sides only accumulate: a lone match to the right leaves Right open, but a second match to
    // the left closes that gap, and all four are drawn.
    for (size_t S = 0; S < Drawn.size(); ++S) Drawn[S] = Drawn[S] || S != static_cast<size_t>(Open);
  }
  return Drawn;
}
