// The table's memory: a fresh mapping comes as pages the system zeroes on first touch, so a
// small search does not pay for clearing the whole table. The probes land anywhere in it: on
// pages of the large size, where the system has them, they do not also miss the address cache.
#include "korvel/solve/PathBoundTable.h"

#include <sys/mman.h>

#include <new>

PathBoundTable::PathBoundTable() {
  void* Memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(Memory, Bytes, MADV_HUGEPAGE);
#endif
  Words.reset(static_cast<uint64_t*>(Memory));
}

void PathBoundTable::Unmap::operator()(uint64_t* Table) const {
  munmap(Table, Bytes);
}
