#include "cellsmith/core/main_loop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cellsmith/core/block.h"
#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/character_set.h"
#include "cellsmith/core/console.h"
#include "cellsmith/core/editor.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/key_table.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/core/rescue_dump.h"
#include "cellsmith/core/status_line.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/load_file.h"
#include "platform/text/backend.h"
#include "platform/text/shell.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

constexpr int16_t kLastLine = kCanvasLines - 1;
constexpr int16_t kStatusLineLastRow = 21;

CursorPos& cursor = editor.cursor;
Viewport& view = editor.viewport;

// What one pass read from the mouse.
struct PointerState {
  int16_t column;
  int16_t row;
  bool button;
};

void SetDefaults() {
  editor.loadPath = "./";  // this platform's separator
  editor.loadFilespec = "*.*";
  cursor = CursorPos{0, 0};
  view = Viewport{0, 0, kStatusLineLastRow};
  editor.insertMode = 0;
  editor.foreground = 7;
  editor.background = 0;
  editor.bright = 0;
  editor.blink = 0;
  editor.iceColor = 0;
  editor.statusLine = -1;
  editor.fileName.clear();
  ClearSauce();
  editor.filePath.clear();
}

// The cursor goes to the pointer's cell; below the viewport it stops on the
// last row.
void FollowPointer(const PointerState& pointer) {
  if (pointer.row > view.lastRow) {
    view.cursorRow = view.lastRow;
    cursor.line = int16_t(view.topLine + view.lastRow);
  } else {
    cursor.line = int16_t(cursor.line - view.cursorRow + pointer.row);
    view.cursorRow = pointer.row;
  }
  cursor.column = pointer.column;
  RefreshAfterCommand();
}

// Each touch of the top row scrolls one line: the pointer is moved off it.
void ScrollUpAtEdge(const PointerState& pointer) {
  if (view.topLine <= 0) return;
  --view.topLine;
  MovePointer(pointer.column, 1);
  if (view.cursorRow < view.lastRow) {
    ++view.cursorRow;
  } else {
    --cursor.line;
  }
  RedrawViewport(view.topLine, view.lastRow);
  RefreshAfterCommand();
}

void ScrollDownAtEdge(const PointerState& pointer) {
  if (view.topLine + view.lastRow >= kLastLine) return;
  ++view.topLine;
  MovePointer(pointer.column, int16_t(view.lastRow - 1));
  if (view.cursorRow > 0) {
    --view.cursorRow;
  } else {
    ++cursor.line;
  }
  RedrawViewport(view.topLine, view.lastRow);
  RefreshAfterCommand();
}

// The wheel scrolls three lines a notch; the cursor keeps its canvas line
// while that stays in view, as with the edge scroll.
void ScrollByWheel(int16_t notches) {
  constexpr int kLinesPerNotch = 3;
  int top = std::clamp(view.topLine + notches * kLinesPerNotch, 0, kLastLine - view.lastRow);
  if (top == view.topLine) return;
  int row = std::clamp(cursor.line - top, 0, int(view.lastRow));
  view.topLine = int16_t(top);
  view.cursorRow = int16_t(row);
  cursor.line = int16_t(top + row);
  RedrawViewport(view.topLine, view.lastRow);
  RefreshAfterCommand();
}

void HandleMouse(const PointerState& pointer) {
  if (pointer.button) return FollowPointer(pointer);
  if (pointer.row == 0) return ScrollUpAtEdge(pointer);
  if (pointer.row >= view.lastRow) ScrollDownAtEdge(pointer);
}

// One pass of the loop; returns true once the Exit prompt answered exit.
bool RunPass() {
  Key key = PollKey();
  PointerState pointer{};
  ReadPointerAndButton(pointer.column, pointer.row, pointer.button);
  if (key.empty()) {
    if (int16_t notches = TakeWheel()) return ScrollByWheel(notches), false;
    bool idle = pointer.row >= 1 && pointer.row < view.lastRow && !pointer.button;
    if (!idle) HandleMouse(pointer);
    return false;
  }
  bool quit = false;
  CarryOutKey(key, quit);
  // Dialogs read only keys: a click or a wheel turn made while one was open
  // must not move the cursor once it has closed.
  LeftButtonDown();
  TakeWheel();
  RefreshAfterCommand();
  return quit;
}

void ShutDown() {
  HidePointer();
  PlaceTextCursor(kKeep, kKeep, 0);
  platform::Present();
}

}  // namespace

void StartEditor() {
  SetDefaults();
  InitTextScreen();
  ClearLines(0, kLastLine);
  ResetHistory();
  ResetBlocks();
  FillCharacterSet(editor.characterSet);
  SetPointerRowRange(0, int16_t(view.lastRow * 8));
  RedrawViewport(view.topLine, view.lastRow);
  DrawStatusFrame(editor.statusLine);
  UpdateStatusLine(editor.iceColor, editor.statusLine, cursor.column, cursor.line,
                   int16_t(editor.foreground + editor.bright + editor.blink), editor.background,
                   editor.fileName);
  PlaceTextCursor(view.cursorRow + 1, cursor.column + 1, 1, 0, 4);
  ShowPointer();
  ShowPointer();
  platform::SetTerminationHook(RescueCanvas);
}

void RefreshAfterCommand() {
  ShowBlock();
  // While marking, the file field gives the block's size.
  UpdateStatusLine(editor.iceColor, editor.statusLine, cursor.column, cursor.line,
                   int16_t(editor.foreground + editor.bright + editor.blink), editor.background,
                   BlockMarking() ? BlockSizeText() : editor.fileName);
  PlaceTextCursor(view.cursorRow + 1, cursor.column + 1, 1);
}

void RunShell() {
  std::vector<uint8_t> saved(platform::kScreenBytes);
  HidePointer();
  std::memcpy(saved.data(), platform::ScreenMemory(), saved.size());
  PlaceTextCursor(kKeep, kKeep, kKeep, 15, 15);
  // The shell starts on the screen as it is now, without the Exit prompt that
  // was repainted away after the last key poll.
  platform::Present();
  platform::ShellOutcome outcome = platform::RunShell();
  std::memcpy(platform::ScreenMemory(), saved.data(), saved.size());
  PlaceTextCursor(kKeep, kKeep, kKeep, 0, 4);
  ShowPointer();
  // The editor's error texts; the canvas is kept and editing goes on.
  if (outcome == platform::ShellOutcome::kOutOfMemory) ShowErrorBox("Out of memory");
  if (outcome == platform::ShellOutcome::kCannotStart) ShowErrorBox("Illegal function call");
}

int RunEditor(const std::string& startFile) {
  StartEditor();
  if (!startFile.empty()) {
    OpenStartFile(startFile, editor.fileName, editor.loadPath);
    // Editing starts at the named file: there is nothing before it to undo,
    // and undoing the first change must not take its name away.
    ResetHistory();
    RedrawViewport(view.topLine, view.lastRow);
    RefreshAfterCommand();
  }
  while (!RunPass()) {
  }
  ShutDown();
  return 0;
}

}  // namespace cellsmith
