#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/edit/undo_steps.h"

namespace cellsmith {

// What the status line says the first time half-block pixels dim a colour
// in a document: a cell's background has no bright bit without iCE colour.
inline constexpr const char* kColourLossMessage =
    "Colour darkened: bright on bright needs iCE colour. Alt+O turns iCE colour on";

// The brush's square is 1 to this many cells or pixels a side.
inline constexpr int kMostBrushSize = 9;

// Start-up: typing, every switch off, brush character 219.
void ResetDrawing(EditSession& session);

// The Draw dialog's choice: a new tool drops a shape begun with the old one;
// Type lifts the pen.
void ChooseTool(EditSession& session, DrawTool tool);

// The point the tools work on at the cursor: its cell, or with half-block
// pixels its pixel.
GridPoint CursorPoint(const EditSession& session);

// Flips one of the Draw dialog's switches (half blocks, filled shapes,
// mirror); a shape begun is dropped, as its first point was on the grid
// before.
void ToggleDrawSwitch(EditSession& session, int16_t DrawState::*flag);

// Space with a tool in hand: the tool at the cursor, or a shape's first or
// last point.
void ApplyToolAtCursor(Document& document, EditSession& session);
// The tool touching the cursor's point once, as the pen does at each step:
// as Space for brush, shade, fill and pick; a shape tool's ink one point
// wide.
void TouchAtCursor(Document& document, EditSession& session);
// What the tool's work from one point to another leaves to draw, for the
// paint step.
void MarkToolWork(EditSession& session, GridPoint from, GridPoint to);
// Esc while a shape has its first point drops it; false with none begun.
bool DropShape(EditSession& session);
// Backspace with the shade tool shades the cursor's cell down; false with
// any other tool.
bool ShadeDownAtCursor(Document& document, EditSession& session);

// F1-F10 also choose the brush character.
void NoteFunctionKey(EditSession& session, const Key& pressed, const Key& typed);

// Where the pointer is: its cell, and which half of it when the pointing
// device tells (-1 when it reports whole cells only).
struct PointerSpot {
  int column;
  int line;
  int half;
};

// Buttons: bit 0 left (foreground colour), bit 1 right (background colour,
// shade down). True while a stroke is under way or a button is down, when
// the pointer draws instead of placing the cursor.
bool PointerDraws(const EditSession& session, int buttons);
// One poll of a stroke: a press starts it, a drag carries it on, the release
// ends it as one undo step; before is where the cursor was before the poll,
// where undoing the stroke puts it back.
void DrawWithPointer(Document& document, EditSession& session, PointerSpot spot, int buttons,
                     const EditPlace& before);

// While a shape has its first point: the lines in view with the shape to
// the cursor drawn in, for the screen only; false without a shape begun.
bool ShapePreview(const Document& document, const EditSession& session, Canvas& shown);

// The status line's tool field while a tool or half-block pixels are on
// ("Brush▀▄", "↓Brush" with the pen down; at most 7 characters); empty with
// neither.
std::string DrawStatusText(const EditSession& session);

}  // namespace cellsmith
