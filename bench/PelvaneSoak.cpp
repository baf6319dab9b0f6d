// The triangle window's soak: 100,000 random commands (">", ">>", "Clear", an edit of the
// sequence) with a whole search run after every 5,000 of them. Fixed seed.
#include <cstdlib>
#include <random>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/Soak.h"
#include "classlib/rtl/SysUtils.h"
#include "pelvane/Unit1.h"
#include "pelvane/board/cells/Constants.h"

namespace {

constexpr uint32_t Seed = 20261216;
constexpr int32_t Commands = 100'000;
constexpr int32_t SearchEvery = 5'000;
// The sequence is kept about as long as a full board's: edits put letters in below the
// shortest and take them out above the longest.
constexpr size_t Shortest = 30;
constexpr size_t Longest = 44;
// Letters an edit puts in: the four colours in both cases, and one that is no colour.
constexpr std::string_view Letters = "RGBYrgbyx";

}  // namespace

int main(int argc, char** argv) {
  // Another count for a profiler run, which is many times slower.
  const int32_t Count = argc > 1 ? std::atoi(argv[1]) : Commands;
  UseOffscreenPlatform();
  Application->Initialize();
  OpenForMeasuring(Form1);
  std::mt19937 Generator(Seed);
  auto Draw = [&](size_t Range) {
    return std::uniform_int_distribution<size_t>(0, Range - 1)(Generator);
  };
  Form1->Random = [&](int32_t Range) { return static_cast<int32_t>(Draw(Range)); };
  RunSoak("pelvane", Count, [&](int32_t Index) {
    const size_t Command = Draw(100);
    if (Command < 40) {
      Form1->Button2->Click();  // ">"
    } else if (Command < 55) {
      Form1->Button1->Click();  // ">>"
    } else if (Command < 65) {
      Form1->Button3->Click();  // "Clear"
    } else {
      std::string Text = Form1->Edit1->Text();
      const bool Insert = Text.size() < Shortest || (Text.size() <= Longest && Draw(2) == 0);
      if (Insert) {
        Text.insert(Draw(Text.size() + 1), 1, Letters[Draw(Letters.size())]);
      } else {
        Text.erase(Draw(Text.size()), 1);
      }
      Form1->Edit1->SetText(Text);
    }
    if ((Index + 1) % SearchEvery == 0) Form1->Button4Click(Form1);
  });
  Application->Finalize();
  return 0;
}
