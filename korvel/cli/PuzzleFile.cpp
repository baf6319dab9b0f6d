// Reading a puzzle file with the kit's bounded reader and keeping the lines that are read.
#include "korvel/cli/PuzzleFile.h"

#include "classlib/cli/InputFile.h"
#include "classlib/rtl/Translation.h"

PuzzleFile ReadPuzzleFile(const std::string& Path) {
  PuzzleFile File;
  const InputFile Input =
      ReadInputFile(Path, MaxInputBytes, Tr("too large to be a puzzle (over 16 MB)"));
  File.Error = Input.Error;
  if (!File.Error.empty()) return File;
  if (Input.Text.empty()) {
    File.Lines.Add("");
  } else {
    File.Lines = TStringList(SplitTextLines(Input.Text, PuzzleFileLines));
  }
  return File;
}
