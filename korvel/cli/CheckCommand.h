// The command "korvel check": runs the window's Calc on puzzle files and reports each file's
// score and the explanation of every faulty cell, as text, as JSON Lines or as text grids.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "classlib/cli/CommandTable.h"

struct CheckOptions {
  bool Json = false;    // one JSON object per file instead of text
  bool Grid = false;    // the three grids as text before the score
  bool Colour = false;  // faulty cells of the grids on red instead of marked with '*'
};

// Checks each of Files ("-" is standard input) and writes its report to Out; a file that
// cannot be read is named on Err and the others are still checked. Returns the exit status: 2
// if a file could not be read, else 1 if a file has a faulty cell, else 0.
int CheckFiles(const std::vector<std::string>& Files, const CheckOptions& Options,
               std::ostream& Out, std::ostream& Err);

// "korvel check" with the arguments after the command's name: reads the options and the
// files (none: standard input; a usage error exits 2), then runs CheckFiles to standard
// output.
int RunCheck(const ArgumentList& Arguments);
