// The filtering that turns a line of the puzzle text into the working text of its reader.
#include "korvel/board/PuzzleText.h"

#include "classlib/rtl/SysUtils.h"

std::string WorkingText(std::string_view Line, std::string_view Kept,
                        std::vector<size_t>* Origins) {
  std::string Result;
  for (size_t Pos = 0; Pos < Line.size(); ++Pos) {
    const char Ch = UpCase(Line[Pos]);
    if (Kept.find(Ch) == std::string_view::npos) continue;
    Result += Ch;
    if (Origins != nullptr) Origins->push_back(Pos);
  }
  return Result;
}
