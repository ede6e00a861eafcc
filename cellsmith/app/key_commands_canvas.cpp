/*
 * Carries out the canvas's editing keys and opens its dialogs. The commands pass the context's
 * document and session on to the edit and dialog functions, and their return value tells the
 * caller what is left to draw: the cursor's line, the viewport, or nothing beyond what the command
 * has seen to itself.
 */
#include "cellsmith/app/key_commands.h"
#include "cellsmith/app/key_help.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/canvas_size_dialog.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/dialogs/sauce_dialog.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/canvas_size.h"
#include "cellsmith/screen/undo_view.h"

namespace cellsmith::commands {

// Insert mode does not apply: the cell left of the cursor becomes a space.
Shown Backspace(KeyContext& c) {
  CursorPos& cursor = c.session.cursor;
  if (cursor.column == 0) return Shown::kLine;
  // From column 5 the space goes into column 4, where the cursor then ends; in column 0 there is
  // nothing to the left and no cell changes.
  int16_t column = int16_t(cursor.column - 1);
  PutCharacter(c.document, c.session, column, cursor.line, " ");
  --cursor.column;
  return Shown::kLine;
}

Shown DeleteUnderCursor(KeyContext& c) {
  DeleteCharacter(c.document, c.session, c.session.cursor.column, c.session.cursor.line);
  return Shown::kLine;
}

Shown ToggleInsertMode(KeyContext& c) {
  // Flipping every bit turns 0 into -1 and -1 into 0. The flag must hold one of these two: a 1
  // would become -2, which is still on.
  c.session.insertMode = int16_t(~c.session.insertMode);
  return Shown::kItself;
}

Shown ShiftLeft(KeyContext& c) {
  ShiftCanvasLeft(c.document.canvas);
  const Canvas& canvas = c.document.canvas;
  // The shift frees the last column. Clearing must follow it, as cells cleared earlier would move
  // one column left.
  ClearOnUpperLayer(c.document, canvas.LastColumn(), 0, canvas.LastColumn(), canvas.LastLine());
  return Shown::kViewport;
}

Shown ShiftRight(KeyContext& c) {
  ShiftCanvasRight(c.document.canvas);
  // A shift to the right frees column 0 instead, so the cleared area is one column wide.
  ClearOnUpperLayer(c.document, 0, 0, 0, c.document.canvas.LastLine());
  return Shown::kViewport;
}

// The lines above the cursor's stay as they are.
Shown InsertLineAtCursor(KeyContext& c) {
  InsertLine(c.document.canvas, c.session.cursor.line);
  ClearOnUpperLayer(c.document, 0, c.session.cursor.line, c.document.canvas.LastColumn(),
                    c.session.cursor.line);
  // Every line from the cursor's down has moved, so all of them are marked, not just the new one.
  MarkLines(c.session.damage, c.session.cursor.line, c.document.canvas.LastLine());
  return Shown::kItself;
}

Shown DeleteLineAtCursor(KeyContext& c) {
  DeleteLine(c.document.canvas, c.session.cursor.line);
  const Canvas& canvas = c.document.canvas;
  ClearOnUpperLayer(c.document, 0, canvas.LastLine(), canvas.LastColumn(), canvas.LastLine());
  MarkLines(c.session.damage, c.session.cursor.line, c.document.canvas.LastLine());
  return Shown::kItself;
}

Shown PickUpColourAtCursor(KeyContext& c) {
  PickUpColour(c.document, c.session, c.session.cursor.column, c.session.cursor.line);
  return Shown::kItself;
}

Shown Undo(KeyContext& c) {
  UndoChange(c.document, c.session);
  return Shown::kItself;
}

Shown Redo(KeyContext& c) {
  RedoChange(c.document, c.session);
  return Shown::kItself;
}

Shown MarkBlock(KeyContext& c) {
  StartBlock(c.document, c.session);
  return Shown::kItself;
}

Shown Paste(KeyContext& c) {
  // PasteOver makes this same call with true as a third argument.
  PasteClipboard(c.document, c.session);
  return Shown::kViewport;
}

Shown OpenColourPicker(KeyContext& c) {
  ColourPicker(c.document, c.session);
  return Shown::kItself;
}

Shown OpenOptions(KeyContext& c) {
  OptionsDialog(c.document, c.session);
  return Shown::kItself;
}

Shown OpenFileMenu(KeyContext& c) {
  FileMenu(c.document, c.session);
  return Shown::kItself;
}

Shown OpenSaveDialog(KeyContext& c) {
  SaveDialog(c.document, c.session);
  return Shown::kItself;
}

Shown OpenLoadDialog(KeyContext& c) {
  LoadDialog(c.document, c.session);
  return Shown::kItself;
}

Shown OpenSauceDialog(KeyContext& c) {
  SauceDialog(c.document, c.session);
  return Shown::kItself;
}

// Cells the new size leaves out are cut; undo brings them back.
Shown OpenCanvasSize(KeyContext& c) {
  CanvasSize size;
  // The size is read only when the dialog returns true.
  if (CanvasSizeDialog(c.document, c.session, size)) {
    SetCanvasSize(c.document, c.session, size.columns, size.lines);
  }
  return Shown::kItself;
}

Shown OpenKeyHelp(KeyContext& c) {
  KeyHelpDialog(c.document, c.session, KeyHelpTitle(c), KeyHelpLines(c));
  return Shown::kItself;
}

}  // namespace cellsmith::commands
