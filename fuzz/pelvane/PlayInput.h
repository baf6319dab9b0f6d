// How the triangle puzzle's fuzz targets read their bytes, so that the window target and the
// logic target share one seed corpus: a length byte, a sequence text of that many bytes (or
// as many as are left), then one command a byte, some of them taking bytes of their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Clicks of ">" after which stepping to the end gives up: 36 letters of at most 12 clicks.
inline constexpr int32_t StepsToTheEnd = 36 * 12 + 1;
// The byte that must follow the search command.
inline constexpr uint8_t SearchByte = 0x5A;

struct PlayInput {
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;

  bool Done() const { return At >= Size; }
  // The next byte, or 0 past the end.
  uint8_t Next() { return At < Size ? Data[At++] : 0; }
  // The sequence text at the start of the input.
  std::string_view SequenceText() {
    const size_t Length = Next();
    const size_t Taken = std::min(Length, Size - At);
    const std::string_view Text(reinterpret_cast<const char*>(Data + At), Taken);
    At += Taken;
    return Text;
  }
};
