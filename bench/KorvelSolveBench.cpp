// The domino solver's measurements: proving the best path for a fixed set of random valid
// layouts (fixed seed), and finding the best complete solution. One line per case, then the
// "result" lines the driver reads. Times are wall-clock and the process's own CPU time, since
// on a shared machine the wall clock also counts the waits for a core. The first twelve
// layouts are the set measured before it grew; the set holds the hard ones, those whose best
// path scores lowest (near 3610), and the easy ones (near 3830) alike.
//   bench_korvel_solve [layouts]   (40 by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/Timing.h"
#include "korvel/solve/CompleteSolution.h"
#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/KnightPath.h"

int main(int argc, char** argv) {
  const int Layouts = argc > 1 ? std::atoi(argv[1]) : 40;
  if (Layouts < 1) {
    std::fprintf(stderr, "bench_korvel_solve: the count of layouts must be at least 1\n");
    return 2;
  }
  constexpr uint32_t Seed = 2026;
  std::mt19937 Random(Seed);
  std::vector<double> Wall, Cpu;
  int Unproven = 0;
  int UnderOneSecond = 0;
  for (int Case = 0; Case < Layouts; ++Case) {
    const DominoPlacement Layout = RandomLayout(Random);
    PathSearchLimits Limits;
    Limits.TimeLimitSeconds = 600;  // a bounded run even if a layout were far harder
    const double WallStart = MonotonicSeconds();
    const double CpuStart = ProcessCpuSeconds();
    const BestPath Best = FindBestPath(Layout.Pips, Limits);
    Wall.push_back(MonotonicSeconds() - WallStart);
    Cpu.push_back(ProcessCpuSeconds() - CpuStart);
    if (!Best.Proven) ++Unproven;
    if (Cpu.back() < 1.0) ++UnderOneSecond;
    std::printf("case %2d  score %4d  %-12s  %10llu nodes  %8.3f s wall  %8.3f s cpu\n", Case,
                Best.Score, Best.Proven ? "proven" : "NOT PROVEN",
                static_cast<unsigned long long>(Best.Nodes), Wall.back(), Cpu.back());
    std::fflush(stdout);
  }
  std::printf("best path: median %.3f s cpu, worst %.3f s cpu, %d of %d proven, %d under 1 s\n",
              Median(Cpu), *std::max_element(Cpu.begin(), Cpu.end()), Layouts - Unproven, Layouts,
              UnderOneSecond);
  const double WallStart = MonotonicSeconds();
  const double CpuStart = ProcessCpuSeconds();
  const CompleteSolution Complete = CompleteBest(DominoPlacement{}, 0, 60.0);
  const double CompleteWall = MonotonicSeconds() - WallStart;
  const double CompleteCpu = ProcessCpuSeconds() - CpuStart;
  std::printf("complete solution  score %4d  %s  %8.3f s wall  %8.3f s cpu\n", Complete.Path.Score,
              Complete.Path.Proven ? "proven" : "NOT PROVEN", CompleteWall, CompleteCpu);
  std::printf("result korvel.solve.path.median.cpu %.6f\n", Median(Cpu));
  std::printf("result korvel.solve.path.worst.cpu %.6f\n",
              *std::max_element(Cpu.begin(), Cpu.end()));
  std::printf("result korvel.solve.path.median.wall %.6f\n", Median(Wall));
  std::printf("result korvel.solve.path.worst.wall %.6f\n",
              *std::max_element(Wall.begin(), Wall.end()));
  std::printf("result korvel.solve.path.count %d\n", Layouts);
  std::printf("result korvel.solve.path.proven %d\n", Layouts - Unproven);
  std::printf("result korvel.solve.path.unproven %d\n", Unproven);
  std::printf("result korvel.solve.path.under1s.cpu %d\n", UnderOneSecond);
  std::printf("result korvel.solve.complete.cpu %.6f\n", CompleteCpu);
  return 0;
}
