#include "cellsmith/app/key_commands.h"
#include "cellsmith/edit/block.h"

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

}  // namespace cellsmith::commands
