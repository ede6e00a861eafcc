#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/formats/sauce.h"

namespace cellsmith {

constexpr int kCanvasColumns = 80;
constexpr int kCanvasLines = 400;
constexpr int kLineBytes = kCanvasColumns * 2;
constexpr int kCanvasBytes = kCanvasLines * kLineBytes;  // 64,000

// A canvas cell: CP437 character, then the PC text attribute (bits 0-2
// foreground, 3 bright, 4-6 background, 7 blink or bright background).
struct Cell {
  uint8_t character;  // 0-255; 0 shows empty and differs from a space
  uint8_t attribute;  // TextAttribute
};
using TextAttribute = uint8_t;

// 400 lines of 80 cells in the text screen's own layout, so whole lines go to
// the screen in one block copy: cell (c, l) at byte (l * 80 + c) * 2.
struct Canvas {
  uint8_t bytes[kCanvasBytes];
};

struct CursorPos {
  int16_t column;  // 0-79
  int16_t line;    // 0-399, canvas line; always topLine + cursorRow
};

struct Viewport {
  int16_t topLine;    // canvas line on screen row 0; 0..399 - lastRow
  int16_t cursorRow;  // screen row of the cursor; 0..lastRow
  int16_t lastRow;    // 21 with the status line, 24 without
};

constexpr int kCharacterSetSize = 10;

// Flags hold -1 for on and 0 for off and are toggled by complement.
struct EditorState {
  CursorPos cursor;
  Viewport viewport;
  int16_t foreground;                       // 0-7
  int16_t background;                       // 0-7
  int16_t bright;                           // 0 or 8
  int16_t blink;                            // 0 or 128 (bright background under iCE colour)
  int16_t insertMode;                       // typing shifts the rest of the line right
  int16_t iceColor;                         // bit 7 shown as bright background
  int16_t statusLine;                       // status line shown
  std::string fileName;                     // base of the file in hand, whole; offered on save
  std::string filePath;                     // that file, folder and name, as loaded or saved
  std::string loadPath;                     // directory the load dialog starts in
  std::string loadFilespec;                 // pattern of the load dialog
  uint8_t characterSet[kCharacterSetSize];  // F1-F10
  SauceRecord sauce;                        // the art's metadata: from its file or Alt+T
  bool hasSauce;                            // sauce is written with the art
};

// The one canvas and the one state record, created at start-up.
extern Canvas canvas;
extern EditorState editor;

inline uint8_t* CanvasLine(int line) { return canvas.bytes + line * kLineBytes; }
inline uint8_t* CanvasCell(int column, int line) { return CanvasLine(line) + column * 2; }

// background * 16 + foreground + bright + blink.
inline uint8_t CurrentAttribute() {
  return uint8_t(editor.background * 16 + editor.foreground + editor.bright + editor.blink);
}

}  // namespace cellsmith
