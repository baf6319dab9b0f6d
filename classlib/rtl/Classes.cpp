// A list of text lines held in memory.
#include "classlib/rtl/Classes.h"

std::string TStringList::Get(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return Lines[static_cast<size_t>(Index)];
}

std::vector<std::string> SplitTextLines(std::string_view Text, size_t MaxLines) {
  std::vector<std::string> Lines;
  std::string Line;
  bool Open = false;  // a line has begun that no break has ended yet
  for (size_t i = 0; i < Text.size() && Lines.size() < MaxLines; ++i) {
    const char c = Text[i];
    size_t BreakLength = 0;
    if (c == '\n') {
      BreakLength = 1;
    } else if (c == '\r') {
      BreakLength = (i + 1 < Text.size() && Text[i + 1] == '\n') ? 2 : 1;
    } else if (c == '\xE2' && i + 2 < Text.size() && Text[i + 1] == '\x80' &&
               (Text[i + 2] == '\xA8' || Text[i + 2] == '\xA9')) {
      BreakLength = 3;  // U+2028 or U+2029
    }
    if (BreakLength > 0) {
      Lines.push_back(std::move(Line));
      Line.clear();
      Open = false;
      i += BreakLength - 1;
    } else {
      Line.push_back(c);
      Open = true;
    }
  }
  if (Open && Lines.size() < MaxLines) Lines.push_back(std::move(Line));
  return Lines;
}
