#include "cellsmith/app/key_commands.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/block_moves.h"

// Every key while marking leaves the viewport to be drawn: the block's
// colours go with the marking.
namespace cellsmith::commands {

Shown CopyBlock(KeyContext& c) {
  cellsmith::CopyBlock(c.document, c.session);
  return Shown::kViewport;
}

Shown CutBlock(KeyContext& c) {
  cellsmith::CutBlock(c.document, c.session);
  return Shown::kViewport;
}

Shown EraseBlock(KeyContext& c) {
  cellsmith::EraseBlock(c.document, c.session);
  return Shown::kViewport;
}

Shown FillBlock(KeyContext& c) {
  cellsmith::FillBlock(c.document, c.session);
  return Shown::kViewport;
}

Shown FlipBlockAcross(KeyContext& c) {
  cellsmith::FlipBlockAcross(c.document, c.session);
  return Shown::kViewport;
}

Shown FlipBlockOver(KeyContext& c) {
  cellsmith::FlipBlockOver(c.document, c.session);
  return Shown::kViewport;
}

Shown EndBlock(KeyContext& c) {
  cellsmith::EndBlock(c.session);
  return Shown::kViewport;
}

Shown MoveBlock(KeyContext& c) {
  StartMoving(c.document, c.session);
  return Shown::kViewport;
}

Shown StampBlock(KeyContext& c) {
  StartStamping(c.document, c.session);
  return Shown::kViewport;
}

Shown PutDownBlock(KeyContext& c) {
  cellsmith::PutDownBlock(c.document, c.session);
  return Shown::kViewport;
}

Shown TurnBlockLeft(KeyContext& c) {
  TurnBlock(c.document, c.session, Turn::kLeft);
  return Shown::kViewport;
}

Shown TurnBlockRight(KeyContext& c) {
  TurnBlock(c.document, c.session, Turn::kRight);
  return Shown::kViewport;
}

// On the canvas, outside marking, like Alt+P.
Shown PasteOver(KeyContext& c) {
  PasteClipboard(c.document, c.session, true);
  return Shown::kViewport;
}

// A file's art pasted as the clipboard is; the dialog repaints as it closes.
Shown InsertFileAtCursor(KeyContext& c) {
  InsertFileDialog(c.document, c.session);
  return Shown::kItself;
}

}  // namespace cellsmith::commands
