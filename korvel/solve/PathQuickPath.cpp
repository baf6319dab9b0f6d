// The quick first path of the path search: a beam of partial paths built from the end.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathQuickPath.h"

namespace PATH_SEARCH_BUILD {

namespace {

// The partial paths the quick first path keeps at each length: 1,024 found the optimum on
// most layouts measured, at a few hundredths of a second.
constexpr int32_t BeamWidth = 1024;

}  // namespace

int32_t QuickPath(const PathBounds& Bounds, int32_t Length, std::vector<int32_t>& Cells) {
  const CellSet Region = Bounds.Cells();
  struct Partial {
    CellSet Used;
    int32_t Current, Score, Value, From;  // From: the index of the partial path one shorter
  };
  // Strict and total, so that every shard keeps the same beam.
  const auto Better = [](const Partial& A, const Partial& B) {
    if (A.Value != B.Value) return A.Value > B.Value;
    if (A.Score != B.Score) return A.Score > B.Score;
    return A.Current != B.Current ? A.Current < B.Current : A.Used < B.Used;
  };
  std::vector<std::vector<Partial>> Levels(1);
  for (CellSet Rest = Region; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    const int32_t RestBound = Bounds.Bound(CellBit(Cell), Cell, Length - 1);
    const int32_t Score = Length * Bounds.PipOf(Cell);
    if (RestBound >= 0) Levels[0].push_back({CellBit(Cell), Cell, Score, Score + RestBound, -1});
  }
  for (int32_t J = Length - 1; J >= 1; --J) {
    std::vector<Partial>& Level = Levels.back();
    if (static_cast<int32_t>(Level.size()) > BeamWidth) {
      std::nth_element(Level.begin(), Level.begin() + BeamWidth, Level.end(), Better);
      Level.resize(BeamWidth);
    }
    std::vector<Partial> Next;
    for (int32_t I = 0; I < static_cast<int32_t>(Level.size()); ++I) {
      const Partial& From = Level[I];
      ChildBounds Siblings(Bounds, From.Used, J);
      for (CellSet Rest = Bounds.MovesFrom(From.Current) & Region & ~From.Used; Rest;
           Rest &= Rest - 1) {
        const int32_t Cell = std::countr_zero(Rest);
        const int32_t RestBound = Siblings.Of(Cell);
        if (RestBound < 0) continue;
        const int32_t Score = From.Score + J * Bounds.PipOf(Cell);
        Next.push_back({From.Used | CellBit(Cell), Cell, Score, Score + RestBound, I});
      }
    }
    if (Next.empty()) return -1;
    Levels.push_back(std::move(Next));
  }
  const std::vector<Partial>& Done = Levels.back();
  if (Done.empty()) return -1;
  int32_t At = 0;
  for (int32_t I = 1; I < static_cast<int32_t>(Done.size()); ++I) {
    if (Done[I].Score > Done[At].Score) At = I;
  }
  const int32_t Score = Done[At].Score;
  Cells.clear();
  for (int32_t L = static_cast<int32_t>(Levels.size()) - 1; L >= 0; --L) {
    Cells.push_back(Levels[L][At].Current);
    At = Levels[L][At].From;
  }
  return Score;
}
}  // namespace PATH_SEARCH_BUILD

#include "korvel/solve/PathSearchBuildEnd.h"
