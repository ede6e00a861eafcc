#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/canvas.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// How many digits the X and Y fields hold: today's 2 and 3, more for art
// wider than 100 columns or taller than 1,000 rows; with pixelRows Y counts
// half-block pixel rows, two a line, and "px" beside it says so.
struct StatusDigits {
  int16_t x = 2;
  int16_t y = 3;
  bool pixelRows = false;
  bool operator==(const StatusDigits&) const = default;
};
StatusDigits StatusDigitsFor(const Canvas& canvas, bool pixelRows = false);

// The status line takes the screen's last three rows (22-24 on 25 rows);
// the canvas shows on the rows above it, or on all of them without it.
int StatusLineTopRow();
int16_t ViewLastRow(int16_t statusLine);

void DrawStatusFrame(int16_t statusLine, StatusDigits digits = {});
// foreground is foreground + bright + blink of the session; characterSet is
// its F1-F10.
void UpdateStatusLine(int16_t iceColor, int16_t statusLine, int16_t column, int16_t line,
                      int16_t foreground, int16_t background, const std::string& fileName,
                      const uint8_t (&characterSet)[kCharacterSetSize], StatusDigits digits = {});
// The panel's frame is drawn anew first when the digits differ from the ones
// it was last drawn with.
// The document field, "n/count" between the colour sample and the banner
// while more than one document is open; the frame's blocks otherwise.
void UpdateDocumentField(int16_t statusLine, int number, int count);
// The tool field, left of "File:" on the last row: what the keys are at
// (the tool in hand, a marked block's size) in up to kToolFieldWidth
// characters, so that the file field keeps the file's name; the frame's
// blocks while there is nothing to say.
constexpr int kToolFieldWidth = 7;
void UpdateToolField(int16_t statusLine, const std::string& text);

// The layer and the frame in hand, "L2/3" left of the file field and
// "F1/4" right of it, each while the document has more than one; the
// frame's blocks otherwise.
void UpdateLayerFields(int16_t statusLine, int layer, int layers, int frame, int frames);

// A message over the status line's last row (the screen's last row without
// it), until the frame is drawn again.
void ShowStatusMessage(const std::string& text);

std::string RightJustify(int16_t width, int16_t value);
std::string OnOffText(int16_t flag);

}  // namespace cellsmith
