// The random hand of the monkey tests: a generator with a fixed seed that is printed (and
// that MONKEY_SEED replaces, to replay a failure), a log of the latest actions for failure
// messages, and the keys a user types into a text box.
#pragma once

#include <QWidget>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>

class Monkey {
 public:
  // Prints the seed in use: DefaultSeed, or MONKEY_SEED when it is set.
  explicit Monkey(uint32_t DefaultSeed);

  int32_t Pick(int32_t Low, int32_t High);
  bool Chance(int32_t Percent);
  char PickFrom(std::string_view Letters);

  // Notes an action; Recent() names the seed, the number of actions so far and the last few.
  void Log(std::string Action);
  std::string Recent() const;
  int32_t Actions() const { return Count; }

  // Types into Box as a user would: a few characters drawn from Letters, or one of the
  // editing keys (return, backspace, delete, arrows, home, end, select all).
  void Type(QWidget* Box, std::string_view Letters);

 private:
  uint32_t Seed;
  std::mt19937 Rng;
  std::deque<std::string> Latest;
  int32_t Count = 0;
};
