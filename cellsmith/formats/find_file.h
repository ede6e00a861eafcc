#pragma once
#include <string>

namespace cellsmith {

// A non-empty pattern (directory and mask) starts a new search and returns
// its first match; the empty string returns the next match of the current
// search. "" when there is none. Names carry no directory.
std::string FindFile(const std::string& pattern);

}  // namespace cellsmith
