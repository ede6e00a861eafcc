#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Edits of the canvas: they change the cells only, and the editor shows the
// canvas once the command is done.

void ClearLines(Canvas& canvas, int16_t first, int16_t last);
// File menu "New": a blank canvas of the new size, no name, no metadata, no
// font or palette of a file's own.
void NewCanvas(Document& document);

// The lines below move down one and the line becomes blank; the last line
// drops off.
void InsertLine(Canvas& canvas, int16_t line);
void DeleteLine(Canvas& canvas, int16_t line);
// The rest of the line moves left one; its last cell becomes a space in the
// session's colour.
void DeleteCharacter(Document& document, const EditSession& session, int16_t column, int16_t line);
void OpenInsertGap(Canvas& canvas, int16_t column, int16_t line);
void ShiftCanvasLeft(Canvas& canvas);
void ShiftCanvasRight(Canvas& canvas);
// In the session's current colour; column moves right while it can.
void PutCharacter(Document& document, const EditSession& session, int16_t& column, int16_t line,
                  const std::string& text);
void PickUpColour(const Document& document, EditSession& session, int16_t column, int16_t line);
// On a layer above the bottom one, the cells an edit left blank become
// transparent, so the layers below show through them; nothing otherwise.
void ClearOnUpperLayer(Document& document, int left, int top, int right, int bottom);

}  // namespace cellsmith
