// Replacing a file whole: a reader, or another writer at the same time, sees the old file or
// the new one, never a part of either.
#pragma once

#include <string>
#include <string_view>

// Writes Bytes to a new file in Path's folder and renames it to Path once every byte is on
// the disk, so that Path is either left as it was or holds Bytes. A file that Path names
// already keeps its permissions; a new one gets the usual ones (0666 less the umask). On
// failure the new file is removed and Path is untouched; the result is then the reason in
// the system's words ("Is a directory", "No space left on device"), else it is empty.
std::string ReplaceFile(const std::string& Path, std::string_view Bytes);
