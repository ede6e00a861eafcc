/*
 * Picks up a marked block by copying it to the clipboard and noting in the session's carry where
 * it came from. While it is carried, only the cursor moves or the clipboard turns; the canvas
 * changes when the block is put down.
 */
#include "cellsmith/edit/block_moves.h"

#include <algorithm>

#include "cellsmith/edit/block.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/edit/view_moves.h"

namespace cellsmith {
namespace {

void StartCarrying(Document& document, EditSession& session, Carrying what) {
  if (!session.marking) return;
  // The corners are saved before the cursor is moved below, as a later move must blank the
  // original place.
  BlockCarry carry{what, session.anchor, session.cursor};
  BlockArea area = MarkedArea(session);
  CopyBlock(document, session);
  session.carry = carry;
  // The block is carried by its upper left corner, so it first shows where
  // it was.
  EditPlace corner = CurrentPlace(session);
  corner.cursor = CursorPos{int16_t(area.left), int16_t(area.top)};
  GoToPlace(document, session, corner);
}

}  // namespace

void StartMoving(Document& document, EditSession& session) {
  StartCarrying(document, session, Carrying::kMove);
}

void StartStamping(Document& document, EditSession& session) {
  StartCarrying(document, session, Carrying::kStamp);
}

bool CarryingBlock(const EditSession& session) { return session.carry.what != Carrying::kNothing; }

void PutDownBlock(Document& document, EditSession& session) {
  BlockCarry& carry = session.carry;
  if (carry.what == Carrying::kNothing) return;
  if (carry.what == Carrying::kMove) {
    // Blanking comes before pasting so that an overlap survives: columns 10 to 14 put down at 12
    // leave 10 and 11 blank and fill 12 to 16.
    BlankArea(document, BlockArea{std::min(carry.from.column, carry.to.column),
                                  std::min(carry.from.line, carry.to.line),
                                  std::max(carry.from.column, carry.to.column),
                                  std::max(carry.from.line, carry.to.line)});
  }
  PasteClipboard(document, session);
  if (carry.what == Carrying::kMove) DropCarriedBlock(session);
}

void DropCarriedBlock(EditSession& session) { session.carry = BlockCarry{}; }

void TurnBlock(Document& document, EditSession& session, Turn turn) {
  if (session.marking) {
    CopyBlock(document, session);
  } else if (!CarryingBlock(session)) {
    return;
  }
  // Turns add up, each working on the last result. The carry's corners stay unturned, so a move
  // still blanks the place the block came from.
  session.clipboard = TurnedBlock(session.clipboard, turn);
}

}  // namespace cellsmith
