#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/draw_shapes.h"
#include "cellsmith/art/edit_place.h"
#include "cellsmith/edit/art_text_state.h"
#include "cellsmith/edit/damage.h"

namespace cellsmith {

struct Viewport {
  int16_t topLine;         // canvas line on screen row 0; 0..lines - 1 - lastRow
  int16_t cursorRow;       // screen row of the cursor; 0..lastRow
  int16_t lastRow;         // ViewLastRow: 21 with the status line, 24 without, on 25 rows
  int16_t leftColumn = 0;  // canvas column on screen column 0: wider art scrolls across
};

constexpr int kCharacterSetSize = 10;

// Alt+B's block and the clipboard it fills; the clipboard pastes into any
// document.
struct BlockClipboard {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;  // height rows of width cells
};

// A block picked up from its marking: moved (V), its first place blanked
// when it is put down, or stamped (S) as often as asked. The clipboard is
// what is carried; from and to are the corners it was marked between.
enum class Carrying : int8_t { kNothing, kMove, kStamp };
struct BlockCarry {
  Carrying what = Carrying::kNothing;
  CursorPos from;
  CursorPos to;
};

// The Draw dialog's tools; Type is typing as without one.
enum class DrawTool : int16_t {
  kType,
  kBrush,
  kShade,
  kLine,
  kRectangle,
  kEllipse,
  kFill,
  kPick,
  kArtText,
};

// How the person draws: the tool, its switches and the stroke or shape in
// progress. Flags hold -1 for on and 0 for off.
struct DrawState {
  DrawTool tool = DrawTool::kType;
  int16_t halfBlocks = 0;        // the grid is pixels, two a cell
  int16_t filledShapes = 0;      // rectangles and ellipses are filled
  int16_t mirror = 0;            // each dab and shape also mirrored about the middle column
  int16_t pixelHalf = 0;         // 0 upper, 1 lower: the cursor's pixel row within its cell
  uint8_t brushCharacter = 219;  // the F-key character last typed
  bool shapeStarted = false;     // a line, rectangle or ellipse has its first point
  GridPoint shapeStart;          //
  int strokeButtons = 0;         // the pointer's stroke in progress: 1 left, 2 right, 0 none
  GridPoint strokeLast;          // where it was last applied
  CursorPos strokeCursor;        // where the stroke began, for its undo step
  Viewport strokeView;           //
  ArtTextState artText;          // the Art text tool's font and the letters it drew
  int16_t brushSize = 1;         // the brush's and the shade's square, 1-9 cells or pixels
  int16_t penDown = 0;           // the cursor keys draw with the tool as they move it
  bool penStroke = false;        // the pen drew since its last undo step
  EditPlace penStart{};          // where that stroke began, for its undo step
};

// A picture behind the canvas to draw over, as this person placed it: its
// top left corner on a canvas cell, its scale and strength, and whether its
// keys are in hand. The picture itself is the editor's (app/reference_image)
// and nothing of it goes into a document.
struct ReferenceView {
  bool shown = false;
  bool adjusting = false;  // the arrows and the rest move it, not the cursor
  int column = 0;          // canvas cell under its top left corner; may lie off the canvas
  int line = 0;
  int scalePercent = 100;    // of its size in the text mode's pixels (8 x 16 a cell)
  int strengthPercent = 50;  // how much of it the window mixes into blank cells
};

// What belongs to the person editing, whatever document is in hand: where
// they are, what they see, the colour and modes they type with. Flags hold
// -1 for on and 0 for off and are toggled by complement.
struct EditSession {
  CursorPos cursor;
  Viewport viewport;
  int16_t foreground;                       // 0-7
  int16_t background;                       // 0-7
  int16_t bright;                           // 0 or 8
  int16_t blink;                            // 0 or 128 (bright background under iCE colour)
  int16_t insertMode;                       // typing shifts the rest of the line right
  int16_t statusLine;                       // status line shown
  std::string loadPath;                     // directory the load dialog starts in
  std::string loadFilespec;                 // pattern of the load dialog
  uint8_t characterSet[kCharacterSetSize];  // F1-F10
  bool marking;                             // a block is being marked from anchor
  CursorPos anchor;                         //
  BlockClipboard clipboard;
  BlockCarry carry;
  DrawState draw;
  std::vector<std::string> fontFolders;  // --fonts DIR, looked in after the user's font folder
  ReferenceView reference;
  std::string statusMessage;  // on the status line's last row until the next key
  Damage damage;              // what the pass changed, for the paint step at its end
};

// background * 16 + foreground + bright + blink.
inline uint8_t CurrentAttribute(const EditSession& session) {
  return uint8_t(session.background * 16 + session.foreground + session.bright + session.blink);
}

}  // namespace cellsmith
