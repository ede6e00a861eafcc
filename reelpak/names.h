#pragma once
#include <string>

namespace reelpak {

// A name as DOS splits it: the part after any drive ("C:") and directory
// (at "\" and, on Linux, also at "/"); the base name is that part before its
// last ".", the extension what follows that dot.
const char* reelpak_file_part(const char* path);
std::string reelpak_base_name(const char* path);
std::string reelpak_extension(const char* path);

// Names are matched as DOS matches them, regardless of letter case. The
// name of a file in the current directory that matches, the exact one first;
// empty when there is none.
std::string reelpak_find_file(const std::string& name);

}  // namespace reelpak
