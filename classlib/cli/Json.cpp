// Escaping strings and joining fields.
#include "classlib/cli/Json.h"

#include <cstdio>

#include "classlib/rtl/SysUtils.h"

// Builds JSON text by appending to strings. JsonString escapes a single value, the array functions
// join elements with commas, and JsonObject's typed adders turn their value into JSON and pass it
// to AddJson, which writes the field. JsonArrayOf and AddJson copy JSON in as it stands, so a
// plain text must go through JsonString first.
std::string JsonString(std::string_view Text) {
  std::string Out = "\"";
  Out.reserve(Text.size() + 2);
  for (size_t At = 0; At < Text.size();) {
    const size_t Length = Utf8CharacterLength(Text, At);
    const auto Byte = static_cast<unsigned char>(Text[At]);
    if (Length > 1) {
      Out.append(Text.substr(At, Length));
    } else if (Byte >= 0x80) {
      // These three bytes are U+FFFD in UTF-8, put in place of a byte that belongs to no
      // well-formed character.
      Out += "\xEF\xBF\xBD";
    } else if (Byte == '"' || Byte == '\\') {
      Out += '\\';
      Out += static_cast<char>(Byte);
    } else if (Byte == '\b') {
      Out += "\\b";
    } else if (Byte == '\f') {
      Out += "\\f";
    } else if (Byte == '\n') {
      Out += "\\n";
    } else if (Byte == '\r') {
      Out += "\\r";
    } else if (Byte == '\t') {
      Out += "\\t";
    } else if (Byte < 0x20 || Byte == 0x7F) {
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\u%04x", Byte);
      Out += Escape;
    } else {
      Out += static_cast<char>(Byte);
    }
    At += Length;
  }
  return Out + '"';
}

std::string JsonArray(std::span<const int32_t> Numbers) {
  std::string Out = "[";
  // The comma goes before each element but the first, so no numbers give [] and 3, 5 give [3,5].
  for (size_t I = 0; I < Numbers.size(); ++I) Out += (I ? "," : "") + std::to_string(Numbers[I]);
  return Out + "]";
}

std::string JsonArray(const std::vector<std::string>& Texts) {
  std::string Out = "[";
  for (size_t I = 0; I < Texts.size(); ++I) Out += (I ? "," : "") + JsonString(Texts[I]);
  return Out + "]";
}

std::string JsonArrayOf(const std::vector<std::string>& Jsons) {
  std::string Out = "[";
  for (size_t I = 0; I < Jsons.size(); ++I) Out += (I ? "," : "") + Jsons[I];
  return Out + "]";
}

std::string JsonNumber(double Number, int32_t Decimals) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.*f", static_cast<int>(Decimals), Number);
  return Text;
}

JsonObject& JsonObject::AddJson(std::string_view Name, std::string_view Json) {
  // Fields starts as the opening brace, so a size above 1 means a field is already there. Text()
  // adds the closing brace to a copy, so fields can still be added after it.
  if (Fields.size() > 1) Fields += ',';
  Fields += JsonString(Name);
  Fields += ':';
  Fields += Json;
  return *this;
}

JsonObject& JsonObject::Add(std::string_view Name, std::string_view Text) {
  return AddJson(Name, JsonString(Text));
}

JsonObject& JsonObject::Add(std::string_view Name, int64_t Number) {
  return AddJson(Name, std::to_string(Number));
}

JsonObject& JsonObject::Add(std::string_view Name, uint64_t Number) {
  return AddJson(Name, std::to_string(Number));
}

JsonObject& JsonObject::Add(std::string_view Name, bool Value) {
  return AddJson(Name, Value ? "true" : "false");
}

JsonObject& JsonObject::AddNull(std::string_view Name) {
  return AddJson(Name, "null");
}
