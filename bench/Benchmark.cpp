// The benchmark's driver: runs each measuring program in a process of its own, reads their
// result lines, times start-up to the first painted frame and the peak memory of each
// program beside a bare Qt window, and prints a line per case and the ratios to the goals.
// Fixed seeds and fixed repeat counts keep every run alike and bounded.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

struct ProcessRun {
  std::string Output;
  double Started = 0;  // when the process was started, on the monotonic clock
  long PeakKilobytes = 0;
  bool Ok = false;
};

ProcessRun RunProgram(const std::string& Path, const std::string& Argument) {
  ProcessRun Run;
  int Pipe[2];
  if (pipe(Pipe) != 0) return Run;
  Run.Started = Now();
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Pipe[1], STDOUT_FILENO);
    close(Pipe[0]);
    close(Pipe[1]);
    execl(Path.c_str(), Path.c_str(), Argument.c_str(), static_cast<char*>(nullptr));
    _exit(127);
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
  Run.Ok = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  return Run;
}

// The values of the lines "<Key> <name> <value>" (or "<Key> <value>") of Output.
std::map<std::string, double> ReadLines(const std::string& Output, const std::string& Key) {
  std::map<std::string, double> Values;
  std::istringstream Lines(Output);
  std::string Line;
  while (std::getline(Lines, Line)) {
    std::istringstream Words(Line);
    std::string First, Name;
    double Value = 0;
    if (!(Words >> First) || First != Key) continue;
    if (Key == "painted") {
      Words >> Value;
      Values[""] = Value;
    } else if (Words >> Name >> Value) {
      Values[Name] = Value;
    }
  }
  return Values;
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  return Values.empty() ? 0 : Values[Values.size() / 2];
}

struct StartUp {
  double Seconds = 0;
  double PeakMegabytes = 0;
};

StartUp MeasureStartUp(const std::string& Path, const std::string& Mode = "startup") {
  std::vector<double> Times, Peaks;
  for (int Run = 0; Run < 7; ++Run) {
    const ProcessRun P = RunProgram(Path, Mode);
    const auto Painted = ReadLines(P.Output, "painted");
    if (!P.Ok || Painted.empty()) {
      std::fprintf(stderr, "%s did not report its first paint\n", Path.c_str());
      continue;
    }
    Times.push_back(Painted.at("") - P.Started);
    Peaks.push_back(static_cast<double>(P.PeakKilobytes) / 1024.0);
  }
  return {Median(Times), Median(Peaks)};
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

}  // namespace

int main() {
  const std::filesystem::path Here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string Korvel = Here / "bench_korvel";
  const std::string Pelvane = Here / "bench_pelvane";
  const std::string Bare = Here / "bench_bare";

  const ProcessRun PelvaneRun = RunProgram(Pelvane, "measure");
  const ProcessRun KorvelRun = RunProgram(Korvel, "measure");
  if (!PelvaneRun.Ok || !KorvelRun.Ok) {
    std::fprintf(stderr, "a measuring program failed\n");
    return 1;
  }
  auto R = ReadLines(PelvaneRun.Output, "result");
  for (const auto& [Name, Value] : ReadLines(KorvelRun.Output, "result")) R[Name] = Value;

  std::printf("%-44s %13s\n", "case", "time");
  const double Floor = R["pelvane.search.floor"];
  Line("pelvane search, logic only (floor)", Floor * 1e3, "63,000 plays and counts");
  Line("pelvane search run (Button4Click)", R["pelvane.search.run"] * 1e3,
       Ratio(R["pelvane.search.run"], Floor, 1.25) + " of the floor");
  Line("pelvane \">>\" click + repaint", R["pelvane.playall.click"] * 1e3);
  Line("pelvane \">\" click + repaint", R["pelvane.step.click"] * 1e3);
  Line("pelvane \">>\" on a 1 MB sequence", R["pelvane.playall.click.1mb"] * 1e3);
  Line("pelvane \">\" on a 1 MB sequence", R["pelvane.step.click.1mb"] * 1e3);
  Line("pelvane typing into a 1 MB sequence", R["pelvane.sequence.edit.1mb"] * 1e3);
  Line("korvel Calc click + repaint", R["korvel.calc.click"] * 1e3);
  Line("korvel Calc, memo of 10,000 lines", R["korvel.calc.click.10000lines"] * 1e3);
  Line("korvel Calc, a 1 MB line", R["korvel.calc.click.1mbline"] * 1e3);

  const StartUp BareWindow = MeasureStartUp(Bare);
  const StartUp TextWindow = MeasureStartUp(Bare, "startup-text");
  const StartUp KorvelStart = MeasureStartUp(Korvel);
  const StartUp PelvaneStart = MeasureStartUp(Pelvane);
  auto BothRatios = [&](double Value, double Bare, double Text, double Goal) {
    return Ratio(Value, Bare, Goal) + " of the bare window; " +
           Ratio(Value, Text, Goal).substr(0, Ratio(Value, Text, Goal).find(' ')) +
           " x of the one with a line of text";
  };
  Line("start-up to first frame: bare Qt window", BareWindow.Seconds * 1e3);
  Line("start-up to first frame: same, one text line", TextWindow.Seconds * 1e3);
  Line("start-up to first frame: korvel", KorvelStart.Seconds * 1e3,
       BothRatios(KorvelStart.Seconds, BareWindow.Seconds, TextWindow.Seconds, 1.3));
  Line("start-up to first frame: pelvane", PelvaneStart.Seconds * 1e3,
       BothRatios(PelvaneStart.Seconds, BareWindow.Seconds, TextWindow.Seconds, 1.3));
  std::printf("%-44s %10.1f MB\n", "peak memory: bare Qt window", BareWindow.PeakMegabytes);
  std::printf("%-44s %10.1f MB\n", "peak memory: same, one text line", TextWindow.PeakMegabytes);
  std::printf(
      "%-44s %10.1f MB  %s\n", "peak memory: korvel", KorvelStart.PeakMegabytes,
      BothRatios(KorvelStart.PeakMegabytes, BareWindow.PeakMegabytes, TextWindow.PeakMegabytes, 1.2)
          .c_str());
  std::printf("%-44s %10.1f MB  %s\n", "peak memory: pelvane", PelvaneStart.PeakMegabytes,
              BothRatios(PelvaneStart.PeakMegabytes, BareWindow.PeakMegabytes,
                         TextWindow.PeakMegabytes, 1.2)
                  .c_str());
  return 0;
}
