// The little JSON the commands write: strings escaped as JSON escapes them, and objects and
// arrays built field by field into one line of text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text as a JSON string, quotes included. Quotes and backslashes are escaped; control
// characters are escaped as JSON writes them (\b \f \n \r \t, the others and DEL as \u00XX),
// so a file name with a tab or a line break reads back as the same name. A byte that starts
// no well-formed UTF-8 character cannot be said in JSON at all and becomes U+FFFD; the result
// is always valid JSON.
std::string JsonString(std::string_view Text);

// A JSON array of the numbers, or of the texts as JSON strings.
std::string JsonArray(std::span<const int32_t> Numbers);
std::string JsonArray(const std::vector<std::string>& Texts);
// A JSON array of values that are JSON already: arrays or objects made by these routines.
std::string JsonArrayOf(const std::vector<std::string>& Jsons);
// A number written with Decimals digits after the point, enough for a drawing's coordinates.
std::string JsonNumber(double Number, int32_t Decimals);

// One JSON object, its fields in the order they are added.
class JsonObject {
 public:
  JsonObject& Add(std::string_view Name, std::string_view Text);  // a string
  JsonObject& Add(std::string_view Name, const char* Text) {
    return Add(Name, std::string_view(Text));
  }
  JsonObject& Add(std::string_view Name, int64_t Number);
  JsonObject& Add(std::string_view Name, uint64_t Number);
  JsonObject& Add(std::string_view Name, int32_t Number) { return Add(Name, int64_t{Number}); }
  JsonObject& Add(std::string_view Name, bool Value);
  JsonObject& AddNull(std::string_view Name);
  // Json must already be JSON: an array or object made by the routines above.
  JsonObject& AddJson(std::string_view Name, std::string_view Json);
  // The object's text, without a line break.
  std::string Text() const { return Fields + "}"; }

 private:
  std::string Fields = "{";
};
