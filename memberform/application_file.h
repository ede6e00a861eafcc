#pragma once
#include <string>

namespace memberform {

// The working file. Each operation is tested at once: on failure it ends the
// program under the file-error rule and returns false.

// Creates the working file anew; an existing one is emptied.
[[nodiscard]] bool CreateWorkingFile();

// Writes text and CR LF straight to the file, so that whatever the program
// ends by, the file holds every line written so far.
[[nodiscard]] bool WriteFileLine(const std::string& text);

[[nodiscard]] bool CloseWorkingFile();

// Renames the working file to the final name, never replacing an existing
// file and never moving it out of the current directory.
[[nodiscard]] bool RenameWorkingFile(const std::string& finalName);

// The DOS error a rename to this name gets before any file is touched: 0 when
// the name is a plain file name of the current directory.
int FinalNameError(const std::string& finalName);

// Closes a working file left open when the program ends early, as the end of
// the process would.
void DropWorkingFile();

}  // namespace memberform
