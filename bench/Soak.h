// Soak runs: one window driven through many operations, its memory read after the first
// thousand and after all of them, so that whatever grows with use shows as growth.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The process's resident memory, in kilobytes.
long ResidentKilobytes();

// What the allocator has handed out and not yet had back, in kilobytes: resident memory
// without the free pages the allocator keeps for later.
long HeapInUseKilobytes();

// Runs Operation(Index) for Index 0 to Count - 1, letting the window's events run after each
// one as the event loop would, and prints the line the driver shows:
//   "soak <Name> <Count> <resident after 1,000> <after all> <heap after 1,000> <after all>"
// in kilobytes. Count must be more than 1,000.
void RunSoak(const std::string& Name, int32_t Count, const std::function<void(int32_t)>& Operation);
