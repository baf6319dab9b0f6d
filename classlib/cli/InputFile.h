// Reading a whole input file, or standard input, with a bound on its size.
#pragma once

#include <cstddef>
#include <string>

// The largest input either program takes: far beyond any puzzle or sequence a person writes,
// and small enough to be read whole without a second thought.
inline constexpr size_t MaxInputBytes = 16 * 1024 * 1024;

struct InputFile {
  std::string Text;   // the bytes read, less a UTF-8 byte-order mark at the start
  std::string Error;  // empty when the file was read; else why not, in words for the user
};

// Reads the file at Path ("-" is standard input) whole. A folder, a file that cannot be
// opened or read, and one of more than MaxBytes give an Error and no text; TooLarge is the
// Error for the last ("too large to be a puzzle (over 16 MB)"). A regular file is refused by
// its size before a byte is read, a stream as soon as it passes the bound, and the text is held
// in a buffer near its own size. A byte-order mark is not text, and editors on some systems
// put one at the start of a file: it is dropped.
InputFile ReadInputFile(const std::string& Path, size_t MaxBytes, const std::string& TooLarge);

// How a message names the file Path: "(standard input)" for "-", else the name with every
// control character and invalid byte shown as U+FFFD, so that no name can move the cursor,
// colour the terminal or break a line of the message.
std::string ShownName(const std::string& Path);
