#include "cellsmith/app/key_table.h"

#include <algorithm>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/dialogs/sauce_dialog.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/character_set.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/edit/typing.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/screen/undo_view.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

using platform::ScanCode;

// A page is the screen's height: 25 lines on the power-on screen.
int16_t PageLines() { return int16_t(platform::ScreenRows()); }

// What a key command works on: the document in hand and the person editing
// it, with the fields every movement uses under short names.
struct Work {
  Document& document;
  EditSession& session;
  CursorPos& cursor;
  Viewport& view;
  int16_t lastLine;
  int16_t lastColumn;
};

void Redraw(const Work& w) { RepaintViewport(w.document, w.session); }

void CursorUp(const Work& w) {
  if (w.view.cursorRow > 0) {
    --w.view.cursorRow;
    --w.cursor.line;
  } else if (w.cursor.line > 0) {
    --w.cursor.line;
    --w.view.topLine;
    Redraw(w);
  }
}

// Down and Enter share the step to the next line: on the last row the view
// scrolls instead. Returns false when there is no next line.
bool StepDown(const Work& w) {
  if (w.cursor.line >= w.lastLine) return false;
  ++w.cursor.line;
  if (w.view.cursorRow != w.view.lastRow) {
    ++w.view.cursorRow;
  } else {
    ++w.view.topLine;
    Redraw(w);
  }
  return true;
}

void CursorDown(const Work& w) { StepDown(w); }

void NewLine(const Work& w) {
  if (StepDown(w)) w.cursor.column = 0;
}

void CursorLeft(const Work& w) {
  if (w.cursor.column > 0) --w.cursor.column;
}

void CursorRight(const Work& w) {
  if (w.cursor.column < w.lastColumn) ++w.cursor.column;
}

void LineStart(const Work& w) { w.cursor.column = 0; }
void LineEnd(const Work& w) { w.cursor.column = w.lastColumn; }

void CanvasTop(const Work& w) {
  w.view.topLine = 0;
  w.view.cursorRow = 0;
  w.cursor.line = 0;
}

// A canvas shorter than the viewport ends on its own last line.
void CanvasEnd(const Work& w) {
  w.cursor.line = w.lastLine;
  w.view.topLine = int16_t(std::max(0, w.lastLine - w.view.lastRow));
  w.view.cursorRow = int16_t(w.lastLine - w.view.topLine);
}

void PageUp(const Work& w) {
  int16_t page = PageLines();
  if (w.view.topLine > page - 1) {
    w.cursor.line = int16_t(w.cursor.line - page);
    w.view.topLine = int16_t(w.view.topLine - page);
  } else {
    CanvasTop(w);
  }
  Redraw(w);
}

// The threshold is two pages less one line (49 on 25 rows) whatever lastRow
// is.
void PageDown(const Work& w) {
  int16_t page = PageLines();
  if (w.view.topLine + 2 * page - 1 > w.lastLine) {
    CanvasEnd(w);
  } else {
    w.cursor.line = int16_t(w.cursor.line + page);
    w.view.topLine = int16_t(w.view.topLine + page);
  }
  Redraw(w);
}

void GoToTop(const Work& w) {
  CanvasTop(w);
  Redraw(w);
}

void GoToEnd(const Work& w) {
  CanvasEnd(w);
  Redraw(w);
}

// Insert mode does not apply: the cell left of the cursor becomes a space.
void Backspace(const Work& w) {
  if (w.cursor.column == 0) return;
  int16_t column = int16_t(w.cursor.column - 1);
  PutCharacter(w.document, w.session, column, w.cursor.line, " ");
  --w.cursor.column;
}

void DeleteUnderCursor(const Work& w) {
  DeleteCharacter(w.document, w.session, w.cursor.column, w.cursor.line);
}
void ToggleInsertMode(const Work& w) { w.session.insertMode = int16_t(~w.session.insertMode); }
void ShiftLeft(const Work& w) { ShiftCanvasLeft(w.document.canvas); }
void ShiftRight(const Work& w) { ShiftCanvasRight(w.document.canvas); }
void InsertLineAtCursor(const Work& w) { InsertLine(w.document.canvas, w.cursor.line); }
void DeleteLineAtCursor(const Work& w) { DeleteLine(w.document.canvas, w.cursor.line); }
void PickUpColourAtCursor(const Work& w) {
  PickUpColour(w.document, w.session, w.cursor.column, w.cursor.line);
}
void Undo(const Work& w) { UndoChange(w.document, w.session); }
void Redo(const Work& w) { RedoChange(w.document, w.session); }
void MarkBlock(const Work& w) { StartBlock(w.document, w.session); }
void Paste(const Work& w) { PasteClipboard(w.document, w.session); }

void OpenColourPicker(const Work& w) { ColourPicker(w.document, w.session); }
void OpenOptions(const Work& w) { OptionsDialog(w.document, w.session); }
void OpenFileMenu(const Work& w) { FileMenu(w.document, w.session); }
void OpenSaveDialog(const Work& w) { SaveDialog(w.document, w.session); }
void OpenLoadDialog(const Work& w) { LoadDialog(w.document, w.session); }
void OpenSauceDialog(const Work& w) { SauceDialog(w.document, w.session); }
void OpenDrawDialog(const Work& w) { DrawDialog(w.document, w.session); }

