#include "classlib/graphics/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

void ProvideRuntimeFolder() {
  if (const char* Given = std::getenv("XDG_RUNTIME_DIR"); Given != nullptr && *Given != '\0')
    return;
  const char* Temp = std::getenv("TMPDIR");
  const std::string Folder = std::string(Temp != nullptr && *Temp != '\0' ? Temp : "/tmp") +
                             "/runtime-" + std::to_string(geteuid());
  if (mkdir(Folder.c_str(), 0700) != 0 && errno != EEXIST) return;
  // An existing folder is taken only when it is a folder (not a link), ours, and private.
  struct stat Info {};
  if (lstat(Folder.c_str(), &Info) != 0 || !S_ISDIR(Info.st_mode) || Info.st_uid != geteuid() ||
      (Info.st_mode & 0777) != 0700)
    return;
  setenv("XDG_RUNTIME_DIR", Folder.c_str(), 0);
}
