#pragma once
#include <string>

namespace cellsmith {

// How --png draws the art.
struct PngExportOptions {
  bool iceColour = false;  // bit 7 as bright background; the file's own flag wins
  bool nineDots = false;   // 720 pixels wide, as the VGA's 9-pixel cells
};

// Loads `file` with the reader its extension selects, as the load dialog
// does, and writes lines 0 to the last used line as a PNG to `out`. 0 on
// success; otherwise the exit code, with a message for the user.
int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message);

// The output name when none is given: the file's name with ".png" in place
// of its extension, in the same folder.
std::string PngNameFor(const std::string& file);

// cellsmith --png [--ice | --blink] [--9px] FILE [OUT.png]: `argc` and `argv`
// hold what follows --png. Returns the exit code; messages go to standard
// error.
int PngCommand(int argc, char** argv);

}  // namespace cellsmith
