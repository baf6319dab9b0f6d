// Colour codes of the pieces: 0 for an empty cell, 1 to 4 for the letters R, Y, G and B.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pelvane/board/cells/Constants.h"

inline constexpr int32_t NoColour = 0;
inline constexpr int32_t ColourCount = 4;

// The colour code of every byte value, built from ColourLetters: a table, because the engine
// looks up every letter of every play, and a search run plays 63,000 sequences.
inline constexpr std::array<int8_t, 256> ColourOfByte = [] {
  std::array<int8_t, 256> Table{};
  for (size_t Position = 0; Position < ColourLetters.size(); ++Position) {
    Table[static_cast<unsigned char>(ColourLetters[Position])] = static_cast<int8_t>(Position + 1);
  }
  return Table;
}();

// The colour code of one character: its position in "RYGB", or 0 for any other character.
// Only capitals have a colour; callers turn a to z into capitals first.
constexpr int32_t ColourOfLetter(char Letter) {
  return ColourOfByte[static_cast<unsigned char>(Letter)];
}

// The letter of a colour code 1 to 4, '.' for an empty cell and '?' for anything else, so
// that a board reads as a short colour string.
constexpr char LetterOfColour(int32_t Code) {
  if (Code == NoColour) return '.';
  return Code >= 1 && Code <= ColourCount ? ColourLetters[Code - 1] : '?';
}
