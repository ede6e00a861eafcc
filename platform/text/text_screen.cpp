/*
 * Holds the text mode's state in file-level variables: one cell buffer big enough for the largest
 * mode, the current size, cursor, blink flag, font and palette. Programs write cells through
 * ScreenMemory(), and Present() gathers the state into a Frame for the backend. The frame points
 * into these buffers instead of copying them, so a later write or font change alters or
 * invalidates what it refers to. A size change also updates the mouse range, because the frame
 * takes its pointer cell from the mouse driver.
 */
#include "platform/text/text_screen.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/text/backend.h"
#include "platform/text/mouse.h"
#include "platform/text/timer.h"

namespace platform {

// Defined in mouse.cpp but not declared in mouse.h, so this signature has to be kept equal to the
// definition by hand.
void SetMouseScreenSize(int columns, int rows);

namespace {

uint8_t gScreen[kMaxScreenMemoryBytes];
int gColumns = kScreenColumns;
int gRows = kScreenRows;
bool gBlinkMode = true;
TextCursor gCursor;
int64_t gLastPresentMicros = 0;
// The loaded font and palette; the version counts their changes, so that a
// backend sees a new one without comparing them.
std::vector<uint8_t> gFont;
int gFontHeight = 0;
std::vector<uint8_t> gPalette;
uint32_t gLookVersion = 0;

}  // namespace

uint8_t* ScreenMemory() { return gScreen; }

int ScreenColumns() { return gColumns; }
int ScreenRows() { return gRows; }
int ScreenRowBytes() { return gColumns * 2; }
size_t ScreenBytes() { return size_t(gRows) * size_t(gColumns) * 2; }

bool SetScreenSize(int columns, int rows) {
  columns = std::clamp(columns, kScreenColumns, kMaxScreenColumns);
  rows = std::clamp(rows, kLeastScreenRows, kMaxScreenRows);
  if (columns == gColumns && rows == gRows) return false;
  gColumns = columns;
  gRows = rows;
  // Must follow the two assignments above, since the clear takes its extent from them. A new width
  // moves every row's offset, so old cells would show up in the wrong places. At 132 x 43 this
  // clears 44 rows, 11616 bytes.
  ClearScreenMemory();
  gCursor.row = std::min(gCursor.row, rows - 1);
  gCursor.column = std::min(gCursor.column, columns - 1);
  SetMouseScreenSize(columns, rows);
  return true;
}

void DisplaySize(int& columns, int& rows) { CurrentBackend().DisplaySize(columns, rows); }

void SetBlinkMode(bool blink) { gBlinkMode = blink; }
bool BlinkMode() { return gBlinkMode; }

void SetTextFont(const uint8_t* rows, int height) {
  std::vector<uint8_t> font;
  if (rows != nullptr && height >= 1 && height <= 32)
    font.assign(rows, rows + size_t(height) * 256);
  // A null or out-of-range font leaves the vector empty; its height becomes 0 as well, so that
  // asking for the built-in font twice compares equal and counts no change.
  if (font.empty()) height = 0;
  if (font == gFont && height == gFontHeight) return;
  gFont = std::move(font);
  gFontHeight = height;
  ++gLookVersion;
}

void SetTextPalette(const uint8_t* rgb48) {
  std::vector<uint8_t> palette;
  if (rgb48 != nullptr) palette.assign(rgb48, rgb48 + 48);
  if (palette == gPalette) return;
  gPalette = std::move(palette);
  ++gLookVersion;
}

void SetCursorPosition(int row, int column) {
  gCursor.row = row;
  gCursor.column = column;
}
void SetCursorVisible(bool visible) { gCursor.visible = visible; }
void SetCursorShape(int firstScanLine, int lastScanLine) {
  gCursor.firstScanLine = firstScanLine;
  gCursor.lastScanLine = lastScanLine;
}
const TextCursor& Cursor() { return gCursor; }
bool CursorShown() { return gCursor.visible && (gCursor.firstScanLine & 0x20) == 0; }

void ClearScreenMemory() {
  size_t bytes = size_t(gRows + kHiddenRows) * size_t(gColumns) * 2;
  for (size_t i = 0; i < bytes; i += 2) {
    gScreen[i] = ' ';
    gScreen[i + 1] = 7;
  }
}

Frame CurrentFrame() {
  Frame frame{};
  frame.cells = gScreen;
  frame.columns = gColumns;
  frame.rows = gRows;
  frame.blinkMode = gBlinkMode;
  frame.cursor = gCursor;
  frame.cursorShown = CursorShown();
  frame.pointerShown = MousePointerShown() && MouseReported();
  frame.pointerColumn = MouseColumn();
  frame.pointerRow = MouseRow();
  frame.font = gFont.empty() ? nullptr : gFont.data();
  frame.fontHeight = gFontHeight;
  frame.palette = gPalette.empty() ? nullptr : gPalette.data();
  frame.lookVersion = gLookVersion;
  return frame;
}

void Present() {
  // Taken before the backend runs, so the time it spends presenting counts towards the 30 ms.
  gLastPresentMicros = NowMicros();
  CurrentBackend().Present(CurrentFrame());
}

void PresentIfDue() {
  if (NowMicros() - gLastPresentMicros >= 30000) Present();
}

void ResetTextScreenState() {
  std::memset(gScreen, 0, sizeof gScreen);
  gColumns = kScreenColumns;
  gRows = kScreenRows;
  ClearScreenMemory();
  gBlinkMode = true;
  gCursor = TextCursor{};
  gLastPresentMicros = 0;
  gFont.clear();
  gFontHeight = 0;
  gPalette.clear();
  // Counted on rather than set back to 0: a backend that remembers an earlier number still notices
  // that the font and palette are gone.
  ++gLookVersion;
}

}  // namespace platform
