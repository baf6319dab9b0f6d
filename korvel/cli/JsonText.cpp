// Board arrays as nested JSON arrays.
#include "korvel/cli/JsonText.h"

#include <span>

#include "classlib/cli/Json.h"

// Joins the rows into an array of arrays; board indices start at 1, so row 0 and column 0 are left
// out.
std::string JsonBoard(const BoardArray& Array) {
  std::string Result = "[";
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    if (Row > 1) Result += ',';
    Result += JsonArray(std::span<const int32_t>(&Array[Row][1], BoardColumns));
  }
  return Result + ']';
}
