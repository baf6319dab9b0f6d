// Opening the standard descriptors at the start and checking standard output at the end.
#include "classlib/cli/CheckedOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "classlib/rtl/Translation.h"

void ProtectStandardStreams() {
  for (const int Descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(Descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free number, which is this one: the lower ones are open by now.
    const int Opened = open("/dev/null", Descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (Opened != Descriptor && Opened >= 0) close(Opened);
  }
}

int FinishOutput(std::string_view Program, int Status, int FailedStatus) {
  // std::cout writes through stdout (synchronised with stdio), so this flush is the one that
  // meets the error, and its errno is the reason.
  int Error = 0;
  if (std::fflush(stdout) != 0) Error = errno;
  std::cout.flush();
  const bool Failed = Error != 0 || std::ferror(stdout) != 0 || !std::cout;
  // Closing is the last chance to hear of a write the system had only accepted (NFS, FUSE).
  if (std::fclose(stdout) != 0 && Error == 0) Error = errno;
  if (!Failed && Error == 0) return Status;
  if (Error == EPIPE) return ExitBrokenPipe;
  // The stream failed earlier and its error number is gone; a write of nothing tells no more.
  const std::string Reason =
      Error != 0 ? std::strerror(Error) : Tr("the output could not be written");
  std::cerr << Program << ": " << Translated(Say("write error: %s", {Reason})) << '\n';
  return FailedStatus;
}
