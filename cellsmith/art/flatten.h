#pragma once
#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"

namespace cellsmith {

// The picture of a document with layers: its visible layers composed from
// the bottom up over a transparent cell. A transparent cell (character 0 on
// attribute 0) shows the cell below. So does the unpainted half of a
// half-block cell: painting one pixel of a transparent cell leaves a half
// block whose other half is background 0, and that half shows the pixel
// below it.
//
//   cell of the layer above           flattened cell
//   ------------------------------    -----------------------------------
//   0 on 0                            the cell below
//   223 (upper half), background 0    its upper pixel over the lower pixel
//                                     of the cell below, as half blocks
//   220 (lower half), background 0    the upper pixel of the cell below
//                                     over its lower pixel, as half blocks
//   any other                         itself
//
// The cell below is read as two pixels as half_blocks.h reads any cell.
Cell ComposeCell(Cell below, Cell above, bool iceColor);

// Line `line` of the picture into `to` (the canvas's width of cells), the
// cel in hand's cells of that line taken from inHand: the shape preview
// shows over the other layers.
void FlattenLine(const Document& document, int line, const uint8_t* inHand, uint8_t* to);

// Lines first..last of the picture into out, which is resized to the
// canvas's size when it differs; its other lines are left as they are.
void FlattenLines(const Document& document, int first, int last, Canvas& out);
// The same of another frame, for playing the frames without taking each in
// hand.
void FlattenFrameLines(const Document& document, int frame, int first, int last, Canvas& out);
// The whole picture (the canvas itself for a flat document).
Canvas FlattenedCanvas(const Document& document);

// A flat document showing the picture of another, with its facts, for the
// flat writers.
void FlatCopy(const Document& from, Document& to);
// The document itself made flat with its picture as its canvas, for the
// renderers, which keep no history.
void FlattenDocument(Document& document);

}  // namespace cellsmith
