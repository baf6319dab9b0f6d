// What the workers of one solver search remember: a table from engine states (as keys) to
// what is known of them, and the same table split into shards behind locks of their own so that
// several workers share it. Standard C++ only; tested on its own (StateMemoryTest).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace SolveSearch {

// What decides everything a state's future can add to the score: which cells are filled, the
// colours of the cells that can still change and of the final cells in groups still open, and
// the letters left. The colour of any other final cell no longer matters: the engine reads a
// resting piece's colour only when it pushes it out, and final cells are never pushed. The
// position follows from the filled cells, since every position after the prefix plays a piece.
struct StateKey {
  uint64_t Low = 0;   // cells 1 to 21, three bits each
  uint64_t High = 0;  // cells 22 to 36, then the letters R, Y and G left
  int8_t Need = 0;    // for the counts: the gain that the completions counted must reach
  // For the counts split on where a colour's only piece ends: that cell and colour (0: none).
  uint16_t Split = 0;
  bool operator==(const StateKey&) const = default;
};

inline uint64_t Mix(uint64_t H) {
  H ^= H >> 33;
  H *= 0xFF51AFD7ED558CCDull;
  H ^= H >> 33;
  H *= 0xC4CEB9FE1A85EC53ull;
  return H ^ (H >> 33);
}

inline uint64_t HashOf(const StateKey& Key) {
  return Mix(Key.Low ^ Mix(Key.High + static_cast<uint64_t>(Key.Need) +
                           (static_cast<uint64_t>(Key.Split) << 8)));
}

// An open-addressing table from keys to Value, for the millions of states of one search.
template <class Value>
class StateTable {
 public:
  explicit StateTable(size_t Slots) : Slots_(Slots) {}

  // A copy of Key's value into Out, if it has one.
  bool Find(const StateKey& Key, uint64_t Hash, Value& Out) const {
    const Slot& S = Slots_[Place(Key, Hash)];
    if (S.Used) Out = S.Data;
    return S.Used;
  }
  // The value of Key, Initial on first use. Valid until the next call.
  Value& At(const StateKey& Key, uint64_t Hash, const Value& Initial) {
    if (2 * (Count_ + 1) > Slots_.size()) Grow();
    Slot& S = Slots_[Place(Key, Hash)];
    if (!S.Used) {
      S = {Key.Low, Key.High, Key.Need, Key.Split, true, Initial};
      ++Count_;
    }
    return S.Data;
  }
  size_t Size() const { return Count_; }
  // Asks the processor to bring Hash's first slot into its cache, for a Find soon after.
  void Prefetch(uint64_t Hash) const { __builtin_prefetch(&Slots_[Hash & (Slots_.size() - 1)]); }

 private:
  // The key's fields and the value side by side, with nothing padded between them: the table
  // holds millions of slots.
  struct Slot {
    uint64_t Low = 0;
    uint64_t High = 0;
    int8_t Need = 0;
    uint16_t Split = 0;
    bool Used = false;
    Value Data{};
    bool Holds(const StateKey& Key) const {
      return Low == Key.Low && High == Key.High && Need == Key.Need && Split == Key.Split;
    }
    StateKey KeyHeld() const { return {Low, High, Need, Split}; }
  };

  size_t Place(const StateKey& Key, uint64_t Hash) const {
    const size_t Mask = Slots_.size() - 1;
    size_t I = Hash & Mask;
    while (Slots_[I].Used && !Slots_[I].Holds(Key)) I = (I + 1) & Mask;
    return I;
  }

  void Grow() {
    std::vector<Slot> Old(Slots_.size() * 2);
    Old.swap(Slots_);
    for (const Slot& S : Old) {
      if (S.Used) Slots_[Place(S.KeyHeld(), HashOf(S.KeyHeld()))] = S;
    }
  }

  std::vector<Slot> Slots_;
  size_t Count_ = 0;
};

// A lock held for a handful of table probes: cheaper to wait on by spinning than by sleeping,
// and its release a plain store.
class SpinLock {
 public:
  void lock() {
    while (Held_.exchange(true, std::memory_order_acquire)) {
      while (Held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { Held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> Held_ = false;
};

// What the workers of one search remember, shared by all of them: a state searched by one is
// not searched again by another. Every value stored is a fact about its key alone (a bound
// reached or refuted, a number of completions), so it holds whichever worker stored it. With
// several workers the table is split into shards by hash, each behind a lock of its own, so
// that two workers rarely wait on each other; with one there is one shard and no lock.
template <class Value>
class SharedTable {
 public:
  explicit SharedTable(int32_t Jobs) : Locked_(Jobs > 1) {
    const size_t Count = Locked_ ? ShardCount : 1;
    for (size_t I = 0; I < Count; ++I)
      Shards_.push_back(std::make_unique<Shard>(Locked_ ? 1u << 8 : 1u << 10));
  }

  // With one worker, brings Key's slot into the cache for a Find or Update soon after; with
  // several, does nothing (a shard may grow under another worker's hands).
  void Prefetch(const StateKey& Key) const {
    if (!Locked_) Shards_.front()->Table.Prefetch(HashOf(Key));
  }

  bool Find(const StateKey& Key, Value& Out) {
    const uint64_t Hash = HashOf(Key);
    Shard& S = ShardOf(Hash);
    if (!Locked_) return S.Table.Find(Key, Hash, Out);
    const std::lock_guard Hold(S.Lock);
    return S.Table.Find(Key, Hash, Out);
  }
  // Applies Change to Key's value (Initial if it has none), as one step for every worker.
  template <class ChangeFunction>
  void Update(const StateKey& Key, const Value& Initial, ChangeFunction&& Change) {
    const uint64_t Hash = HashOf(Key);
    Shard& S = ShardOf(Hash);
    if (!Locked_) {
      Change(S.Table.At(Key, Hash, Initial));
      return;
    }
    const std::lock_guard Hold(S.Lock);
    Change(S.Table.At(Key, Hash, Initial));
  }

 private:
  static constexpr size_t ShardCount = 256;
  // A shard to a cache line of its own at least, so that two locks never share one.
  struct alignas(64) Shard {
    explicit Shard(size_t Slots) : Table(Slots) {}
    SpinLock Lock;
    StateTable<Value> Table;
  };

  // The top bits of the hash pick the shard, the low ones the slot within it.
  Shard& ShardOf(uint64_t Hash) { return *Shards_[Locked_ ? Hash >> 56 : 0]; }

  bool Locked_;
  std::vector<std::unique_ptr<Shard>> Shards_;
};

}  // namespace SolveSearch