// With half-block pixels Up and Down move half a cell: within the cell
// first, then to the next line's nearer half.
void PixelUp(const Work& w) {
  int16_t& half = w.session.draw.pixelHalf;
  if (half == 1) {
    half = 0;
  } else if (w.cursor.line > 0) {
    CursorUp(w);
    half = 1;
  }
}
void PixelDown(const Work& w) {
  int16_t& half = w.session.draw.pixelHalf;
  if (half == 0) {
    half = 1;
  } else if (w.cursor.line < w.lastLine) {
    CursorDown(w);
    half = 0;
  }
}

// What the editor draws once a command is done: nothing more for one that
// shows what it did (a move scrolls the view itself, a dialog repaints as
// it closes, an undo draws the lines of its step), the cursor's line, or the
// whole viewport.
enum class Shown { kItself, kLine, kViewport };

struct KeyCommand {
  Key key;
  void (*command)(const Work&);
  Shown shown = Shown::kItself;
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

const KeyCommand kPixelKeys[] = {{Ext(ScanCode::Up), PixelUp}, {Ext(ScanCode::Down), PixelDown}};

// The rest of the key table. F1-F10 have no row: they become their
// characters before the lookup.
const KeyCommand kKeyTable[] = {
    {kEnterKey, NewLine},
    {kBackspaceKey, Backspace, Shown::kLine},
    {Ext(ScanCode::Del), DeleteUnderCursor, Shown::kLine},
    {Ext(ScanCode::Ins), ToggleInsertMode},
    {Ext(ScanCode::CtrlLeft), ShiftLeft, Shown::kViewport},
    {Ext(ScanCode::CtrlRight), ShiftRight, Shown::kViewport},
    {Ext(ScanCode::AltI), InsertLineAtCursor, Shown::kViewport},
    {Ext(ScanCode::AltY), DeleteLineAtCursor, Shown::kViewport},
    {Ext(ScanCode::AltU), PickUpColourAtCursor},
    {Ext(ScanCode::AltZ), Undo},
    {Ext(ScanCode::AltBackspace), Undo},
    {Ext(ScanCode::AltR), Redo},
    {Ext(ScanCode::AltB), MarkBlock},
    {Ext(ScanCode::AltP), Paste, Shown::kViewport},
    {Ext(ScanCode::AltC), OpenColourPicker},
    {Ext(ScanCode::AltO), OpenOptions},
    {Ext(ScanCode::AltF), OpenFileMenu},
    {Ext(ScanCode::AltS), OpenSaveDialog},
    {Ext(ScanCode::AltL), OpenLoadDialog},
    {Ext(ScanCode::AltT), OpenSauceDialog},
    {Ext(ScanCode::AltD), OpenDrawDialog},
};

template <size_t N>
bool RunRowOf(const KeyCommand (&table)[N], const Work& w, const Key& key, Shown& shown) {
  for (const KeyCommand& row : table) {
    if (key != row.key) continue;
    row.command(w);
    shown = row.shown;
    return true;
  }
  return false;
}

// While a block is marked only the cursor keys and the block's own keys
// count. Returns what is left to draw.
Shown CarryOutCommand(const Work& w, const Key& key) {
  Shown shown = Shown::kItself;
  if (w.session.draw.halfBlocks != 0 && RunRowOf(kPixelKeys, w, key, shown)) return shown;
  if (RunRowOf(kCursorKeys, w, key, shown)) return shown;
  if (BlockMarking(w.session)) {
    CarryOutBlockKey(w.document, w.session, key);
    return Shown::kViewport;
  }
  if (CarryOutDrawKey(w.document, w.session, key)) return Shown::kViewport;
  if (RunRowOf(kKeyTable, w, key, shown)) return shown;
  TypeKey(w.document, w.session, key);
  return Shown::kLine;
}

}  // namespace

void CarryOutKey(Document& document, EditSession& session, const Key& pressed) {
  Key key = FunctionKeyText(pressed, session.characterSet);
  NoteFunctionKey(session, pressed, key);
  // Every command that changes cells is one undo step, whichever it is.
  EditPlace before = CurrentPlace(session);
  Shown shown = CarryOutCommand(
      Work{document, session, session.cursor, session.viewport, int16_t(document.canvas.LastLine()),
           int16_t(document.canvas.LastColumn())},
      key);
  // Canvas edits change the cells only; what they changed is drawn here,
  // once the command is done.
  if (FollowCursorAcross(document, session)) shown = Shown::kViewport;
  const Viewport& view = session.viewport;
  if (shown == Shown::kViewport) RepaintViewport(document, session);
  if (shown == Shown::kLine) {
    RedrawLineTail(document.canvas, view.leftColumn, session.cursor.line, view.cursorRow,
                   view.leftColumn);
  }
  RecordChange(document, session, before);
}

}  // namespace cellsmith
