#pragma once
#include <string>

namespace cellsmith {

// Save dialog (Alt+S): format, name and extension, then the write.
void SaveDialog(std::string& fileName);

// Load dialog (Alt+L): the file browser and the load.
void LoadDialog(std::string& fileName, std::string& loadPath, std::string& loadFilespec);

}  // namespace cellsmith
