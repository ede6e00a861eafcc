/*
 * Finds the font files in a list of folders and loads them into one flat list for the caller. A
 * file that fails to load stays in the list with its error, so it can be reported, and the search
 * goes on.
 */
#include "cellsmith/formats/tdf_library.h"

#include <algorithm>
#include <cstdlib>

#include "cellsmith/formats/find_file.h"

namespace cellsmith {
namespace {

std::string WithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

}  // namespace

std::string UserFontFolder() {
  // A relative setting is no place the user could find again.
  const char* data = std::getenv("XDG_DATA_HOME");
  // The test for a leading slash also turns away an empty setting, which then falls through to
  // HOME.
  if (data != nullptr && data[0] == '/') return std::string(data) + "/cellsmith/fonts";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/cellsmith/fonts";
  return "";
}

std::vector<FoundFont> FindTdfFonts(const std::vector<std::string>& folders) {
  std::vector<FoundFont> found;
  std::vector<std::string> seen;
  for (const std::string& given : folders) {
    if (given.empty()) continue;
    std::string folder = WithSlash(given);
    // Compared with the slash added, so "a" and "a/" count as one folder; two different paths to
    // the same place do not.
    if (std::find(seen.begin(), seen.end(), folder) != seen.end()) continue;
    seen.push_back(folder);
    std::vector<std::string> names;
    // An empty pattern asks for the next match. The limit applies before the sort, so in a fuller
    // folder the search's order decides which files are kept.
    for (std::string name = FindFile(folder + "*.tdf");
         !name.empty() && int(names.size()) < kMostFontFiles; name = FindFile("")) {
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      std::vector<TdfFont> fonts;
      int error = LoadTdf(folder + name, fonts);
      if (error != 0) {
        found.push_back({folder + name, 0, error, {}});
        continue;
      }
      for (size_t i = 0; i < fonts.size(); ++i) {
        found.push_back({folder + name, int(i + 1), 0, std::move(fonts[i])});
      }
    }
  }
  return found;
}

}  // namespace cellsmith
