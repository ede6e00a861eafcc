#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
// Rows kept beneath the visible screen; never shown. The ANSI loader plays
// text onto a terminal with one more row than the display has.
constexpr int kHiddenRows = 1;
constexpr int kRowBytes = kScreenColumns * 2;
constexpr size_t kScreenBytes = size_t(kScreenRows) * kRowBytes;
constexpr size_t kScreenMemoryBytes = size_t(kScreenRows + kHiddenRows) * kRowBytes;

// The colour text screen's memory: (character, attribute) cells, 160 bytes a
// row, row r column c at r * 160 + c * 2. Programs write it directly.
uint8_t* ScreenMemory();

// Attribute bit 7: blinking foreground (true, the power-on mode) or bright
// background (false). Mirrors video BIOS service 10h, function 1003h.
void SetBlinkMode(bool blink);
bool BlinkMode();

// The character generator and the DAC as the VGA lets programs load them:
// 256 glyphs of `height` rows each (1-32, one byte a row), and 16 colours as
// 6-bit RGB (48 bytes). A null pointer (or height 0) brings back the built-in
// font or the CGA colours. The window draws with them; a terminal keeps its
// own glyphs and colours.
void SetTextFont(const uint8_t* rows, int height);
void SetTextPalette(const uint8_t* rgb48);

// The hardware text cursor. Rows and columns are 0-based. The shape is given
// in scan lines of the 8 x 16 cell; bit 5 of the first scan line hides the
// cursor, as on the CRT controller.
struct TextCursor {
  int row = 0;            // 0..24
  int column = 0;         // 0..79
  bool visible = true;    // shown at all
  int firstScanLine = 6;  // top of the cursor block, 0..15 (0x20 hides)
  int lastScanLine = 7;   // bottom of the cursor block
};

void SetCursorPosition(int row, int column);
void SetCursorVisible(bool visible);
void SetCursorShape(int firstScanLine, int lastScanLine);
const TextCursor& Cursor();
bool CursorShown();  // visible and not hidden by bit 5 of the shape

// Hands screen memory to the backend now. Programs rarely need this: key
// polls and pauses present by themselves. Long work without polls (loading a
// large file) calls PresentIfDue(), which presents at most every 30 ms.
void Present();
void PresentIfDue();

// Clears visible and hidden rows to spaces in light grey on black.
void ClearScreenMemory();

}  // namespace platform
