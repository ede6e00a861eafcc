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

}  // namespace platform
