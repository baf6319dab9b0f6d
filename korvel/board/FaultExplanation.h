// Fault records: for every cell that a check marks, what is wrong there, in the words of a
// puzzle worker. A check writes the record in the same step that marks the cell, from the
// facts that step has in hand, so a record never disagrees with the red cell it explains.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/rtl/Translation.h"

struct CalcState;

// One kind for each fault that the two checks mark.
enum class FaultKind {
  PipMissing,       // a domino token does not begin with a pip 1..6 (a short or empty row too)
  LetterMissing,    // a pip is not followed by H or U
  AcrossUnpaired,   // a cell saying H whose right-hand neighbour does not say H
  DownUnpaired,     // a cell saying U whose lower neighbour does not say U
  PairRepeated,     // a domino whose pip pair an earlier domino already has
  NumberMalformed,  // a path token with no digit, or with three digits or more
  NotKnightsMove,   // a numbered cell that is not a knight's move from the current cell
};

// The kind's name for scripts: "pip-missing", "letter-missing", "across-unpaired",
// "down-unpaired", "pair-repeated", "number-malformed", "not-knights-move".
std::string_view FaultKindName(FaultKind Kind);

// True for the kinds that LayoutFault marks (StringGrid1); the others mark PathFault.
bool IsLayoutFault(FaultKind Kind);

struct Fault {
  int32_t Row = 0;
  int32_t Column = 0;
  FaultKind Kind = FaultKind::PipMissing;
  // Begins with the place ("row 2, column 4: ..."); valid UTF-8 without control characters.
  // In English, as JSON gives it in every locale.
  std::string Explanation;
  // The same explanation, decided by the check and worded when shown (Translated).
  TMessage Message{""};

  bool operator==(const Fault&) const = default;
};

// Marks (Row, Column) in LayoutFault or PathFault, as Kind says, clears that check's verdict,
// and appends the record to Faults. The only way a check marks a cell.
void MarkFault(CalcState& State, int32_t Row, int32_t Column, FaultKind Kind, TMessage Explanation);

// The explanation recorded for board cell (Row, Column) by the last Calc, or empty when the
// cell is not marked. A marked cell has exactly one record: after a layout fault the path is
// not read, so no cell is marked by both checks.
std::string_view FaultExplanation(const CalcState& State, int32_t Row, int32_t Column);
// The same in the user's language, as the window's tooltip and korvel check show it.
std::string TranslatedExplanation(const CalcState& State, int32_t Row, int32_t Column);

// Wordings the checks share. "row 2, column 4".
TMessage CellPlace(int32_t Row, int32_t Column);
// The two cells of a domino, first cell above or left: "rows 4 and 5, column 2" or
// "row 3, columns 4 and 5".
TMessage DominoPlace(int32_t Row, int32_t Column, int32_t PartnerRow, int32_t PartnerColumn);
// What the user typed, between backticks, made printable and cut after 16 characters: a literal
// in every language.
std::string TypedToken(std::string_view Typed);
