// The benchmark's driver: runs each measuring program in a process of its own, reads their
// result lines, times start-up to the first painted frame and the peak memory of each
// program beside a bare Qt window, and prints a line per case and the ratios to the goals.
// Fixed seeds and fixed repeat counts keep every run alike and bounded.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/SoakCases.h"
#include "bench/Timing.h"

namespace {

// A measurement that cannot be made ends the benchmark with a message that says which: a
// figure of 0 or an infinite ratio would read as a result.
[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "bench: %s\n", What.c_str());
  std::exit(1);
}

struct ProcessRun {
  std::string Output;
  double Started = 0;  // when the process was started, on the monotonic clock
  long PeakKilobytes = 0;
  bool Ok = false;
};

// The exit status that the child gives when it cannot start the program at all.
constexpr int NotStarted = 127;

// Runs Path with Arguments and collects its standard output. Ends the benchmark when the
// program cannot be started; a program that starts and fails comes back with Ok false.
ProcessRun RunProgram(const std::string& Path, const std::vector<std::string>& Arguments) {
  ProcessRun Run;
  int Pipe[2];
  if (pipe(Pipe) != 0) Fail("cannot make a pipe: " + std::string(std::strerror(errno)));
  Run.Started = MonotonicSeconds();
  const pid_t Child = fork();
  if (Child < 0) Fail("cannot start " + Path + ": " + std::strerror(errno));
  if (Child == 0) {
    dup2(Pipe[1], STDOUT_FILENO);
    close(Pipe[0]);
    close(Pipe[1]);
    std::vector<char*> Argv{const_cast<char*>(Path.c_str())};
    for (const std::string& Argument : Arguments)
      Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    execv(Path.c_str(), Argv.data());
    _exit(NotStarted);
  }
  close(Pipe[1]);
  char Buffer[4096];
  ssize_t Got;
  while ((Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0) Run.Output.append(Buffer, Got);
  close(Pipe[0]);
  int Status = 0;
  rusage Usage{};
  wait4(Child, &Status, 0, &Usage);
  Run.PeakKilobytes = Usage.ru_maxrss;
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == NotStarted && Run.Output.empty())
    Fail("cannot start " + Path);
  Run.Ok = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  return Run;
}

// The words after Key on each line of Output that starts with Key.
std::vector<std::string> LinesAfter(const std::string& Output, const std::string& Key) {
  std::vector<std::string> Found;
  std::istringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line)) {
    if (Line.starts_with(Key + " ")) Found.push_back(Line.substr(Key.size() + 1));
  }
  return Found;
}

// The lines "result <name> <seconds>" of the measuring programs, by name.
class Results {
 public:
  // Reads the result lines of a measuring program's run, which must have succeeded.
  void Add(const std::string& Program, const ProcessRun& Run) {
    if (!Run.Ok) Fail(Program + " failed");
    for (const std::string& Line : LinesAfter(Run.Output, "result")) {
      std::istringstream Words(Line);
      std::string Name;
      double Value = 0;
      if (!(Words >> Name >> Value)) Fail(Program + " printed an unreadable line: result " + Line);
      Values[Name] = Value;
    }
  }
  double operator[](const std::string& Name) const {
    const auto Found = Values.find(Name);
    if (Found == Values.end()) Fail("no result line \"" + Name + "\" from the measuring programs");
    return Found->second;
  }

 private:
  std::map<std::string, double> Values;
};

struct StartUp {
  double Seconds = 0;
  double PeakMegabytes = 0;
  std::string Width, Height;  // of the window, as the program reported it
};

struct Command {
  std::string Path;
  std::vector<std::string> Arguments;
};

// One start of a program to its first painted frame; nullopt if it did not report one.
std::optional<StartUp> StartOnce(const Command& Program) {
  const ProcessRun P = RunProgram(Program.Path, Program.Arguments);
  const std::vector<std::string> Painted = LinesAfter(P.Output, "painted");
  const std::vector<std::string> Window = LinesAfter(P.Output, "window");
  StartUp Result;
  double PaintedAt = 0;
  if (!P.Ok || Painted.empty() || Window.empty() ||
      !(std::istringstream(Painted.front()) >> PaintedAt) ||
      !(std::istringstream(Window.front()) >> Result.Width >> Result.Height)) {
    std::fprintf(stderr, "%s did not report its first paint\n", Program.Path.c_str());
    return std::nullopt;
  }
  Result.Seconds = PaintedAt - P.Started;
  Result.PeakMegabytes = static_cast<double>(P.PeakKilobytes) / 1024.0;
  return Result;
}

