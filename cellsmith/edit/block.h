#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Start-up: nothing marked, an empty clipboard.
void ResetBlocks(EditSession& session);

// Alt+B: a block anchored at the cursor; until marking ends it is the
// rectangle between that cell and the cursor, wherever the cursor goes.
void StartBlock(Document& document, EditSession& session);
// Also while a block is carried (V, S): the block's keys are the ones at
// hand.
bool BlockMarking(const EditSession& session);

// The commands of a marked block; each ends marking. Copy also offers the
// cells to the desktop as text; fill gives the cells the current colour; a
// flip mirrors left to right (across) or top to bottom (over), the half
// blocks turning with it.
void CopyBlock(Document& document, EditSession& session);
void CutBlock(Document& document, EditSession& session);
void EraseBlock(Document& document, EditSession& session);
void FillBlock(Document& document, EditSession& session);
void FlipBlockAcross(Document& document, EditSession& session);
void FlipBlockOver(Document& document, EditSession& session);
// Ends marking, or carrying a block, without a change.
void EndBlock(EditSession& session);

// Alt+P: the session's clipboard with its upper left corner at the cursor,
// over the cells there; what falls past the canvas's edges is left out.
// seeThrough (Alt+V): the clipboard's blank cells (no character or a space,
// on background 0) leave the canvas's cells as they are.
void PasteClipboard(Document& document, EditSession& session, bool seeThrough = false);
// Any block placed as Alt+P places the clipboard.
void PasteBlock(Document& document, const EditSession& session, const BlockClipboard& block,
                bool seeThrough = false);
// The art's cells from the top left corner to its last used line and
// column, as a block.
BlockClipboard ArtBlock(const Canvas& art);

// The cells marked: canvas columns left..right of lines top..bottom.
struct BlockArea {
  int left;
  int top;
  int right;
  int bottom;
};
BlockArea MarkedArea(const EditSession& session);

// The area's cells as an erased block leaves them.
void BlankArea(Document& document, const BlockArea& area);

// The block's width and height, "80x400"; while one is carried, its own.
std::string BlockSizeText(const EditSession& session);

}  // namespace cellsmith
