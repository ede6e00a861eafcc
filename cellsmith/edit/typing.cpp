/*
 * Types one key; in insert mode the line shifts before the write, so the cell under the cursor
 * survives.
 */
#include "cellsmith/edit/typing.h"

#include "cellsmith/edit/canvas_edits.h"

namespace cellsmith {

void TypeKey(Document& document, EditSession& session, const Key& key) {
  CursorPos& cursor = session.cursor;
  if (session.insertMode != 0) OpenInsertGap(document.canvas, cursor.column, cursor.line);
  PutCharacter(document, session, cursor.column, cursor.line, key);
}

}  // namespace cellsmith
