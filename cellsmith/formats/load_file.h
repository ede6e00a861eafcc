#pragma once
#include <string>

namespace cellsmith {

// Reads folder + name into the canvas as Enter in the load dialog does: the
// reader its extension selects, on a blank canvas, then NormalizeCells. The
// file is then the one in hand: fileName is its base and editor.filePath
// the file, so that a save proposes exactly this file again.
// A failed load leaves the canvas and the names as they were and returns the
// errno value; showing it is the caller's part.
int LoadFile(const std::string& folder, const std::string& name, std::string& fileName);

// The command line's FILE at start, through LoadFile: loadPath becomes its
// folder. A FILE that does not exist, in a folder that does, names the blank
// canvas so that a save writes it; every other failure is shown in the
// error box over the blank canvas.
void OpenStartFile(const std::string& path, std::string& fileName, std::string& loadPath);

}  // namespace cellsmith
