#pragma once
#include <string>

namespace platform {

// Renames a file as DOS does: the rename fails when the new name already
// exists, it never replaces it. Returns 0 or the errno value (EEXIST for an
// existing name). POSIX rename would replace the target, so this uses the
// no-replace rename and, where the file system lacks it, a hard link to the
// new name followed by removing the old one.
int RenameNoReplace(const std::string& from, const std::string& to);

// The fallback on its own: link, then unlink the old name. Same results.
int RenameByLink(const std::string& from, const std::string& to);

}  // namespace platform
