/*
 * Holds one stroke open across many cursor steps, so that they are recorded together against the
 * place where it began. The pen being down and a stroke being open are separate states:
 * EndPenStroke leaves the pen down, and the next step opens a new stroke.
 */
#include "cellsmith/edit/draw_pen.h"

#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/undo_steps.h"

namespace cellsmith {
namespace {

void BeginStroke(EditSession& session) {
  DrawState& draw = session.draw;
  // Later steps keep the first starting place, which the undo step needs.
  if (draw.penStroke) return;
  draw.penStroke = true;
  draw.penStart = CurrentPlace(session);
}

void Touch(Document& document, EditSession& session) {
  GridPoint point = CursorPoint(session);
  TouchAtCursor(document, session);
  MarkToolWork(session, point, point);
}

}  // namespace

void TogglePen(Document& document, EditSession& session) {
  DrawState& draw = session.draw;
  if (draw.penDown != 0) {
    LiftPen(document, session);
    return;
  }
  // Typing has nothing to draw with.
  if (draw.tool == DrawTool::kType) ChooseTool(session, DrawTool::kBrush);
  draw.shapeStarted = false;
  draw.penDown = -1;
  BeginStroke(session);
  Touch(document, session);
  MarkRefresh(session.damage);
}

bool LiftPen(Document& document, EditSession& session) {
  if (session.draw.penDown == 0) return false;
  EndPenStroke(document, session);
  session.draw.penDown = 0;
  MarkRefresh(session.damage);
  return true;
}

void EndPenStroke(Document& document, EditSession& session) {
  DrawState& draw = session.draw;
  if (!draw.penStroke) return;
  draw.penStroke = false;
  RecordChange(document, session, draw.penStart);
}

GridPoint BeforePenStep(EditSession& session) {
  BeginStroke(session);
  return CursorPoint(session);
}

void AfterPenStep(Document& document, EditSession& session, GridPoint from) {
  // A cursor that stayed put must not touch again: the shade tool would shade the same cell twice.
  if (CursorPoint(session) != from) Touch(document, session);
}

}  // namespace cellsmith
