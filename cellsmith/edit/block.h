#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// Start-up: nothing marked, an empty clipboard.
void ResetBlocks(EditSession& session);

// Alt+B: a block anchored at the cursor; until marking ends it is the
// rectangle between that cell and the cursor, wherever the cursor goes.
void StartBlock(Document& document, EditSession& session);
bool BlockMarking(const EditSession& session);

// A key while marking: C copy, M cut, E erase, F fill with the current
// colour, X and Y flip; each ends marking. Esc and Alt+B end it without a
// change; any other key does nothing.
void CarryOutBlockKey(Document& document, EditSession& session, const Key& key);

// Alt+P: the session's clipboard with its upper left corner at the cursor,
// over the cells there; what falls past the canvas's edges is left out.
void PasteClipboard(Document& document, EditSession& session);

// The cells marked: canvas columns left..right of lines top..bottom.
struct BlockArea {
  int left;
  int top;
  int right;
  int bottom;
};
BlockArea MarkedArea(const EditSession& session);

// The block's width and height, "80x400".
std::string BlockSizeText(const EditSession& session);

}  // namespace cellsmith
