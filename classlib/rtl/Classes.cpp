// A list of text lines held in memory.
#include "Classes.h"

std::string TStringList::Get(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return Lines[static_cast<size_t>(Index)];
}
