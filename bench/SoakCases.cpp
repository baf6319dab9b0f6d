// Reads the "soak" line of each soak program (see Soak.h) and prints it against the goal.
#include "bench/SoakCases.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Growth from 1,000 operations to all of them that is still noise.
constexpr double GoalMegabytes = 1.0;

// 100000 as "100,000".
std::string Grouped(long Number) {
  std::string Text = std::to_string(Number);
  // Works from the right, so an inserted comma never shifts a position still to come: 1234567 has
  // At 4, giving 1234,567, then At 1, giving 1,234,567.
  for (auto At = static_cast<long>(Text.size()) - 3; At > 0; At -= 3) Text.insert(At, ",");
  return Text;
}

bool RunSoakCase(const std::filesystem::path& Program, const char* Title) {
  FILE* Output = popen(Program.c_str(), "r");
  if (Output == nullptr) return false;
  std::string Found;
  char Buffer[512];
  while (std::fgets(Buffer, sizeof Buffer, Output) != nullptr) {
    // Other output is read and dropped; if several lines start with the key, the last one counts.
    if (std::string(Buffer).starts_with("soak ")) Found = Buffer;
  }
  // pclose waits for the program to end, so a nonzero exit status fails the case even when a soak
  // line was printed.
  const bool Ok = pclose(Output) == 0;
  std::istringstream Words(Found);
  std::string Key, Name;
  long Count = 0, WarmResident = 0, Resident = 0, WarmHeap = 0, Heap = 0;
  // With no soak line Found is empty, the first extraction fails, and the case ends here as well.
  if (!Ok || !(Words >> Key >> Name >> Count >> WarmResident >> Resident >> WarmHeap >> Heap)) {
    std::fprintf(stderr, "%s did not report its soak\n", Program.c_str());
    return false;
  }
  const auto Megabytes = [](long Kilobytes) { return static_cast<double>(Kilobytes) / 1024.0; };
  const double Growth = Megabytes(Resident - WarmResident);
  // The warm-up is left out of the rate: a Count of 100,000 gives 99, so growth of 990 KB shows as
  // +10.0 KB per 1,000.
  const double Thousands = static_cast<double>(Count - 1'000) / 1'000.0;
  std::printf("%-44s %10.1f MB after 1,000, %.1f MB after %s\n", Title, Megabytes(WarmResident),
              Megabytes(Resident), Grouped(Count).c_str());
  std::printf("%-44s %+10.3f MB, %+.1f KB per 1,000 (goal < %.0f MB)%s\n", "  resident growth",
              Growth, static_cast<double>(Resident - WarmResident) / Thousands, GoalMegabytes,
              Growth < GoalMegabytes ? "" : "  MISSED");
  std::printf("%-44s %+10.3f MB, %+.1f KB per 1,000 (%.1f MB in use after all)\n", "  heap growth",
              Megabytes(Heap - WarmHeap), static_cast<double>(Heap - WarmHeap) / Thousands,
              Megabytes(Heap));
  std::fflush(stdout);
  // A missed goal is only printed; false means that the program failed or gave no figures.
  return true;
}

}  // namespace

bool RunSoakCases(const std::filesystem::path& Folder) {
  // Both results are stored before they are combined, so a failure of the first program does not
  // skip the second.
  const bool Korvel = RunSoakCase(Folder / "bench_korvel_soak", "soak: korvel, 100,000 Calcs");
  const bool Pelvane =
      RunSoakCase(Folder / "bench_pelvane_soak", "soak: pelvane, 100,000 commands, 20 searches");
  return Korvel && Pelvane;
}
