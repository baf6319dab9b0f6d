// Board arrays as nested JSON arrays, faults as an array of objects.
#include "korvel/board/BoardJson.h"

#include <span>

#include "classlib/cli/Json.h"
#include "korvel/board/FaultExplanation.h"

std::string JsonBoard(const BoardArray& Array) {
  std::string Result = "[";
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    if (Row > 1) Result += ',';
    // The span starts at column 1 and takes seven values, so border columns 0 and 8 stay out of
    // the output.
    Result += JsonArray(std::span<const int32_t>(&Array[Row][1], BoardColumns));
  }
  return Result + ']';
}

std::string JsonFaults(const CalcState& State) {
  std::string Result = "[";
  for (const Fault& F : State.Faults) {
    // Result holds just the opening bracket until the first object is added, so a length above 1
    // calls for a comma; no faults give [].
    if (Result.size() > 1) Result += ',';
    Result += JsonObject()
                  .Add("row", F.Row)
                  .Add("column", F.Column)
                  .Add("kind", FaultKindName(F.Kind))
                  .Add("explanation", F.Explanation)
                  .Text();
  }
  return Result + ']';
}
