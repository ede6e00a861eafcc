/*
 * Finds files by a DOS style pattern, one at a time, in a single search kept in gSearch.
 * FindFirstFile drops any earlier search, splits the pattern and lets FindNextFile deliver the
 * first match; later calls go on from the open directory. Because the state is shared, a new
 * search started inside a loop over another ends the outer one.
 */
#include "platform/files/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace platform {
namespace {

struct Search {
  DIR* dir = nullptr;
  std::string directory;  // with its final "/", or empty for the current one
  std::string mask;
};

Search gSearch;

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// On a mismatch the match returns to the latest "*" and lets it take one more character. For "AAB"
// against "*AB", the star first takes nothing, B fails against the second A, then the star takes
// the first A and the rest fits.
bool Glob(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || SameLetter(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up, so whatever is left of the mask after its stars would need more
  // characters.
  return m == mask.size();
}

void EndSearch() {
  if (gSearch.dir != nullptr) closedir(gSearch.dir);
  gSearch = Search{};
}

bool IsOrdinaryFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
  if (Glob(name, mask)) return true;
  // DOS names without an extension match "NAME.*".
  bool anyExtension = mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*";
  // "README" fails against "READ*.*" for want of a dot, but matches once the mask is cut to
  // "READ*".
  return anyExtension && name.find('.') == std::string_view::npos &&
         Glob(name, mask.substr(0, mask.size() - 2));
}

std::string FindFirstFile(const std::string& pattern) {
  EndSearch();
  size_t slash = pattern.rfind('/');
  gSearch.directory = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
  gSearch.mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (gSearch.mask.empty()) return "";
  gSearch.dir = opendir(gSearch.directory.empty() ? "." : gSearch.directory.c_str());
  // If the directory could not be opened, dir is null and this returns "".
  return FindNextFile();
}

std::string FindNextFile() {
  if (gSearch.dir == nullptr) return "";
  while (dirent* entry = readdir(gSearch.dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (!MatchesFileMask(name, gSearch.mask)) continue;
    // The directory is put in front because the bare name would be looked up in the current one.
    if (!IsOrdinaryFile(gSearch.directory + name)) continue;
    return name;
  }
  EndSearch();
  return "";
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
