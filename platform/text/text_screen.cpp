#include "platform/text/text_screen.h"

#include <chrono>
#include <cstring>

#include "platform/text/backend.h"
#include "platform/text/mouse.h"
#include "platform/text/timer.h"

namespace platform {
namespace {

uint8_t gScreen[kScreenMemoryBytes];
bool gBlinkMode = true;
TextCursor gCursor;
int64_t gLastPresentMicros = 0;

}  // namespace

uint8_t* ScreenMemory() { return gScreen; }

void SetBlinkMode(bool blink) { gBlinkMode = blink; }
bool BlinkMode() { return gBlinkMode; }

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
  for (size_t i = 0; i < kScreenMemoryBytes; i += 2) {
    gScreen[i] = ' ';
    gScreen[i + 1] = 7;
  }
}

Frame CurrentFrame() {
  Frame frame{};
  frame.cells = gScreen;
  frame.blinkMode = gBlinkMode;
  frame.cursor = gCursor;
  frame.cursorShown = CursorShown();
  frame.pointerShown = MousePointerShown() && MouseReported();
  frame.pointerColumn = MouseColumn();
  frame.pointerRow = MouseRow();
  return frame;
}

void Present() {
  gLastPresentMicros = NowMicros();
  CurrentBackend().Present(CurrentFrame());
}

void PresentIfDue() {
  if (NowMicros() - gLastPresentMicros >= 30000) Present();
}

void ResetTextScreenState() {
  std::memset(gScreen, 0, sizeof gScreen);
  ClearScreenMemory();
  gBlinkMode = true;
  gCursor = TextCursor{};
  gLastPresentMicros = 0;
}

}  // namespace platform
