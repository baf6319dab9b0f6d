// The domino window's soak: 100,000 Calcs, each on a text changed a little from the one
// before, as someone working on a puzzle all day would make them. Fixed seed.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Soak.h"
#include "korvel/Unit1.h"
#include "korvel/board/PuzzleText.h"

namespace {

constexpr uint32_t Seed = 20261216;
constexpr int32_t Calcs = 100'000;
// Every so many Calcs the text starts again from the example, so that faultless boards with
// their scores keep coming up among the faulty ones.
constexpr int32_t ExampleEvery = 40;
// What an edit puts into a line: the characters of both kinds of line, and some that are
// neither (a letter outside the puzzle's alphabet, a character outside ASCII).
const std::vector<std::string> Typed = {"1", "2",  "3", "4", "5", "6",  "7",  "8", "9",
                                        "0", "u",  "U", "h", "H", ",",  " ",  "x", "\xC3\xA9",
                                        "1", "2u", "3", "4", "5", "6h", "12", ","};

std::vector<std::string> Example() {
  return {ExamplePuzzle.begin(), ExamplePuzzle.end()};
}

// One edit at a random place: a character typed over, put in, or deleted.
void EditOnce(std::vector<std::string>& Lines, std::mt19937& Generator) {
  auto Draw = [&](size_t Range) {
    return std::uniform_int_distribution<size_t>(0, Range - 1)(Generator);
  };
  std::string& Line = Lines[Draw(Lines.size())];
  const size_t Where = Draw(Line.size() + 1);
  const std::string& What = Typed[Draw(Typed.size())];
  switch (Draw(3)) {
    case 0:
      Line.insert(Where, What);
      break;
    case 1:
      if (Where < Line.size()) Line.erase(Where, 1);
      break;
    default:
      if (Where < Line.size()) Line.replace(Where, 1, What);
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Another count for a profiler run, which is many times slower.
  const int32_t Count = argc > 1 ? std::atoi(argv[1]) : Calcs;
  UseOffscreenPlatform();
  Application->Initialize();
  OpenForMeasuring(Form1);
  std::mt19937 Generator(Seed);
  std::vector<std::string> Lines = Example();
  RunSoak("korvel", Count, [&](int32_t Index) {
    if (Index % ExampleEvery == 0) {
      Lines = Example();
    } else {
      EditOnce(Lines, Generator);
    }
    Form1->Memo1->Clear();
    for (const std::string& Line : Lines) Form1->Memo1->Lines().Add(Line);
    Form1->Button1->Click();
  });
  Application->Finalize();
  return 0;
}
