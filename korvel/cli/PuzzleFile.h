// Reading a puzzle file as the window's memo would hold its text.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/rtl/Classes.h"

// The lines a command reads of a puzzle file: the twelve of the puzzle and the status line
// that "korvel solve" writes after them. Lines past these are never read, so none are kept.
constexpr int32_t PuzzleFileLines = 13;

struct PuzzleFile {
  TStringList Lines;  // the text split into lines as the memo splits it, at most PuzzleFileLines
  std::string Error;  // empty when the file was read; else why not, in words for the user
};

// Reads the file at Path whole ("-" is standard input), at most 16 MB, and splits it with
// SplitTextLines: a final line break ends the last line, and every other byte, NUL and invalid
// UTF-8 included, stays in its line; a byte-order mark at the start is dropped. An empty file
// reads as one empty line, as a lone line break does: a file with nothing in it is no puzzle,
// so its row 1 is at fault. A file that cannot be opened or read, a folder, and a file over
// 16 MB give an Error and no lines.
PuzzleFile ReadPuzzleFile(const std::string& Path);
