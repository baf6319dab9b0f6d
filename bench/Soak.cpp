// Resident memory from the kernel's page counts, heap use from the allocator.
#include "bench/Soak.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "classlib/controls/Forms.h"

// Runs an operation many times, letting the application handle its messages after each, and prints
// memory figures from the warm-up point and the end.
long ResidentKilobytes() {
  std::ifstream Statm("/proc/self/statm");
  long TotalPages = 0;
  long ResidentPages = 0;
  Statm >> TotalPages >> ResidentPages;
  return ResidentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long HeapInUseKilobytes() {
  const struct mallinfo2 Info = mallinfo2();
  // Large blocks that the allocator maps one by one are counted in hblkhd and not in uordblks, so
  // both are added.
  return static_cast<long>((Info.uordblks + Info.hblkhd) / 1024);
}

void RunSoak(const std::string& Name, int32_t Count,
             const std::function<void(int32_t)>& Operation) {
  constexpr int32_t Warm = 1'000;
  long WarmResident = 0;
  long WarmHeap = 0;
  for (int32_t Index = 0; Index < Count; ++Index) {
    Operation(Index);
    Application->ProcessMessages();
    // Index starts at 0, so the warm figures are read after operation 999, the thousandth.
    if (Index + 1 == Warm) {
      WarmResident = ResidentKilobytes();
      WarmHeap = HeapInUseKilobytes();
    }
  }
  std::printf("soak %s %d %ld %ld %ld %ld\n", Name.c_str(), Count, WarmResident,
              ResidentKilobytes(), WarmHeap, HeapInUseKilobytes());
  std::fflush(stdout);
}
