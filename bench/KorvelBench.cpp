// The domino window's measurements: the Calc command with its repaints, on the example and
// on texts at scale; and the check command on many files.
//   bench_korvel startup   start-up to the first painted frame
//   bench_korvel measure   the rest, one "result" line each
//   bench_korvel calc      Calc alone, for a profiler
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "korvel/Unit1.h"
#include "korvel/board/PuzzleText.h"
#include "korvel/cli/CheckCommand.h"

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

double ProcessCpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

// "korvel check" on 10,000 files in a scratch folder: the example and three kinds of faulty
// text in turn, so every report form writes scores and explanations.
void MeasureCheck() {
  std::string Example;
  for (std::string_view Line : ExamplePuzzle) Example += std::string(Line) + "\n";
  const std::string Texts[] = {
      Example,
      "1u 1u 1u 1u 1u 1u 2u\n1u 1u 3u 4u 5u 6u 2u\n" + Example.substr(42),
      Example.substr(0, Example.find("0,0,7")) +
          "0,0,7,0,15,4,17\n0,0,0,19,8,1,10\n0,0,12,0,3,18,0\n",
      "1u 2u 3u 7u\n",
  };
  char Template[] = "/tmp/korvel-bench-XXXXXX";
  if (mkdtemp(Template) == nullptr) return;
  const std::filesystem::path Folder = Template;
  std::vector<std::string> Files;
  for (int I = 0; I < 10'000; ++I) {
    Files.push_back(Folder / ("puzzle" + std::to_string(I) + ".txt"));
    std::ofstream(Files.back()) << Texts[I % 4];
  }
  std::ostringstream Out, Err;
  for (const bool Json : {false, true}) {
    const CheckOptions Options{.Json = Json};
    const std::string Name = Json ? "korvel.check.10000files.json" : "korvel.check.10000files";
    // The work is the processor time of the process, system calls included: on a shared
    // machine the clock on the wall also counts the time spent waiting for a core.
    std::vector<double> Work;
    Report(Name, MedianSeconds(
                     5,
                     [&] {
                       const double Before = ProcessCpuSeconds();
                       CheckFiles(Files, Options, Out, Err);
                       Work.push_back(ProcessCpuSeconds() - Before);
                     },
                     [&] { Out.str(""); }));
    std::sort(Work.begin(), Work.end());
    Report(Name + ".cpu", Work[Work.size() / 2]);
  }
  std::filesystem::remove_all(Folder);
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
  if (argc > 1 && std::strcmp(argv[1], "check") == 0) {  // the check command alone
    MeasureCheck();
    return 0;
  }
  Measure();
  MeasureCheck();
  return 0;
}
