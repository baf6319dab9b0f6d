// The generator behind each day's puzzle: SplitMix64 (a Weyl sequence stepped by the golden
// ratio's 64-bit constant, each state put through a fixed multiply-xorshift finaliser), seeded
// from a date and a stream. It uses only 64-bit unsigned arithmetic, which every compiler does
// alike, so a date gives the same draws on every system.
#pragma once

#include <cstdint>

#include "classlib/rtl/CalendarDate.h"

class DayRandom {
 public:
  // Draws for Date; each program passes a Stream of its own, so that two puzzles of one day
  // draw unrelated numbers. The seed is the date as the number YYYYMMDD, put through the
  // finaliser with the stream.
  DayRandom(const CalendarDate& Date, uint64_t Stream);

  // The next 64 bits.
  uint64_t Next();

  // A number r with 0 <= r < Range (Range >= 1), each equally likely: a draw below 2^64 mod
  // Range is thrown away and drawn again, so the draws kept make whole runs of Range values.
  uint64_t Below(uint64_t Range);

  // The finaliser on its own: a bijection of 64-bit values that spreads every input bit.
  static uint64_t Mix(uint64_t Value);

 private:
  uint64_t State;
};
