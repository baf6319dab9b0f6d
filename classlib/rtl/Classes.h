// A list of text lines, the form in which the programs read multi-line text. A memo's
// lines are one such list; a TStringList holds its lines itself (tests use it as a memo).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Splits Text into lines wherever a reader sees a new line: LF, CR LF, a lone CR, and the
// line and paragraph separators U+2028 and U+2029 (as UTF-8). No line holds a line-break
// character. A final line break ends the last line rather than starting an empty one, so
// "a\n" is one line and an empty text has none, as a memo counts them. Any other byte,
// invalid UTF-8 included, stays in its line as it is. Only the first MaxLines lines are
// kept, so a reader that looks at a few lines holds no more than those, whatever the text.
std::vector<std::string> SplitTextLines(std::string_view Text, size_t MaxLines = SIZE_MAX);

class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int32_t Count() const = 0;
  // Line Index, counted from 0; a line at or past Count (or below 0) reads as empty.
  virtual std::string Get(int32_t Index) const = 0;
  virtual void Add(const std::string& Line) = 0;
  virtual void Clear() = 0;

  std::string operator[](int32_t Index) const { return Get(Index); }
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> Lines) : Lines(Lines) {}
  explicit TStringList(std::vector<std::string> Lines) : Lines(std::move(Lines)) {}

  // Replaces the lines with those of Text, split by SplitTextLines.
  void SetText(std::string_view Text) { Lines = SplitTextLines(Text); }

  int32_t Count() const override { return static_cast<int32_t>(Lines.size()); }
  std::string Get(int32_t Index) const override;
  void Add(const std::string& Line) override { Lines.push_back(Line); }
  void Clear() override { Lines.clear(); }

 private:
  std::vector<std::string> Lines;
};
