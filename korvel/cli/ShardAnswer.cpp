// Writing a shard's answer and reading it back, as text and as the JSON that --json writes.
#include "korvel/cli/ShardAnswer.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "classlib/cli/Json.h"
#include "korvel/board/PuzzleText.h"

namespace {

// The text after "\"Name\":" in Json, or an empty view.
std::string_view FieldValue(std::string_view Json, std::string_view Name) {
  const std::string Key = "\"" + std::string(Name) + "\":";
  // The first match counts, wherever it stands. The closing quote in the key keeps "shard" from
  // matching "shards"; a blank before the colon would hide the field.
  const size_t At = Json.find(Key);
  // The view runs on to the end of Json, not to the end of the value, so the caller has to stop by
  // itself.
  return At == std::string_view::npos ? std::string_view() : Json.substr(At + Key.size());
}

bool ReadInt(std::string_view Json, std::string_view Name, int32_t& Value) {
  const std::string_view Text = FieldValue(Json, Name);
  // Reading stops at the first character after the digits, so "700,..." gives 700. A missing field
  // leaves an empty range, which fails, as does a number too large for int32_t; Value then keeps
  // what it had.
  return std::from_chars(Text.data(), Text.data() + Text.size(), Value).ec == std::errc();
}

// One JSON string at the start of Text (the quotes included) into Value; Text moves past it.
// The lines of an answer are plain ASCII, so only the escapes of those are read.
bool ReadString(std::string_view& Text, std::string& Value) {
  if (!Text.starts_with('"')) return false;
  Value.clear();
  for (size_t I = 1; I < Text.size(); ++I) {
    const char Ch = Text[I];
    if (Ch == '"') {
      Text.remove_prefix(I + 1);
      return true;
    }
    if (Ch != '\\') {
      Value += Ch;
      continue;
    }
    // Steps on to the character after the backslash; a text that ends in a backslash has none.
    if (++I == Text.size()) return false;
    const std::string_view Escapes = "\"\\/bfnrt";
    const std::string_view Meant = "\"\\/\b\f\n\r\t";
    const size_t Which = Escapes.find(Text[I]);
    if (Which == std::string_view::npos) return false;
    Value += Meant[Which];
  }
  return false;
}

}  // namespace

// ReadShardText scans exactly this wording, so the two have to change together.
std::string ShardStatusLine(const ShardAnswer& Shard) {
  return "shard " + std::to_string(Shard.Index) + "/" + std::to_string(Shard.Count) + ": score " +
         std::to_string(Shard.Score) + ", upper bound " + std::to_string(Shard.UpperBound) + ", " +
         (Shard.Complete ? "searched to the end" : "not searched to the end");
}

// ReadShardJson looks the fields up by these names.
std::string ShardJson(const ShardAnswer& Shard) {
  return JsonObject()
      .Add("score", Shard.Score)
      .Add("upper_bound", Shard.UpperBound)
      .Add("shard", Shard.Index)
      .Add("shards", Shard.Count)
      .Add("complete", Shard.Complete)
      .AddJson("lines", JsonArray(Shard.Lines))
      .Text();
}

bool ReadShardText(const TStrings& Lines, ShardAnswer& Shard) {
  if (Lines.Count() < PuzzleLineCount + 1) return false;
  Shard.Lines.clear();
  for (int32_t Line = 0; Line < PuzzleLineCount; ++Line) Shard.Lines.push_back(Lines.Get(Line));
  const std::string Status = Lines.Get(PuzzleLineCount);
  char Rest[64] = {};
  // The width 63 leaves room for the NUL in Rest. All five conversions must succeed; Shard may be
  // partly filled when they do not.
  if (std::sscanf(Status.c_str(), "shard %d/%d: score %d, upper bound %d, %63[a-z ]", &Shard.Index,
                  &Shard.Count, &Shard.Score, &Shard.UpperBound, Rest) != 5) {
    return false;
  }
  // Any other ending, "not searched to the end" among them, counts as incomplete.
  Shard.Complete = std::string_view(Rest) == "searched to the end";
  return true;
}

bool ReadShardJson(const std::string& Text, ShardAnswer& Shard) {
  const std::string_view Json = Text;
  const std::string_view Complete = FieldValue(Json, "complete");
  if (!ReadInt(Json, "score", Shard.Score) || !ReadInt(Json, "upper_bound", Shard.UpperBound) ||
      !ReadInt(Json, "shard", Shard.Index) || !ReadInt(Json, "shards", Shard.Count) ||
      !(Complete.starts_with("true") || Complete.starts_with("false"))) {
    return false;
  }
  Shard.Complete = Complete.starts_with("true");
  std::string_view Lines = FieldValue(Json, "lines");
  if (!Lines.starts_with('[')) return false;
  Lines.remove_prefix(1);
  Shard.Lines.clear();
  // Each ReadString moves Lines past one string, and a comma leads to the next. What remains must
  // begin with the closing bracket.
  for (std::string Line; ReadString(Lines, Line);) {
    Shard.Lines.push_back(Line);
    if (!Lines.starts_with(',')) break;
    Lines.remove_prefix(1);
  }
  return Lines.starts_with(']') && Shard.Lines.size() == static_cast<size_t>(PuzzleLineCount);
}
