// The monkey's generator, its log and its typing.
#include "tests/monkey/Monkey.h"

#include <QString>
#include <QTest>
#include <cstdlib>
#include <iostream>

namespace {

// Draws each random choice of a run from one seeded generator, so the same seed and the same order
// of calls give the same actions again. Chance, PickFrom and Type all draw through Pick, so one
// draw added or moved changes what follows it.
constexpr size_t LoggedActions = 12;

// An empty MONKEY_SEED counts as unset.
uint32_t SeedFromEnvironment(uint32_t DefaultSeed) {
  const char* Text = std::getenv("MONKEY_SEED");
  return Text != nullptr && *Text != '\0' ? static_cast<uint32_t>(std::strtoul(Text, nullptr, 10))
                                          : DefaultSeed;
}

}  // namespace

// Seed is declared before Rng in the class, so it is already set when Rng is built from it.
Monkey::Monkey(uint32_t DefaultSeed) : Seed(SeedFromEnvironment(DefaultSeed)), Rng(Seed) {
  std::cout << "monkey seed " << Seed << " (MONKEY_SEED=" << Seed << " replays this run)"
            << std::endl;
}

// Both ends are included; Low must not exceed High.
int32_t Monkey::Pick(int32_t Low, int32_t High) {
  return std::uniform_int_distribution<int32_t>(Low, High)(Rng);
}

bool Monkey::Chance(int32_t Percent) {
  return Pick(1, 100) <= Percent;
}

// Letters must not be empty, or Pick would get the range 0 to -1.
char Monkey::PickFrom(std::string_view Letters) {
  return Letters[static_cast<size_t>(Pick(0, static_cast<int32_t>(Letters.size()) - 1))];
}

void Monkey::Log(std::string Action) {
  ++Count;
  Latest.push_back(std::move(Action));
  // Count keeps rising: after 15 actions Recent() says 15 and lists actions 4 to 15.
  if (Latest.size() > LoggedActions) Latest.pop_front();
}

std::string Monkey::Recent() const {
  std::string Text = "seed " + std::to_string(Seed) + ", action " + std::to_string(Count) + ":";
  for (const std::string& Action : Latest) Text += " [" + Action + "]";
  return Text;
}

void Monkey::Type(QWidget* Box, std::string_view Letters) {
  static constexpr Qt::Key EditingKeys[] = {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete,
                                            Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Up,
                                            Qt::Key_Down,   Qt::Key_Home,      Qt::Key_End};
  // The second chance is drawn only when the first fails, so select all comes in about 2% of
  // calls.
  if (Chance(35)) {
    const Qt::Key Key = EditingKeys[static_cast<size_t>(Pick(0, std::size(EditingKeys) - 1))];
    QTest::keyClick(Box, Key);
    Log("key " + std::to_string(static_cast<int>(Key)));
  } else if (Chance(3)) {
    QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
    Log("select all");
  } else {
    std::string Typed;
    for (int32_t N = Pick(1, 6); N > 0; --N) {
      const char Letter = PickFrom(Letters);
      Typed += Letter;
      // Where char is signed, \xE9 cast directly would become U+FFE9 instead of U+00E9.
      const QChar Character(static_cast<char16_t>(static_cast<unsigned char>(Letter)));
      if (Character.unicode() < 0x80) {
        QTest::keyClick(Box, Letter);
      } else {
        // A key of a national keyboard: no key code that Qt knows, only the character.
        QTest::sendKeyEvent(QTest::Click, Box, Qt::Key_unknown, QString(Character), {});
      }
    }
    // The whole burst of one to six characters counts as one action.
    Log("type \"" + Typed + "\"");
  }
}
