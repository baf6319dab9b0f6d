// JSON strings and board arrays.
#include "korvel/cli/JsonText.h"

#include "classlib/rtl/SysUtils.h"

std::string JsonString(std::string_view Text) {
  std::string Result = "\"";
  for (char Ch : PrintableText(Text)) {
    if (Ch == '"' || Ch == '\\') Result += '\\';
    Result += Ch;
  }
  return Result + '"';
}

std::string JsonBoard(const BoardArray& Array) {
  std::string Result = "[";
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    Result += Row > 1 ? ",[" : "[";
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      if (Column > 1) Result += ',';
      Result += IntToStr(Array[Row][Column]);
    }
    Result += ']';
  }
  return Result + ']';
}
