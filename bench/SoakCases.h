// The driver's soak cases: each program's soak in a process of its own, with its memory after
// the first 1,000 operations and after all of them, and the growth against the goal.
#pragma once

#include <filesystem>

// Runs the soak programs found in Folder and prints a line for each; false if one failed.
bool RunSoakCases(const std::filesystem::path& Folder);
