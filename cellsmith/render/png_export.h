#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"

namespace cellsmith {

// How --png draws the art. Where an option is not given, the file's SAUCE
// record decides (its font name, letter spacing and aspect flags); a file's
// own font (XBin) wins over both.
struct PngExportOptions {
  bool iceColour = false;  // --ice: bit 7 as bright background whatever the record says
  bool blink = false;      // --blink: bit 7 blinks (drawn visible) whatever the record says
  bool nineDots = false;   // --9px: 9-pixel cells, as the VGA's 720-pixel text mode
  bool eightDots = false;  // --8px: 8-pixel cells whatever the record says
  bool aspect = false;     // --aspect: stretched to the DOS screen's 4:3
  bool square = false;     // --square: square pixels whatever the record says
  int scale = 1;           // --scale: every pixel scale × scale, 1-8
  int columns = 0;         // --columns: the width of files without a SAUCE width; 0: 80
  std::string font{};      // --font: a platform::NamedFont name; "" as the file says
};

// A picture of colour numbers, one byte a pixel, and its 16 colours.
struct ArtPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint32_t palette[16] = {};
};

// Draws a loaded document's picture whole, as the options and its record
// say: lines 0 to the last used line (at least one), or to its SAUCE height
// when that is more. False with a message when its font cannot be had or
// the picture would be too large to hold (ExportPng has no such limit).
bool DrawArtPicture(const Document& document, const PngExportOptions& options, ArtPicture& picture,
                    std::string& message);

// Loads `file` with the reader its magic, SAUCE type or extension selects,
// as the load dialog does, and writes its picture as a PNG to `out` ("-":
// standard output), a line at a time, so that memory stays small however
// tall the art. 0 on success; otherwise the exit code, with a message
// for the user. `notice` gets what the user should be told of a file that
// loaded (a font's glyphs that are not shown).
int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message);
int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message, std::string& notice);

// The output name when none is given: the file's name with ".png" in place
// of its extension, in the same folder.
std::string PngNameFor(const std::string& file);

// The name in an --out folder: the file's whole name and ".png".
std::string PackPngName(const std::string& folder, const std::string& file);

// cellsmith --png [OPTIONS] FILE [OUT.png] or --out DIR FILE...: `argc` and
// `argv` hold what follows --png. Returns the exit code; messages go to
// standard error.
int PngCommand(int argc, char** argv);

}  // namespace cellsmith