// The median start-up time and peak memory of each program. They are started in turn, round
// after round, so that a slower spell of a shared machine falls on all of them alike.
std::vector<StartUp> MeasureStartUps(const std::vector<Command>& Programs) {
  constexpr int Rounds = 15;
  std::vector<std::vector<double>> Times(Programs.size()), Peaks(Programs.size());
  for (int Round = 0; Round < Rounds; ++Round) {
    for (size_t I = 0; I < Programs.size(); ++I) {
      if (const std::optional<StartUp> Run = StartOnce(Programs[I])) {
        Times[I].push_back(Run->Seconds);
        Peaks[I].push_back(Run->PeakMegabytes);
      }
    }
  }
  std::vector<StartUp> Medians(Programs.size());
  for (size_t I = 0; I < Programs.size(); ++I) {
    if (Times[I].empty()) Fail(Programs[I].Path + " never reported its first paint");
    Medians[I].Seconds = Median(Times[I]);
    Medians[I].PeakMegabytes = Median(Peaks[I]);
  }
  return Medians;
}

void Line(const char* Case, double Milliseconds, const std::string& Note = "") {
  std::printf("%-44s %10.3f ms  %s\n", Case, Milliseconds, Note.c_str());
}

std::string Ratio(double Value, double Base, double Goal) {
  char Text[96];
  std::snprintf(Text, sizeof Text, "%.2f x (goal <= %.2f x)%s", Value / Base, Goal,
                Value / Base <= Goal ? "" : "  MISSED");
  return Text;
}

// The search, the clicks and the long sequences of pelvane, from its measuring program.
void PrintPelvaneLines(Results& R) {
  const double Floor = R["pelvane.search.floor"];
  Line("pelvane search, logic only (floor)", Floor * 1e3, "63,000 plays and counts");
  Line("pelvane search run (Button4Click)", R["pelvane.search.run"] * 1e3,
       Ratio(R["pelvane.search.run"], Floor, 1.25) + " of the floor");
  Line("pelvane search run, command line, 1 job", R["pelvane.search.headless"] * 1e3,
       Ratio(R["pelvane.search.headless"], Floor, 1.1) + " of the floor");
  const unsigned Cores = std::max(1u, std::thread::hardware_concurrency());
  const double Scaling = R["pelvane.search.jobs.1"] / R["pelvane.search.jobs.all"];
  Line(("pelvane search, " + std::to_string(2 * Cores) + " runs on 1 job").c_str(),
       R["pelvane.search.jobs.1"] * 1e3);
  Line(("pelvane search, same on " + std::to_string(Cores) + " jobs").c_str(),
       R["pelvane.search.jobs.all"] * 1e3,
       std::to_string(Scaling).substr(0, 4) + " x the throughput of 1 job (goal: close to " +
           std::to_string(Cores) + " x)");
  Line("pelvane \">>\" click + repaint", R["pelvane.playall.click"] * 1e3);
  Line("pelvane \">\" click + repaint", R["pelvane.step.click"] * 1e3);
  Line("pelvane \">>\" on a 1 MB sequence", R["pelvane.playall.click.1mb"] * 1e3);
  Line("pelvane \">\" on a 1 MB sequence", R["pelvane.step.click.1mb"] * 1e3);
  Line("pelvane typing into a 1 MB sequence", R["pelvane.sequence.edit.1mb"] * 1e3);
}

