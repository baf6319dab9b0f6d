// Reading with read(2) into a buffer sized by the file, so that no copy or doubling is needed.
#include "classlib/cli/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "classlib/rtl/SysUtils.h"
#include "classlib/rtl/Translation.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Reads Descriptor to its end into Text, or to one byte past MaxBytes so that a stream
// without a size (a pipe) is refused as soon as it is too large. A regular file's bytes go
// straight into room reserved for its size; a stream's come through a buffer. Returns 0 or
// the errno.
int ReadAll(int Descriptor, size_t MaxBytes, size_t Expected, std::string& Text) {
  Text.reserve(std::min(Expected, MaxBytes) + 1);
  char Buffer[65536];
  while (Text.size() <= MaxBytes) {
    const size_t Before = Text.size();
    const size_t Spare = Text.capacity() - Before;
    const bool Direct = Spare >= sizeof Buffer;
    if (Direct) Text.resize(Before + Spare);
    const ssize_t Got =
        read(Descriptor, Direct ? Text.data() + Before : Buffer, Direct ? Spare : sizeof Buffer);
    if (Direct) Text.resize(Before + static_cast<size_t>(std::max<ssize_t>(Got, 0)));
    if (Got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (Got == 0) break;
    if (!Direct) Text.append(Buffer, static_cast<size_t>(Got));
  }
  return 0;
}

}  // namespace

InputFile ReadInputFile(const std::string& Path, size_t MaxBytes, const std::string& TooLarge) {
  InputFile File;
  const bool Standard = Path == "-";
  const int Descriptor = Standard ? STDIN_FILENO : open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Descriptor < 0) {
    File.Error = std::strerror(errno);
    return File;
  }
  struct stat Status {};
  size_t Expected = 0;
  if (fstat(Descriptor, &Status) == 0) {
    if (S_ISDIR(Status.st_mode)) {
      File.Error = std::strerror(EISDIR);
    } else if (S_ISREG(Status.st_mode)) {
      Expected = static_cast<size_t>(Status.st_size);
      if (Expected > MaxBytes) File.Error = TooLarge;
    }
  }
  if (File.Error.empty()) {
    if (const int Error = ReadAll(Descriptor, MaxBytes, Expected, File.Text); Error != 0) {
      File.Error = std::strerror(Error);
    } else if (File.Text.size() > MaxBytes) {
      File.Error = TooLarge;
    }
  }
  if (!Standard) close(Descriptor);
  if (!File.Error.empty()) {
    File.Text = std::string();
    return File;
  }
  if (File.Text.starts_with(ByteOrderMark)) File.Text.erase(0, ByteOrderMark.size());
  return File;
}

std::string ShownName(const std::string& Path) {
  return Path == "-" ? Tr("(standard input)") : PrintableText(Path);
}
