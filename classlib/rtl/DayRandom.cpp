// SplitMix64 seeded from a date, with unbiased bounded draws.
#include "classlib/rtl/DayRandom.h"

namespace {

constexpr uint64_t GoldenGamma = 0x9E3779B97F4A7C15u;

}  // namespace

DayRandom::DayRandom(const CalendarDate& Date, uint64_t Stream) {
  const uint64_t DateNumber = static_cast<uint64_t>(Date.Year) * 10000u +
                              static_cast<uint64_t>(Date.Month) * 100u +
                              static_cast<uint64_t>(Date.Day);
  State = Mix(DateNumber ^ Mix(Stream));
}

uint64_t DayRandom::Mix(uint64_t Value) {
  Value = (Value ^ (Value >> 30)) * 0xBF58476D1CE4E5B9u;
  Value = (Value ^ (Value >> 27)) * 0x94D049BB133111EBu;
  return Value ^ (Value >> 31);
}

uint64_t DayRandom::Next() {
  State += GoldenGamma;
  return Mix(State);
}

uint64_t DayRandom::Below(uint64_t Range) {
  // 2^64 mod Range, computed in 64 bits: the draws below it would favour the low results.
  const uint64_t Rejected = (0 - Range) % Range;
  for (;;) {
    const uint64_t Draw = Next();
    if (Draw >= Rejected) return Draw % Range;
  }
}
