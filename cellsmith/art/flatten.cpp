/*
 * Builds one picture out of a document's visible layers, one line of cells at a time. The line and
 * range functions both end in ComposeLine, which lays each layer over the result so far with
 * ComposeCell. The cel in hand has an empty slot in the stack, so its cells come from a pointer
 * the caller passes: the document's canvas, or a changed copy of one line.
 */
#include "cellsmith/art/flatten.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/art/half_blocks.h"
#include "cellsmith/art/layer_ops.h"

namespace cellsmith {
namespace {

// The clear character is none of the three blocks, so both its pixels are the background and
// either would do.
uint8_t Background(Cell cell, bool iceColor) {
  return ReadCellPixels(kClearCharacter, cell.attribute, iceColor).upper;
}

// Line `line` of frame's picture; the cel in hand's cells, when the frame
// is the one in hand, come from inHand.
void ComposeLine(const Document& document, int frame, int line, const uint8_t* inHand,
                 uint8_t* to) {
  const LayerStack& stack = document.stack;
  size_t bytes = size_t(document.canvas.LineBytes());
  // A flat document has no frames to index, so this must come before the loop.
  if (!HasLayers(document)) {
    std::memcpy(to, inHand, bytes);
    return;
  }
  bool ice = document.iceColor != 0;
  // Zero bytes are transparent cells, so with every layer hidden the line stays transparent.
  std::memset(to, 0, bytes);
  for (int layer = 0; layer < int(stack.layers.size()); ++layer) {
    if (!stack.layers[size_t(layer)].visible) continue;
    bool inHandCel = layer == stack.layerInHand && frame == stack.frameInHand;
    const uint8_t* from =
        inHandCel ? inHand : CanvasLine(stack.frames[size_t(frame)].cels[size_t(layer)], line);
    for (size_t i = 0; i < bytes; i += 2) {
      Cell cell = ComposeCell(Cell{to[i], to[i + 1]}, Cell{from[i], from[i + 1]}, ice);
      to[i] = cell.character;
      to[i + 1] = cell.attribute;
    }
  }
}

}  // namespace

Cell ComposeCell(Cell below, Cell above, bool iceColor) {
  if (above.character == kClearCharacter && above.attribute == kClearAttribute) return below;
  bool halfBlock = above.character == kUpperHalfBlock || above.character == kLowerHalfBlock;
  // A half block on any other background has both halves painted and hides what is below.
  if (!halfBlock || Background(above, iceColor) != 0) return above;
  CellPixels under = ReadCellPixels(below.character, below.attribute, iceColor);
  uint8_t painted = uint8_t(above.attribute & 15);
  // Upper half block 223 in colour 4 over a full block in colour 2 gives pixels 4 and 2, stored as
  // 223 with attribute 36 (4 + 2 * 16).
  if (above.character == kUpperHalfBlock) {
    return EncodeCellPixels(CellPixels{painted, under.lower}, iceColor, false);
  }
  return EncodeCellPixels(CellPixels{under.upper, painted}, iceColor, true);
}

void FlattenLine(const Document& document, int line, const uint8_t* inHand, uint8_t* to) {
  ComposeLine(document, document.stack.frameInHand, line, inHand, to);
}

void FlattenFrameLines(const Document& document, int frame, int first, int last, Canvas& out) {
  const Canvas& canvas = document.canvas;
  if (out.columns != canvas.columns || out.lines != canvas.lines) {
    out = BlankCanvas(canvas.columns, canvas.lines);
  }
  first = std::max(first, 0);
  last = std::min(last, canvas.LastLine());
  for (int line = first; line <= last; ++line) {
    // The canvas line is passed for every frame, but ComposeLine reads it only for the frame in
    // hand or a flat document.
    ComposeLine(document, frame, line, CanvasLine(canvas, line), CanvasLine(out, line));
  }
}

void FlattenLines(const Document& document, int first, int last, Canvas& out) {
  FlattenFrameLines(document, document.stack.frameInHand, first, last, out);
}

Canvas FlattenedCanvas(const Document& document) {
  if (!HasLayers(document)) return document.canvas;
  Canvas out;
  FlattenLines(document, 0, document.canvas.LastLine(), out);
  return out;
}

void FlatCopy(const Document& from, Document& to) {
  to.canvas = FlattenedCanvas(from);
  to.stack = LayerStack{};
  to.fileName = from.fileName;
  to.filePath = from.filePath;
  to.sauce = from.sauce;
  to.hasSauce = from.hasSauce;
  to.font = from.font;
  to.fontHeight = from.fontHeight;
  to.palette = from.palette;
  to.iceColor = from.iceColor;
}

// The picture is composed while the stack still exists. The history is not told of this change.
void FlattenDocument(Document& document) {
  if (!HasLayers(document)) return;
  document.canvas = FlattenedCanvas(document);
  document.stack = LayerStack{};
}

}  // namespace cellsmith
