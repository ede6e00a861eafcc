#include "cellsmith/core/key_table.h"

#include "cellsmith/core/block.h"
#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/character_set.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/keys.h"
#include "cellsmith/core/main_loop.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/file_dialogs.h"
#include "cellsmith/formats/sauce_dialog.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

using platform::ScanCode;

constexpr int16_t kLastLine = kCanvasLines - 1;
constexpr int16_t kLastColumn = kCanvasColumns - 1;
constexpr int16_t kPageLines = 25;

CursorPos& cursor = editor.cursor;
Viewport& view = editor.viewport;

void Redraw() { RedrawViewport(view.topLine, view.lastRow); }

void CursorUp() {
  if (view.cursorRow > 0) {
    --view.cursorRow;
    --cursor.line;
  } else if (cursor.line > 0) {
    --cursor.line;
    --view.topLine;
    Redraw();
  }
}

// Down and Enter share the step to the next line: on the last row the view
// scrolls instead. Returns false when there is no next line.
bool StepDown() {
  if (view.cursorRow != view.lastRow) {
    ++view.cursorRow;
    ++cursor.line;
    return true;
  }
  if (cursor.line < kLastLine) {
    ++cursor.line;
    ++view.topLine;
    Redraw();
    return true;
  }
  return false;
}

void CursorDown() { StepDown(); }

void NewLine() {
  if (StepDown()) cursor.column = 0;
}

void CursorLeft() {
  if (cursor.column > 0) --cursor.column;
}

void CursorRight() {
  if (cursor.column < kLastColumn) ++cursor.column;
}

void LineStart() { cursor.column = 0; }
void LineEnd() { cursor.column = kLastColumn; }

void CanvasTop() {
  view.topLine = 0;
  view.cursorRow = 0;
  cursor.line = 0;
}

void CanvasEnd() {
  view.cursorRow = view.lastRow;
  cursor.line = kLastLine;
  view.topLine = int16_t(kLastLine - view.lastRow);
}

void PageUp() {
  if (view.topLine > kPageLines - 1) {
    cursor.line = int16_t(cursor.line - kPageLines);
    view.topLine = int16_t(view.topLine - kPageLines);
  } else {
    CanvasTop();
  }
  Redraw();
}

// The threshold is 49 whatever lastRow is.
void PageDown() {
  if (view.topLine + 49 > kLastLine) {
    CanvasEnd();
  } else {
    cursor.line = int16_t(cursor.line + kPageLines);
    view.topLine = int16_t(view.topLine + kPageLines);
  }
  Redraw();
}

void GoToTop() {
  CanvasTop();
  Redraw();
}

void GoToEnd() {
  CanvasEnd();
  Redraw();
}

// Insert mode does not apply: the cell left of the cursor becomes a space.
void Backspace() {
  if (cursor.column == 0) return;
  int16_t column = int16_t(cursor.column - 1);
  PutCharacter(column, view.cursorRow, cursor.line, " ");
  --cursor.column;
}

void DeleteUnderCursor() { DeleteCharacter(cursor.column, cursor.line, view.cursorRow); }
void ToggleInsertMode() { editor.insertMode = int16_t(~editor.insertMode); }
void InsertLineAtCursor() { InsertLine(cursor.line, view.cursorRow); }
void DeleteLineAtCursor() { DeleteLine(cursor.line, view.cursorRow); }
void PickUpColourAtCursor() { PickUpColour(cursor.column, cursor.line); }
void Undo() { UndoChange(); }
void Redo() { RedoChange(); }

void OpenColourPicker() {
  ColourPicker(editor.iceColor, editor.foreground, editor.background, editor.bright, editor.blink);
}
void OpenOptions() { OptionsDialog(editor.iceColor, editor.statusLine, cursor.column); }
void OpenFileMenu() { FileMenu(editor.fileName, editor.loadPath, editor.loadFilespec); }
void OpenSaveDialog() { SaveDialog(editor.fileName); }
void OpenLoadDialog() { LoadDialog(editor.fileName, editor.loadPath, editor.loadFilespec); }
void OpenSauceDialog() { SauceDialog(editor.sauce, editor.hasSauce); }

