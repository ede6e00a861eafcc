#include "cellsmith/app/key_commands.h"
#include "cellsmith/edit/draw_pen.h"

namespace cellsmith::commands {
namespace {

// The step the cursor key would take without the pen (half a cell up or
// down with half-block pixels), then the tool where it arrived. In a joint
// each step is a change of its own at once, so the others see the stroke
// as it is drawn.
Shown Step(KeyContext& c, KeyCommand move) {
  GridPoint from = BeforePenStep(c.session);
  Shown shown = move(c);
  AfterPenStep(c.document, c.session, from);
  if (c.joint != nullptr) EndPenStroke(c.document, c.session);
  return shown;
}

bool Pixels(const KeyContext& c) { return c.session.draw.halfBlocks != 0; }

}  // namespace

Shown DrawUp(KeyContext& c) { return Step(c, Pixels(c) ? PixelUp : CursorUp); }
Shown DrawDown(KeyContext& c) { return Step(c, Pixels(c) ? PixelDown : CursorDown); }
Shown DrawLeft(KeyContext& c) { return Step(c, CursorLeft); }
Shown DrawRight(KeyContext& c) { return Step(c, CursorRight); }

Shown LiftPen(KeyContext& c) {
  cellsmith::LiftPen(c.document, c.session);
  return Shown::kItself;
}

}  // namespace cellsmith::commands
