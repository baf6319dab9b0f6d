// A temporary file beside the target, written, synced, and renamed over it.
#include "classlib/cli/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Writes all of Bytes to Descriptor; 0 or the errno of the write that failed.
int WriteAll(int Descriptor, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t Put = write(Descriptor, Bytes.data(), Bytes.size());
    if (Put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Bytes.remove_prefix(static_cast<size_t>(Put));
  }
  return 0;
}

// The permissions the new file is to have: those of the file it replaces, else the usual.
mode_t ModeFor(const std::string& Path) {
  struct stat Status {};
  if (stat(Path.c_str(), &Status) == 0 && S_ISREG(Status.st_mode)) return Status.st_mode & 07777;
  const mode_t Mask = umask(0);  // reading the mask means setting it: put it back at once
  umask(Mask);
  return 0666 & ~Mask;
}

}  // namespace

std::string ReplaceFile(const std::string& Path, std::string_view Bytes) {
  const size_t Slash = Path.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "" : Path.substr(0, Slash + 1);
  const std::string Base = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
  // A leading dot keeps the unfinished file out of a plain listing.
  std::string Temporary = Folder + "." + Base + ".XXXXXX";
  std::vector<char> Name(Temporary.begin(), Temporary.end());
  Name.push_back('\0');
  const int Descriptor = mkstemp(Name.data());
  if (Descriptor < 0) return std::strerror(errno);
  Temporary = Name.data();
  int Error = WriteAll(Descriptor, Bytes);
  if (Error == 0 && fchmod(Descriptor, ModeFor(Path)) != 0) Error = errno;
  if (Error == 0 && fsync(Descriptor) != 0) Error = errno;
  if (close(Descriptor) != 0 && Error == 0) Error = errno;
  if (Error == 0 && std::rename(Temporary.c_str(), Path.c_str()) != 0) Error = errno;
  if (Error == 0) return {};
  unlink(Temporary.c_str());
  return std::strerror(Error);
}