// Set by the Exit prompt's command, taken by CarryOutKey.
bool gExitAnswered = false;

void AskExit() {
  int answer = ExitPrompt();
  if (answer == 0) gExitAnswered = true;
  if (answer == 2) RunShell();
}

struct KeyCommand {
  Key key;
  void (*command)();
};

Key Ext(ScanCode code) { return platform::ExtendedKey(code); }

// The keys that only move the cursor and the viewport; they also span a
// block while one is marked.
const KeyCommand kCursorKeys[] = {
    {Ext(ScanCode::Up), CursorUp},      {Ext(ScanCode::Down), CursorDown},
    {Ext(ScanCode::Left), CursorLeft},  {Ext(ScanCode::Right), CursorRight},
    {Ext(ScanCode::Home), LineStart},   {Ext(ScanCode::End), LineEnd},
    {Ext(ScanCode::PgUp), PageUp},      {Ext(ScanCode::PgDn), PageDown},
    {Ext(ScanCode::CtrlHome), GoToTop}, {Ext(ScanCode::CtrlEnd), GoToEnd},
};

// The rest of the key table. F1-F10 have no row: they become their
// characters before the lookup.
const KeyCommand kKeyTable[] = {
    {kEnterKey, NewLine},
    {kBackspaceKey, Backspace},
    {Ext(ScanCode::Del), DeleteUnderCursor},
    {Ext(ScanCode::Ins), ToggleInsertMode},
    {Ext(ScanCode::CtrlLeft), ShiftCanvasLeft},
    {Ext(ScanCode::CtrlRight), ShiftCanvasRight},
    {Ext(ScanCode::AltI), InsertLineAtCursor},
    {Ext(ScanCode::AltY), DeleteLineAtCursor},
    {Ext(ScanCode::AltU), PickUpColourAtCursor},
    {Ext(ScanCode::AltZ), Undo},
    {Ext(ScanCode::AltBackspace), Undo},
    {Ext(ScanCode::AltR), Redo},
    {Ext(ScanCode::AltB), StartBlock},
    {Ext(ScanCode::AltP), PasteClipboard},
    {Ext(ScanCode::AltC), OpenColourPicker},
    {Ext(ScanCode::AltO), OpenOptions},
    {Ext(ScanCode::AltF), OpenFileMenu},
    {Ext(ScanCode::AltS), OpenSaveDialog},
    {Ext(ScanCode::AltL), OpenLoadDialog},
    {Ext(ScanCode::AltT), OpenSauceDialog},
    {Ext(ScanCode::AltX), AskExit},
};

template <size_t N>
bool RunRowOf(const KeyCommand (&table)[N], const Key& key) {
  for (const KeyCommand& row : table) {
    if (key != row.key) continue;
    row.command();
    return true;
  }
  return false;
}

// While a block is marked only the cursor keys and the block's own keys
// count.
void CarryOutCommand(const Key& key) {
  if (RunRowOf(kCursorKeys, key)) return;
  if (BlockMarking()) return CarryOutBlockKey(key);
  if (!RunRowOf(kKeyTable, key)) TypeKey(key);
}

}  // namespace

void TypeKey(const Key& key) {
  if (editor.insertMode != 0) {
    OpenInsertGap(cursor.column, cursor.line);
    RedrawLineTail(cursor.column, cursor.line, view.cursorRow);
  }
  PutCharacter(cursor.column, view.cursorRow, cursor.line, key);
}

void CarryOutKey(const Key& pressed, bool& quit) {
  Key key = FunctionKeyText(pressed, editor.characterSet);
  // Every command that changes cells is one undo step, whichever it is.
  EditPlace before = CurrentPlace();
  gExitAnswered = false;
  CarryOutCommand(key);
  quit = gExitAnswered;
  RecordChange(before);
}

}  // namespace cellsmith
