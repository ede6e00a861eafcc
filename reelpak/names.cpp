/*
 * Splits DOS-style paths and finds files in the current directory whatever their letter case. Base
 * name and extension both start from the file part, so a dot in a directory name never counts.
 */
#include "reelpak/names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>

namespace reelpak {

const char* reelpak_file_part(const char* path) {
  // An empty path fails the letter test, so path[1] is not read past the terminator.
  if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') path += 2;
  const char* part = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') part = p + 1;
  }
  return part;
}

std::string reelpak_base_name(const char* path) {
  std::string part = reelpak_file_part(path);
  size_t dot = part.rfind('.');
  // Only the last dot splits: A.B.FLI gives A.B.
  return dot == std::string::npos ? part : part.substr(0, dot);
}

std::string reelpak_extension(const char* path) {
  std::string part = reelpak_file_part(path);
  size_t dot = part.rfind('.');
  return dot == std::string::npos ? std::string() : part.substr(dot + 1);
}

std::string reelpak_find_file(const std::string& name) {
  struct stat st;
  // lstat does not follow links, so a dangling link also counts as a name in use.
  if (::lstat(name.c_str(), &st) == 0) return name;
  std::string found;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return found;
  while (dirent* entry = ::readdir(dir)) {
    // Of several that differ only in case, the same one every time.
    if (::strcasecmp(entry->d_name, name.c_str()) == 0 &&
        (found.empty() || found > entry->d_name)) {
      found = entry->d_name;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace reelpak
