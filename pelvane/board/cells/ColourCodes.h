// Colour codes of the pieces: 0 for an empty cell, 1 to 4 for the letters R, Y, G and B.
#pragma once

#include <cstdint>

#include "Constants.h"

inline constexpr int32_t NoColour = 0;
inline constexpr int32_t ColourCount = 4;

// The colour code of one character: its position in "RYGB", or 0 for any other character.
// Only capitals have a colour; callers turn a to z into capitals first.
constexpr int32_t ColourOfLetter(char Letter) {
  const auto Position = ColourLetters.find(Letter);
  return Position == std::string_view::npos ? NoColour : static_cast<int32_t>(Position) + 1;
}

// The letter of a colour code 1 to 4, '.' for an empty cell and '?' for anything else, so
// that a board reads as a short colour string.
constexpr char LetterOfColour(int32_t Code) {
  if (Code == NoColour) return '.';
  return Code >= 1 && Code <= ColourCount ? ColourLetters[Code - 1] : '?';
}
