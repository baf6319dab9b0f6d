// The domino solver's completions of partial layouts: 2 and 4 given rows, ten seeded cases
// each (the first rows of random valid layouts, whose last row may hold dominoes begun, and
// random layouts of the rows alone), with the command's default time limit; then the first
// rows of perfect solutions (score 4018), which must complete to 4018. One line per case, then
// the "result" lines the driver reads. CPU time of the process, since the machine is shared.
//   bench_korvel_complete [seconds]   (the limit of each case, 60 by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "korvel/solve/CompleteSolution.h"
#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/KnightPath.h"

namespace {

CellSet RowsUpTo(int32_t Rows) {
  return (CellSet{1} << (Rows * BoardColumns)) - 1;
}

// The first Rows rows of Layout, as a person working from the top down has them.
DominoPlacement FirstRows(const DominoPlacement& Layout, int32_t Rows) {
  DominoPlacement Given;
  for (int32_t Cell = 0; Cell < Rows * BoardColumns; ++Cell) {
    Given.Pips[Cell] = Layout.Pips[Cell];
    Given.Link[Cell] = Layout.Link[Cell];
  }
  return Given;
}

struct Figures {
  std::vector<double> Cpu;
  int32_t Proven = 0;
  int32_t WorstGap = 0;  // the largest bound less score among the answers not proven
};

void RunCase(const char* Name, int32_t Case, const DominoPlacement& Given, int32_t Rows,
             double Seconds, Figures& Out) {
  const double WallStart = MonotonicSeconds();
  const double CpuStart = ProcessCpuSeconds();
  const CompleteSolution Solution = CompleteBest(Given, RowsUpTo(Rows), Seconds);
  const double Wall = MonotonicSeconds() - WallStart;
  Out.Cpu.push_back(ProcessCpuSeconds() - CpuStart);
  if (Solution.Path.Proven) ++Out.Proven;
  const int32_t Gap = Solution.Path.UpperBound - Solution.Path.Score;
  if (!Solution.Path.Proven) Out.WorstGap = std::max(Out.WorstGap, Gap);
  std::printf(
      "%s rows %d case %2d  open %d  score %4d  bound %4d  %-10s  %10llu nodes  %8.3f s "
      "wall  %8.3f s cpu\n",
      Name, Rows, Case, std::popcount(OpenCells(Given, RowsUpTo(Rows))), Solution.Path.Score,
      Solution.Path.UpperBound,
      !Solution.Found        ? "NONE"
      : Solution.Path.Proven ? "proven"
                             : "NOT PROVEN",
      static_cast<unsigned long long>(Solution.Nodes), Wall, Out.Cpu.back());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const double Seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  constexpr uint32_t Seed = 2027;
  std::mt19937 Random(Seed);
  for (int32_t Rows : {2, 4}) {
    Figures Out;
    for (int32_t Case = 0; Case < 10; ++Case) {
      // Even cases: the first rows of a random valid layout; odd: rows laid on their own.
      DominoPlacement Given;
      if (Case % 2 == 0) {
        Given = FirstRows(RandomLayout(Random), Rows);
      } else {
        LayRandomPairs(Given, RowsUpTo(Rows), PairTable{}, Random);
      }
      RunCase("partial", Case, Given, Rows, Seconds, Out);
    }
    const std::string Key = "result korvel.complete.rows" + std::to_string(Rows);
    std::printf("%s.median.cpu %.6f\n", Key.c_str(), Median(Out.Cpu));
    std::printf("%s.worst.cpu %.6f\n", Key.c_str(),
                *std::max_element(Out.Cpu.begin(), Out.Cpu.end()));
    std::printf("%s.proven %d\n", Key.c_str(), Out.Proven);
    std::printf("%s.worstgap %d\n", Key.c_str(), Out.WorstGap);
  }
  // Perfect solutions' first rows: the bound of all pips in rising order is met.
  Figures Perfect;
  for (uint32_t Solution = 1; Solution <= 3; ++Solution) {
    const CompleteSolution Whole = CompleteBest(DominoPlacement{}, 0, 60.0, Solution);
    for (int32_t Rows : {2, 4}) {
      RunCase("perfect", static_cast<int32_t>(Solution), FirstRows(Whole.Layout, Rows), Rows,
              Seconds, Perfect);
    }
  }
  std::printf("result korvel.complete.perfect.worst.cpu %.6f\n",
              *std::max_element(Perfect.Cpu.begin(), Perfect.Cpu.end()));
  std::printf("result korvel.complete.perfect.proven %d\n", Perfect.Proven);
  return 0;
}
