// Run-time string routines and the pseudo-random generator that both programs call on.
// Standard C++ only, so the puzzle logic can use them without a window.
#pragma once

#include <cstdint>
#include <functional>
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

// Decimal digits of Value, with a leading '-' for negatives and no padding.
std::string IntToStr(int32_t Value);

// A uniform integer r with 0 <= r < Range (Range must be at least 1).
int32_t Random(int32_t Range);

// Seeds the generator behind Random from the clock.
void Randomize();

// Replaces the source behind Random, for tests that replay or count draws. The function
// gets Range and must return a value in 0 .. Range-1. An empty function restores the
// clock-seeded generator. Returns the source that was in place.
using TRandomSource = std::function<int32_t(int32_t Range)>;
TRandomSource SetRandomSource(TRandomSource Source);
