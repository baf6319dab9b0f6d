// The solver's memory on its own: the table keeps every key's value through its growth, and
// the shared table, updated by several threads at once, loses no update.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "pelvane/solve/StateMemory.h"

namespace {

using namespace SolveSearch;

StateKey KeyNumber(uint64_t N) {
  return {N * 0x9E3779B97F4A7C15ull, N, static_cast<int8_t>(N % 7)};
}

TEST(StateMemoryTest, TableKeepsEveryValueThroughItsGrowth) {
  StateTable<uint64_t> Table(4);
  constexpr uint64_t Keys = 5000;
  for (uint64_t N = 0; N < Keys; ++N) Table.At(KeyNumber(N), HashOf(KeyNumber(N)), 0) = N + 1;
  EXPECT_EQ(Table.Size(), Keys);
  for (uint64_t N = 0; N < Keys; ++N) {
    uint64_t Value = 0;
    ASSERT_TRUE(Table.Find(KeyNumber(N), HashOf(KeyNumber(N)), Value)) << N;
    EXPECT_EQ(Value, N + 1);
  }
  uint64_t Value = 0;
  EXPECT_FALSE(Table.Find(KeyNumber(Keys), HashOf(KeyNumber(Keys)), Value));
  // Keys differing only in the need are different keys.
  StateKey Other = KeyNumber(3);
  Other.Need += 1;
  EXPECT_FALSE(Table.Find(Other, HashOf(Other), Value));
}

// Each of four threads adds one to every key many times over, the keys spread over the shards:
// a lost update or a torn slot shows as a wrong sum (and to ThreadSanitizer as a race).
TEST(StateMemoryTest, SharedTableLosesNoUpdateOfSeveralThreads) {
  constexpr int32_t Threads = 4;
  constexpr uint64_t Keys = 3000;
  constexpr int32_t Rounds = 5;
  SharedTable<uint64_t> Table(Threads);
  std::vector<std::thread> Workers;
  for (int32_t W = 0; W < Threads; ++W) {
    Workers.emplace_back([&Table, W] {
      for (int32_t Round = 0; Round < Rounds; ++Round) {
        for (uint64_t I = 0; I < Keys; ++I) {
          const uint64_t N = (I + static_cast<uint64_t>(W) * 977) % Keys;
          Table.Update(KeyNumber(N), 0, [](uint64_t& Value) { ++Value; });
        }
      }
    });
  }
  for (std::thread& T : Workers) T.join();
  for (uint64_t N = 0; N < Keys; ++N) {
    uint64_t Value = 0;
    ASSERT_TRUE(Table.Find(KeyNumber(N), Value)) << N;
    EXPECT_EQ(Value, static_cast<uint64_t>(Threads * Rounds)) << N;
  }
}

}  // namespace
