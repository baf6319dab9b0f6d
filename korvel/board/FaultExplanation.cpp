// Fault records and the wordings shared by the two checks.
#include "korvel/board/FaultExplanation.h"

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardState.h"

std::string_view FaultKindName(FaultKind Kind) {
  switch (Kind) {
    case FaultKind::PipMissing:
      return "pip-missing";
    case FaultKind::LetterMissing:
      return "letter-missing";
    case FaultKind::AcrossUnpaired:
      return "across-unpaired";
    case FaultKind::DownUnpaired:
      return "down-unpaired";
    case FaultKind::PairRepeated:
      return "pair-repeated";
    case FaultKind::NumberMalformed:
      return "number-malformed";
    case FaultKind::NotKnightsMove:
      return "not-knights-move";
  }
  return "unknown";
}

bool IsLayoutFault(FaultKind Kind) {
  return Kind != FaultKind::NumberMalformed && Kind != FaultKind::NotKnightsMove;
}

void MarkFault(CalcState& State, int32_t Row, int32_t Column, FaultKind Kind,
               TMessage Explanation) {
  if (IsLayoutFault(Kind)) {
    State.LayoutFault[Row][Column] = 1;
    State.LayoutOk = false;
  } else {
    State.PathFault[Row][Column] = 1;
    State.PathOk = false;
  }
  State.Faults.push_back({Row, Column, Kind, InEnglish(Explanation), std::move(Explanation)});
}

std::string_view FaultExplanation(const CalcState& State, int32_t Row, int32_t Column) {
  for (const Fault& F : State.Faults) {
    if (F.Row == Row && F.Column == Column) return F.Explanation;
  }
  return {};
}

std::string TranslatedExplanation(const CalcState& State, int32_t Row, int32_t Column) {
  for (const Fault& F : State.Faults) {
    if (F.Row == Row && F.Column == Column) return Translated(F.Message, F.Explanation);
  }
  return {};
}

TMessage CellPlace(int32_t Row, int32_t Column) {
  return Say("row %d, column %d", {Row, Column});
}

TMessage DominoPlace(int32_t Row, int32_t Column, int32_t PartnerRow, int32_t PartnerColumn) {
  if (Row == PartnerRow) {
    return Say("row %1$d, columns %2$d and %3$d", {Row, Column, PartnerColumn});
  }
  return Say("rows %1$d and %2$d, column %3$d", {Row, PartnerRow, Column});
}

std::string TypedToken(std::string_view Typed) {
  // Long enough for any token a person means, short enough that a line of junk stays one line.
  constexpr size_t MaxCharacters = 16;
  // Four bytes a character at most, so the cut never needs more than this.
  constexpr size_t MaxBytes = 4 * (MaxCharacters + 1);
  const std::string Printable = PrintableText(Typed.substr(0, MaxBytes));
  size_t End = 0;
  size_t Characters = 0;
  while (End < Printable.size() && Characters < MaxCharacters) {
    ++End;  // past the first byte, then past the continuation bytes of the character
    while (End < Printable.size() && (static_cast<unsigned char>(Printable[End]) & 0xC0) == 0x80)
      ++End;
    ++Characters;
  }
  const bool Cut = End < Printable.size();
  return "`" + Printable.substr(0, End) + (Cut ? "\xE2\x80\xA6`" : "`");
}
