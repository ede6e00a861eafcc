/*
 * Starts or continues the one directory search that the platform code keeps between calls.
 */
#include "cellsmith/formats/find_file.h"

#include "platform/files/dir_search.h"

namespace cellsmith {

std::string FindFile(const std::string& pattern) {
  return pattern.empty() ? platform::FindNextFile() : platform::FindFirstFile(pattern);
}

}  // namespace cellsmith
