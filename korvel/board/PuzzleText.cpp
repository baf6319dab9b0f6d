// The filtering that turns a line of the puzzle text into the working text of its reader.
#include "PuzzleText.h"

#include "SysUtils.h"

std::string WorkingText(std::string_view Line, std::string_view Kept) {
  std::string Result;
  for (char Ch : UpperCase(Line)) {
    if (Kept.find(Ch) != std::string_view::npos) Result += Ch;
  }
  return Result;
}
