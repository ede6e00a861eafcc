#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// The power-on text mode, and the only one most programs ever use.
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
// Rows kept beneath the visible screen; never shown. The ANSI loader plays
// text onto a terminal with one more row than the display has.
constexpr int kHiddenRows = 1;
constexpr int kRowBytes = kScreenColumns * 2;
constexpr size_t kScreenBytes = size_t(kScreenRows) * kRowBytes;
constexpr size_t kScreenMemoryBytes = size_t(kScreenRows + kHiddenRows) * kRowBytes;

// The largest text mode SetScreenSize gives, as an extended BIOS offers
// modes beyond 80 x 25. A program that asks for one draws into more of the
// display; one that never asks keeps 80 x 25 whatever the display is.
constexpr int kMaxScreenColumns = 400;
constexpr int kMaxScreenRows = 200;
constexpr size_t kMaxScreenMemoryBytes =
    size_t(kMaxScreenRows + kHiddenRows) * size_t(kMaxScreenColumns) * 2;
// The fewest rows of a mode SetScreenSize gives, for a display shorter than
// 25 rows (a stock xterm's 24, tmux's 23 under its status bar); no display
// with fewer is used at all.
constexpr int kLeastScreenRows = 10;

// The colour text screen's memory: (character, attribute) cells, row r
// column c at r * ScreenRowBytes() + c * 2 (160 bytes a row at 80 columns).
// Programs write it directly.
uint8_t* ScreenMemory();

// The current text mode, as the BIOS data area gives it.
int ScreenColumns();
int ScreenRows();
int ScreenRowBytes();  // ScreenColumns() * 2
size_t ScreenBytes();  // visible rows only

// Sets a text mode of columns x rows, clamped to 80 x kLeastScreenRows ..
// the largest. As a mode set does, it clears screen memory (hidden row
// included), keeps the cursor within the screen and gives the mouse driver
// the new screen's range. Returns false when the mode was that already
// (nothing is cleared then).
bool SetScreenSize(int columns, int rows);

// The cells the display shows at most: a terminal's size, a window's area.
// 80 x 25 where the display has no size of its own. It may change at any
// time (the user resizes the terminal); a program that follows it asks
// again when it is ready to redraw.
void DisplaySize(int& columns, int& rows);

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
  int row = 0;            // 0..ScreenRows() - 1
  int column = 0;         // 0..ScreenColumns() - 1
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
