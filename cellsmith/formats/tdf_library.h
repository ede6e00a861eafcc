#pragma once
#include <string>
#include <vector>

#include "cellsmith/formats/tdf_font.h"

namespace cellsmith {

// The user's font folder: $XDG_DATA_HOME/cellsmith/fonts, else
// ~/.local/share/cellsmith/fonts; "" when neither is set to a full path.
std::string UserFontFolder();

// One font found in a folder, or a file that could not be read (error is
// its errno value, EBADMSG for a damaged file, and font is empty).
struct FoundFont {
  std::string file;  // the folder and the name
  int number = 0;    // the font's place in its file, from 1
  int error = 0;
  TdfFont font;
};

// Most files a folder is read for: more than any collection holds, and the
// list stays quick to read.
constexpr int kMostFontFiles = 2000;

// Every font of every .TDF file (any case) in the folders, a folder's files
// in the order of their names, the folders in the order given (one named
// twice is read once); a folder that does not exist gives nothing.
std::vector<FoundFont> FindTdfFonts(const std::vector<std::string>& folders);

}  // namespace cellsmith
