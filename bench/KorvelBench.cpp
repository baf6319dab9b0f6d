// The domino window's measurements: the Calc command with its repaints, on the example and
// on texts at scale.
//   bench_korvel startup   start-up to the first painted frame
//   bench_korvel measure   the rest, one "result" line each
//   bench_korvel calc      Calc alone, for a profiler
#include <cstring>
#include <string>

#include "BenchSupport.h"
#include "PuzzleText.h"
#include "Unit1.h"

namespace {

void LoadExample() {
  Form1->Memo1->Clear();
  for (std::string_view Line : ExamplePuzzle) Form1->Memo1->Lines().Add(std::string(Line));
}

void Measure() {
  OpenForMeasuring(Form1);
  // Calc repaints its grids and the score box before it returns.
  auto Calc = [] { Form1->Button1->Click(); };

  Report("korvel.calc.click", MedianSeconds(51, Calc));

  LoadExample();
  for (int Line = 0; Line < 10'000 - 12; ++Line) Form1->Memo1->Lines().Add("1u 2u 3u 4u 5u 6u");
  Report("korvel.calc.click.10000lines", MedianSeconds(11, Calc));

  Form1->Memo1->Clear();
  Form1->Memo1->Lines().Add(std::string(ExamplePuzzle[0]) + std::string(1'000'000, 'x'));
  for (size_t Line = 1; Line < ExamplePuzzle.size(); ++Line) {
    Form1->Memo1->Lines().Add(std::string(ExamplePuzzle[Line]));
  }
  Report("korvel.calc.click.1mbline", MedianSeconds(11, Calc));
  Application->Finalize();
}

}  // namespace

int main(int argc, char** argv) {
  UseOffscreenPlatform();
  Application->Initialize();
  if (argc > 1 && std::strcmp(argv[1], "startup") == 0) {
    RunStartUp(Form1);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "calc") == 0) {  // one case alone, for a profiler
    OpenForMeasuring(Form1);
    Report("calc", MedianSeconds(51, [] { Form1->Button1->Click(); }));
    Application->Finalize();
    return 0;
  }
  Measure();
  return 0;
}
