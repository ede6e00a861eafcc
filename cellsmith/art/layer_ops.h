#pragma once
#include <cstddef>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/art/layers.h"

namespace cellsmith {

// The layers and frames of a document. Each change of the stack is noted in
// the history first (NoteStackChange), so the command's step keeps the stack
// as it was; taking another cel in hand is no change.

constexpr int kSlowestFrameRate = 1;
constexpr int kFastestFrameRate = 70;

inline bool HasLayers(const Document& document) { return !document.stack.layers.empty(); }
inline int LayerCount(const Document& document) {
  return HasLayers(document) ? int(document.stack.layers.size()) : 1;
}
inline int FrameCount(const Document& document) {
  return HasLayers(document) ? int(document.stack.frames.size()) : 1;
}

// A cel of the document: the one in hand is the document's canvas.
const Canvas& CelOf(const Document& document, int layer, int frame);

// Blank cells made on the layer in hand are transparent: it lies above the
// bottom layer.
bool BlanksAreClear(const Document& document);
// The cell an erase leaves on the layer in hand.
Cell ErasedCell(const Document& document);

// A canvas of the size with every cell transparent.
Canvas ClearCanvas(int columns, int lines);
// True when the cel holds a cell that is not transparent.
bool CelHoldsCells(const Canvas& cel);
// True when the layer holds art in any frame: a cell that is not
// transparent, or on the bottom layer a used cell (its blanks are art's
// blanks).
bool LayerHoldsCells(const Document& document, int layer);

// A flat document gets one layer, "Background", holding its canvas, in one
// frame. Nothing happens to one with layers.
void MakeLayered(Document& document);
// Layers and frames dropped: the document is flat again, its canvas the one
// it has in hand.
void DropLayers(Document& document);

// Takes another cel in hand; the canvas goes back to its slot. The history
// is told, so this is no edit.
void TakeCelInHand(Document& document, int layer, int frame);

// A transparent layer above the one in hand, taken in hand.
void AddLayerAbove(Document& document);
// The layer in hand goes, never the last; the one below it comes in hand.
bool DeleteLayerInHand(Document& document);
// Up (by 1) or down (by -1) among the layers; false at the end.
bool MoveLayerInHand(Document& document, int by);
void RenameLayerInHand(Document& document, const std::string& name);
void ToggleLayerShown(Document& document, int layer);

// A copy of the frame in hand after it, taken in hand.
void AddFrameAfter(Document& document);
// The frame in hand goes, never the last; the one before it comes in hand.
bool DeleteFrameInHand(Document& document);
// Brought within 1-70.
void SetFrameRate(Document& document, int rate);

// Every cel at the size; cells outside it are cut, new ones blank (clear
// on the layers above the bottom one).
void ResizeCels(Document& document, int columns, int lines);

bool SameStack(const LayerStack& a, const LayerStack& b);
size_t StackBytes(const LayerStack& stack);

}  // namespace cellsmith
