// The domino solver's measurements: proving the best path for a fixed set of random valid
// layouts (fixed seed), and finding the best complete solution. One line per case, then the
// "result" lines the driver reads. Times are wall-clock and the process's own CPU time, since
// on a shared machine the wall clock also counts the waits for a core. The first twelve
// layouts are the set measured before it grew; the set holds the hard ones, those whose best
// path scores lowest (near 3610), and the easy ones (near 3830) alike. Then the hard set: the
// slowest fifth of a second run of random layouts (another fixed seed), printed beside that
// run's own median and worst.
//   bench_korvel_solve [layouts [random]]   (40 and 200 by default; 0 random skips the set)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/Timing.h"
#include "korvel/solve/CompleteSolution.h"
#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/KnightPath.h"

namespace {

struct Solved {
  double Cpu = 0;
  double Wall = 0;
  int32_t Score = 0;
  bool Proven = false;
};

// One layout's best path, with its line.
Solved SolveOne(const char* Set, int Case, const DominoPlacement& Layout) {
  PathSearchLimits Limits;
  Limits.TimeLimitSeconds = 600;  // a bounded run even if a layout were far harder
  const double WallStart = MonotonicSeconds();
  const double CpuStart = ProcessCpuSeconds();
  const BestPath Best = FindBestPath(Layout.Pips, Limits);
  const double Wall = MonotonicSeconds() - WallStart;
  const double Cpu = ProcessCpuSeconds() - CpuStart;
  std::printf("%s %3d  score %4d  %-12s  %10llu nodes  %8.3f s wall  %8.3f s cpu\n", Set, Case,
              Best.Score, Best.Proven ? "proven" : "NOT PROVEN",
              static_cast<unsigned long long>(Best.Nodes), Wall, Cpu);
  std::fflush(stdout);
  return {Cpu, Wall, Best.Score, Best.Proven};
}

// The median, the worst and the count under a second of a set's CPU times.
void PrintSet(const char* Name, const char* Key, const std::vector<Solved>& Set) {
  std::vector<double> Cpu;
  int Proven = 0, UnderOneSecond = 0;
  for (const Solved& One : Set) {
    Cpu.push_back(One.Cpu);
    Proven += One.Proven ? 1 : 0;
    UnderOneSecond += One.Cpu < 1.0 ? 1 : 0;
  }
  const double Worst = *std::max_element(Cpu.begin(), Cpu.end());
  std::printf("%s: median %.3f s cpu, worst %.3f s cpu, %d of %zu proven, %d under 1 s\n", Name,
              Median(Cpu), Worst, Proven, Set.size(), UnderOneSecond);
  std::printf("result korvel.solve.%s.median.cpu %.6f\n", Key, Median(Cpu));
  std::printf("result korvel.solve.%s.worst.cpu %.6f\n", Key, Worst);
  std::printf("result korvel.solve.%s.count %zu\n", Key, Set.size());
  std::printf("result korvel.solve.%s.proven %d\n", Key, Proven);
  std::printf("result korvel.solve.%s.unproven %zu\n", Key, Set.size() - Proven);
  std::printf("result korvel.solve.%s.under1s.cpu %d\n", Key, UnderOneSecond);
}

}  // namespace

int main(int argc, char** argv) {
  const int Layouts = argc > 1 ? std::atoi(argv[1]) : 40;
  const int RandomLayouts = argc > 2 ? std::atoi(argv[2]) : 200;
  if (Layouts < 1 || RandomLayouts < 0) {
    std::fprintf(stderr,
                 "bench_korvel_solve: the count of layouts must be at least 1, of random ones "
                 "at least 0\n");
    return 2;
  }
  constexpr uint32_t Seed = 2026;
  std::mt19937 Random(Seed);
  std::vector<Solved> Set;
  for (int Case = 0; Case < Layouts; ++Case)
    Set.push_back(SolveOne("case", Case, RandomLayout(Random)));
  PrintSet("best path", "path", Set);
  std::vector<double> Wall;
  for (const Solved& One : Set) Wall.push_back(One.Wall);
  std::printf("result korvel.solve.path.median.wall %.6f\n", Median(Wall));
  std::printf("result korvel.solve.path.worst.wall %.6f\n",
              *std::max_element(Wall.begin(), Wall.end()));
  const double WallStart = MonotonicSeconds();
  const double CpuStart = ProcessCpuSeconds();
  const CompleteSolution Complete = CompleteBest(DominoPlacement{}, 0, 60.0);
  const double CompleteWall = MonotonicSeconds() - WallStart;
  const double CompleteCpu = ProcessCpuSeconds() - CpuStart;
  std::printf("complete solution  score %4d  %s  %8.3f s wall  %8.3f s cpu\n", Complete.Path.Score,
              Complete.Path.Proven ? "proven" : "NOT PROVEN", CompleteWall, CompleteCpu);
  std::printf("result korvel.solve.complete.cpu %.6f\n", CompleteCpu);
  if (RandomLayouts == 0) return 0;
  // The hard set: the slowest fifth of the random run, at least one layout.
  constexpr uint32_t HardSeed = 2034;
  std::mt19937 HardRandom(HardSeed);
  std::vector<Solved> Run;
  for (int Case = 0; Case < RandomLayouts; ++Case) {
    Run.push_back(SolveOne("random", Case, RandomLayout(HardRandom)));
  }
  std::vector<Solved> Hard = Run;
  std::sort(Hard.begin(), Hard.end(),
            [](const Solved& A, const Solved& B) { return A.Cpu > B.Cpu; });
  Hard.resize(std::max<size_t>(1, Run.size() / 5));
  PrintSet("random set", "random", Run);
  PrintSet("hard set", "hard", Hard);
  return 0;
}
