// Choosing the command, and the answers to --help and --version.
#include "classlib/cli/CommandTable.h"

#include <iostream>

#include "classlib/cli/CheckedOutput.h"
#include "classlib/cli/ExitStatus.h"
#include "classlib/cli/OptionReader.h"
#include "classlib/rtl/Translation.h"

namespace {

int RunArguments(const CommandProgram& Program, const ArgumentList& Words) {
  const std::string_view First = Words.front();
  if (First == "--help" || First == "-h") {
    std::cout << Program.Usage();
    return ExitSuccess;
  }
  if (First == "--version") {
    std::cout << Program.Name << ' ' << Program.Version << '\n';
    return ExitSuccess;
  }
  // The built-in options are tested first, so an entry named --version here would never run. Names
  // must match whole, and the first of two equal names wins.
  for (const CommandEntry& Command : Program.Commands) {
    // With the name as the sole argument the range is empty, and the command gets an empty list.
    if (First == Command.Name) return Command.Run(ArgumentList(Words.begin() + 1, Words.end()));
  }
  const std::string Quoted = QuotedText(First);
  return UsageError(Program.Name, "",
                    Translated(First.starts_with("-") ? Say("unknown option %s", {Quoted})
                                                      : Say("unknown command %s", {Quoted})));
}

}  // namespace

int RunCommand(const CommandProgram& Program, std::span<char* const> Arguments) {
  ProtectStandardStreams();
  const int Status = RunArguments(Program, ArgumentList(Arguments.begin(), Arguments.end()));
  // Help, version and usage errors pass through here too, not just commands. Standard output is
  // closed by this call, so nothing may print to it afterwards.
  return FinishOutput(Program.Name, Status, ExitUsage);
}
