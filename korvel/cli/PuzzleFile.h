// Reading a puzzle file as the window's memo would hold its text.
#pragma once

#include <cstddef>
#include <string>

#include "classlib/rtl/Classes.h"

// The largest file taken as a puzzle: far beyond any twelve lines a person writes, and small
// enough that a file of it is read whole without a second thought.
constexpr size_t MaxPuzzleFileBytes = 16 * 1024 * 1024;

struct PuzzleFile {
  TStringList Lines;  // the text split into lines as the memo splits it
  std::string Error;  // empty when the file was read; else why not, in words for the user
};

// Reads the file at Path whole ("-" is standard input) and splits it with SplitTextLines: a
// final line break ends the last line, and every other byte, NUL and invalid UTF-8 included,
// stays in its line. A file that cannot be opened or read, a folder, and a file of more than
// MaxPuzzleFileBytes give an Error and no lines.
PuzzleFile ReadPuzzleFile(const std::string& Path);
