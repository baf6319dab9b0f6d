// The path search's memory of subproblems: upper bounds of what the numbers 1..j can still
// add, under the state that decides them (the cells already used, the cell holding j + 1, j).
// An entry lost to a collision only costs time. DESIGN.md beside this file explains the
// layout of an entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "korvel/solve/SolverTypes.h"

class PathBoundTable {
 public:
  static constexpr int32_t JShift = CellCount + 6;
  // The bound of a state with no completion at all.
  static constexpr int32_t Nothing = -1000000;

  PathBoundTable();

  bool Find(uint64_t Key, int32_t& Bound) const {
    const uint64_t Mixed = Key * Mix;
    const uint64_t* Slot = &Words[Index(Mixed)];
    for (int32_t Way = 0; Way < 2; ++Way) {
      if (Slot[Way] >> SlotBits == (Mixed & CheckMask) && Slot[Way] != 0) {
        Bound = Decoded(Slot[Way]);
        return true;
      }
    }
    return false;
  }
  void Prefetch(uint64_t Key) const { __builtin_prefetch(&Words[Index(Key * Mix)]); }
  // Two entries a slot: the first keeps the largest subproblem seen there (the one that
  // cost most to search), the second the latest other one. A key holds J, the subproblem's
  // size, from bit JShift up.
  void Store(uint64_t Key, int32_t Bound) {
    if (Bound > MaxBound) return;  // never the case on a board of 42 cells
    const uint64_t Mixed = Key * Mix;
    const size_t At = Index(Mixed);
    uint64_t* Slot = &Words[At];
    for (int32_t Way = 0; Way < 2; ++Way) {
      if (Slot[Way] >> SlotBits == (Mixed & CheckMask) && Slot[Way] != 0) {
        Slot[Way] = Encoded(Mixed, std::min(Decoded(Slot[Way]), Bound));
        return;
      }
    }
    if ((Key >> JShift) >= (KeyOf(At, Slot[0]) >> JShift)) {
      Slot[1] = Slot[0];
      Slot[0] = Encoded(Mixed, Bound);
    } else {
      Slot[1] = Encoded(Mixed, Bound);
    }
  }

 private:
  // An entry is one word. The key is mixed by an odd multiplier, which can be undone; the
  // mixed key's top SlotBits bits choose the slot, so the entry needs to keep only the other
  // bits, and the bound takes the SlotBits bits they leave: 0 = empty, 1 = no completion,
  // b + 2 = at most b. 2^20 entries (8 MB) mostly stay in the processor's last cache level;
  // four times as many kept 2 % more of the bounds but their probes went out to memory.
  static constexpr int32_t SlotBits = 19;
  static constexpr size_t Slots = size_t{1} << SlotBits;
  static constexpr size_t Bytes = Slots * 2 * sizeof(uint64_t);
  static constexpr uint64_t Mix = 0x9E3779B97F4A7C15ULL;
  static constexpr uint64_t Unmix = 0xF1DE83E19937733DULL;  // Mix * Unmix = 1 modulo 2^64
  static_assert(Mix * Unmix == 1);
  static constexpr uint64_t CheckMask = (uint64_t{1} << (64 - SlotBits)) - 1;
  static constexpr int32_t MaxBound = (1 << SlotBits) - 3;
  static size_t Index(uint64_t Mixed) { return static_cast<size_t>(Mixed >> (64 - SlotBits)) * 2; }
  static uint64_t Encoded(uint64_t Mixed, int32_t Bound) {
    return (Mixed & CheckMask) << SlotBits | static_cast<uint64_t>(Bound < 0 ? 1 : Bound + 2);
  }
  static int32_t Decoded(uint64_t Word) {
    const int32_t Code = static_cast<int32_t>(Word & ((uint64_t{1} << SlotBits) - 1));
    return Code == 1 ? Nothing : Code - 2;
  }
  // The key of an entry, from its slot and its word (0 for an empty one).
  static uint64_t KeyOf(size_t At, uint64_t Word) {
    if (Word == 0) return 0;
    return ((static_cast<uint64_t>(At / 2) << (64 - SlotBits)) | (Word >> SlotBits)) * Unmix;
  }
  struct Unmap {
    void operator()(uint64_t* Table) const;
  };
  std::unique_ptr<uint64_t[], Unmap> Words;
};
