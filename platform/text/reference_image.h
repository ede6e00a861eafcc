#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture shown behind the text screen to draw over: the program hands it
// to the backend with its placement, and only the backend knows how it is
// shown. It is never part of screen memory.
struct ReferencePicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, line after line
  std::string png;            // the file's bytes, for a display that decodes PNG itself
};

// Where the picture stands, in cells of the text mode: its top left corner
// on screen cell (column, row), which may lie off the screen, drawn at
// scalePercent of its size in the text mode's pixels (8 x 16 a cell); it
// shows only inside the area of columns x rows cells from (areaColumn,
// areaRow), and only under see-through cells. strengthPercent (0-100) is
// how much of the picture a blended display mixes into the black.
struct ReferencePlacement {
  int column = 0;
  int row = 0;
  int scalePercent = 100;
  int strengthPercent = 50;
  int areaColumn = 0;
  int areaRow = 0;
  int areaColumns = 0;
  int areaRows = 0;
  bool operator==(const ReferencePlacement&) const = default;
};

// How the installed backend shows a reference picture.
enum class ReferenceShowing {
  kNone,       // it cannot: a plain terminal, no display at all
  kBlended,    // mixed into the black of see-through cells (the window)
  kUnderText,  // under the text, see-through cells in the terminal's own background (kitty)
};

// A cell the picture shows through: a blank character (0, space or 255) on
// background 0 without bit 7. Drawn cells, whatever their colour, hide it.
inline bool SeeThroughCell(uint8_t character, uint8_t attribute) {
  return (character == 0 || character == ' ' || character == 255) && (attribute & 0xF0) == 0;
}

// The installed backend's: how it shows a picture, the picture (null takes
// it away) and where it stands now. A backend that cannot show one ignores
// the other two.
ReferenceShowing ReferenceShowingNow();
void SetReferencePicture(const ReferencePicture* picture);
void PlaceReferencePicture(const ReferencePlacement& placement);

}  // namespace platform
