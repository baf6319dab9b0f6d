// Reading a puzzle file whole, with a bound on its size.
#include "korvel/cli/PuzzleFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const std::string TooLarge = "too large to be a puzzle (over 16 MB)";

// Reads Descriptor to its end, or to one byte past the bound so that a stream without a size
// (a pipe) is refused as soon as it is too large.
std::string ReadAll(int Descriptor, std::string& Error) {
  std::string Text;
  char Buffer[65536];
  for (;;) {
    const ssize_t Got = read(Descriptor, Buffer, sizeof Buffer);
    if (Got < 0) {
      if (errno == EINTR) continue;
      Error = std::strerror(errno);
      return {};
    }
    if (Got == 0) return Text;
    Text.append(Buffer, static_cast<size_t>(Got));
    if (Text.size() > MaxPuzzleFileBytes) {
      Error = TooLarge;
      return {};
    }
  }
}

}  // namespace

PuzzleFile ReadPuzzleFile(const std::string& Path) {
  PuzzleFile File;
  const bool Standard = Path == "-";
  const int Descriptor = Standard ? STDIN_FILENO : open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Descriptor < 0) {
    File.Error = std::strerror(errno);
    return File;
  }
  struct stat Status {};
  if (fstat(Descriptor, &Status) == 0) {
    if (S_ISDIR(Status.st_mode)) {
      File.Error = std::strerror(EISDIR);
    } else if (S_ISREG(Status.st_mode) &&
               static_cast<size_t>(Status.st_size) > MaxPuzzleFileBytes) {
      File.Error = TooLarge;  // refused before a byte is read
    }
  }
  std::string Text;
  if (File.Error.empty()) Text = ReadAll(Descriptor, File.Error);
  if (!Standard) close(Descriptor);
  if (File.Error.empty()) File.Lines.SetText(Text);
  return File;
}
