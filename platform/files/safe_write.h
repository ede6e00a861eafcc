#pragma once
#include <string>

namespace platform {

// Writes bytes as the whole new content of the file at path, so that a
// failure never leaves the old file lost or a half-written one in its place:
// the bytes go to a temporary file in the target's directory, which is then
// renamed over the target. On failure the temporary file is removed, the old
// file (if any) is untouched, and the errno value is returned; 0 on success.
// A new file gets the usual permissions (0666 less the umask), a replaced
// one keeps its own.
int ReplaceFile(const std::string& path, const std::string& bytes);

// Keeps the file as it is now under backup before it is replaced: backup
// becomes a second name of the same file (a hard link, put in place by a
// rename), so no copy is made and a crash at any moment leaves the old
// backup or the new one, never a part of either. ENOENT when there is no
// file yet.
int KeepAsBackup(const std::string& path, const std::string& backup);

}  // namespace platform