// pelvane's proven best sequence under the benchmark's fixed set of letter budgets (their own
// program: no window).
void PrintPelvaneSolveLines(Results& R, const std::filesystem::path& Here) {
  const std::string Solve = Here / "bench_solve";
  R.Add(Solve, RunProgram(Solve, {"budgets"}));
  const int Budgets = static_cast<int>(R["pelvane.solve.budgets.count"]);
  const double Median = R["pelvane.solve.budgets.median"];
  const double Worst = R["pelvane.solve.budgets.worst"];
  const double PeakMiB = R["pelvane.solve.budgets.peak.mib"];
  char Note[160];
  std::snprintf(Note, sizeof Note, "%d budgets, %d proven (goal < 1 s for most)%s", Budgets,
                static_cast<int>(R["pelvane.solve.budgets.proven"]), Median < 1 ? "" : "  MISSED");
  Line("pelvane solve --letters, median", Median * 1e3, Note);
  std::snprintf(Note, sizeof Note, "(goal < 10 s)%s; peak %.0f MiB (goal < 1 GiB)%s",
                Worst < 10 ? "" : "  MISSED", PeakMiB, PeakMiB < 1024 ? "" : "  MISSED");
  Line("pelvane solve --letters, worst", Worst * 1e3, Note);
  const std::string Key = "pelvane.solve.budgets.all";
  std::string Which;
  for (int L = 1; L <= 4; ++L) {
    Which += (L > 1 ? "," : "") +
             std::to_string(static_cast<int>(R[Key + ".worst.letter" + std::to_string(L)]));
  }
  const double AllWorst = R[Key + ".worst"];
  std::snprintf(Note, sizeof Note, "%d budgets, %d counted, CPU",
                static_cast<int>(R[Key + ".count"]), static_cast<int>(R[Key + ".proven"]));
  Line("pelvane solve --letters --all, median", R[Key + ".median"] * 1e3, Note);
  std::snprintf(Note, sizeof Note, "%s, CPU (goal < 30 s)%s", Which.c_str(),
                AllWorst < 30 ? "" : "  MISSED");
  Line("pelvane solve --letters --all, worst", AllWorst * 1e3, Note);
}

// Calc and the commands of korvel, and its solver's proofs (their own program, CPU time: the
// goals assume a core).
void PrintKorvelLines(Results& R, const std::filesystem::path& Here) {
  Line("korvel Calc click + repaint", R["korvel.calc.click"] * 1e3);
  Line("korvel Calc, memo of 10,000 lines", R["korvel.calc.click.10000lines"] * 1e3);
  Line("korvel Calc, a 1 MB line", R["korvel.calc.click.1mbline"] * 1e3);
  const std::string KorvelSolve = Here / "bench_korvel_solve";
  R.Add(KorvelSolve, RunProgram(KorvelSolve, {}));
  const int Layouts = static_cast<int>(R["korvel.solve.path.count"]);
  const double PathMedian = R["korvel.solve.path.median.cpu"];
  const double PathWorst = R["korvel.solve.path.worst.cpu"];
  Line("korvel solve: best path proven, median", PathMedian * 1e3,
       "CPU, " + std::to_string(Layouts) + " random layouts (goal < 0.2 s)" +
           (PathMedian < 0.2 ? "" : "  MISSED"));
  Line("korvel solve: best path proven, worst", PathWorst * 1e3,
       "CPU (goal < 1 s)" + std::string(PathWorst < 1.0 ? "" : "  MISSED") + "; " +
           std::to_string(static_cast<int>(R["korvel.solve.path.proven"])) + " of " +
           std::to_string(Layouts) + " proven, " +
           std::to_string(static_cast<int>(R["korvel.solve.path.under1s.cpu"])) + " under 1 s");
  // The hard set, the slowest fifth of a run of other random layouts, beside that run.
  for (const std::string Set : {"random", "hard"}) {
    const std::string Key = "korvel.solve." + Set;
    const int Count = static_cast<int>(R[Key + ".count"]);
    const double Worst = R[Key + ".worst.cpu"];
    Line(("korvel solve: best path, " + Set + " set, median").c_str(), R[Key + ".median.cpu"] * 1e3,
         "CPU, " + std::to_string(Count) +
             (Set == "hard" ? " slowest of the random set" : " random layouts"));
    Line(("korvel solve: best path, " + Set + " set, worst").c_str(), Worst * 1e3,
         "CPU (goal < 1 s)" + std::string(Worst < 1.0 ? "" : "  MISSED") + "; " +
             std::to_string(static_cast<int>(R[Key + ".proven"])) + " of " + std::to_string(Count) +
             " proven, " + std::to_string(static_cast<int>(R[Key + ".under1s.cpu"])) +
             " under 1 s");
  }
  Line("korvel solve: best complete solution", R["korvel.solve.complete.cpu"] * 1e3, "CPU");
  const std::string KorvelComplete = Here / "bench_korvel_complete";
  // A limit of 10 s a case, the goal's: at the default of 60 s the twenty cases would take
  // twenty minutes when they are not proven.
  R.Add(KorvelComplete, RunProgram(KorvelComplete, {"10"}));
  for (const std::string Rows : {"2", "4"}) {
    const std::string Key = "korvel.complete.rows" + Rows;
    char Count[96];
    std::snprintf(Count, sizeof Count, "CPU, 10 cases at 10 s, %.0f proven (goal: all)%s",
                  R[Key + ".proven"], R[Key + ".proven"] >= 10 ? "" : "  MISSED");
    Line(("korvel solve: " + Rows + " rows completed, median").c_str(),
         R[Key + ".median.cpu"] * 1e3, Count);
    std::snprintf(Count, sizeof Count, "CPU; largest gap of an unproven answer to its bound %.0f",
                  R[Key + ".worstgap"]);
    Line(("korvel solve: " + Rows + " rows completed, worst").c_str(), R[Key + ".worst.cpu"] * 1e3,
         Count);
  }
  Line("korvel solve: perfect solutions' rows completed, worst",
       R["korvel.complete.perfect.worst.cpu"] * 1e3, "CPU, to 4018 proven (goal: well under 1 s)");
  for (const std::string Case : {"korvel.check.10000files", "korvel.check.10000files.json"}) {
    char Work[64];
    std::snprintf(Work, sizeof Work, "%.3f ms of work (goal: well under 1 s)",
                  R[Case + ".cpu"] * 1e3);
    Line(
        Case.ends_with("json") ? "korvel check --json, 10,000 files" : "korvel check, 10,000 files",
        R[Case] * 1e3, Work);
  }
}

