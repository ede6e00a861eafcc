#pragma once
#include <string>
#include <string_view>

namespace platform {

// The directory search of DOS (find first, find next) over this file system.
// A pattern is an optional directory ending in "/" and a file mask in which
// "*" matches any run of characters and "?" exactly one, letter case
// ignored; a mask ending in ".*" also matches names without a ".", so "*.*"
// lists every file. Only ordinary files are found: no directories, devices
// or dot-files (this platform's hidden files). Names come as the file system
// has them, without the directory, in directory order.
bool MatchesFileMask(std::string_view name, std::string_view mask);

// Starts a new search (ending any earlier one); the first match or "".
std::string FindFirstFile(const std::string& pattern);
// The next match of the current search, or "" when there is none.
std::string FindNextFile();

// Whether the path names an existing folder ("" is the current one).
bool IsFolder(const std::string& path);

}  // namespace platform
