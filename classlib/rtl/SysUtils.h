// Run-time string routines and the pseudo-random generator that both programs call on.
// Standard C++ only, so the puzzle logic can use them without a window.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Turns a letter a to z into A to Z and leaves every other byte as it is.
constexpr char UpCase(char Ch) {
  return Ch >= 'a' && Ch <= 'z' ? static_cast<char>(Ch - 'a' + 'A') : Ch;
}

// UpCase of every byte, so text in any encoding keeps its non-ASCII characters untouched.
std::string UpperCase(std::string_view S);

// Removes every character with a code from 0 to 32 (blanks and control characters) from
// both ends. Bytes of multi-byte characters are above 127 and are never removed.
std::string Trim(std::string_view S);

// The byte length of the well-formed UTF-8 character at At of Text, or 1 for a byte that does
// not start one, so that a bad byte counts as one character of its own.
size_t Utf8CharacterLength(std::string_view Text, size_t At);

// S as valid UTF-8 that shows on a terminal as it stands: every byte that does not begin a
// well-formed UTF-8 character, and every control character (codes 0 to 31 and 127), becomes
// U+FFFD. Used wherever user bytes are quoted back (fault texts, file names, JSON).
std::string PrintableText(std::string_view S);

// Decimal digits of Value, with a leading '-' for negatives and no padding.
std::string IntToStr(int32_t Value);

// The pseudo-random generator: uniform integers, seeded from the clock when asked. A value
// like any other: whoever draws owns one (the window has its own), so nothing is shared.
class TRandomGenerator {
 public:
  // A uniform integer r with 0 <= r < Range (Range must be at least 1).
  int32_t Random(int32_t Range);
  // Seeds the generator from the clock; until then it starts from a fixed seed.
  void Randomize();

 private:
  std::mt19937 Engine{5489u};
};