// A program's start-up and peak memory beside a bare window of its own size, since the size
// alone sets the memory its window's pixels take, and beside one with a line of text.
void PrintStartUpBesideBare(const std::string& Name, const std::string& Program,
                            const std::string& Bare) {
  const std::optional<StartUp> First = StartOnce({Program, {"startup"}});
  if (!First) Fail(Program + " never reported its first paint");
  const std::vector<StartUp> Starts =
      MeasureStartUps({{Program, {"startup"}},
                       {Bare, {"startup", First->Width, First->Height}},
                       {Bare, {"startup-text", First->Width, First->Height}}});
  const StartUp& Own = Starts[0];
  const StartUp& BareWindow = Starts[1];
  const StartUp& TextWindow = Starts[2];
  const auto BothRatios = [](double Value, double Bare, double Text, double Goal) {
    char Second[64];
    std::snprintf(Second, sizeof Second, "; %.2f x of the one with a line of text", Value / Text);
    return Ratio(Value, Bare, Goal) + " of the bare window" + Second;
  };
  const std::string Size = First->Width + " x " + First->Height;
  Line(("start-up: bare Qt window, " + Size).c_str(), BareWindow.Seconds * 1e3);
  Line("start-up: same, one text line", TextWindow.Seconds * 1e3);
  Line(("start-up: " + Name).c_str(), Own.Seconds * 1e3,
       BothRatios(Own.Seconds, BareWindow.Seconds, TextWindow.Seconds, 1.3));
  std::printf("%-44s %10.1f MB\n", ("peak memory: bare Qt window, " + Size).c_str(),
              BareWindow.PeakMegabytes);
  std::printf("%-44s %10.1f MB\n", "peak memory: same, one text line", TextWindow.PeakMegabytes);
  std::printf("%-44s %10.1f MB  %s\n", ("peak memory: " + Name).c_str(), Own.PeakMegabytes,
              BothRatios(Own.PeakMegabytes, BareWindow.PeakMegabytes, TextWindow.PeakMegabytes, 1.2)
                  .c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path Here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The soak cases take minutes, so they run on their own.
  if (argc > 1 && std::string(argv[1]) == "--soak") return RunSoakCases(Here) ? 0 : 1;
  const std::string Korvel = Here / "bench_korvel";
  const std::string Pelvane = Here / "bench_pelvane";
  const std::string Bare = Here / "bench_bare";

  Results R;
  R.Add(Pelvane, RunProgram(Pelvane, {"measure"}));
  R.Add(Korvel, RunProgram(Korvel, {"measure"}));

  std::printf("%-44s %13s\n", "case", "time");
  PrintPelvaneLines(R);
  PrintPelvaneSolveLines(R, Here);
  PrintKorvelLines(R, Here);
  PrintStartUpBesideBare("korvel", Korvel, Bare);
  PrintStartUpBesideBare("pelvane", Pelvane, Bare);
  return 0;
}
