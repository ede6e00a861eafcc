/*
 * Edits the layers and frames of a document while one cel, the one in hand, lives in the
 * document's canvas and leaves its slot empty. Changing the cel in hand means putting the canvas
 * back, moving the indices, then taking the new cel out; the deletes skip the first step because
 * that cel goes away. The stack is noted in the history before it changes, and only the first note
 * before a recorded step counts.
 */
#include "cellsmith/art/layer_ops.h"

#include <algorithm>
#include <utility>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/canvas_resize.h"
#include "cellsmith/art/undo_history.h"

namespace cellsmith {
namespace {

// The slot follows the indices as they are now, so PutBack must run before they change and TakeOut
// after. The document must have layers.
Canvas& SlotInHand(Document& document) {
  LayerStack& stack = document.stack;
  return stack.frames[size_t(stack.frameInHand)].cels[size_t(stack.layerInHand)];
}

void PutBack(Document& document) { SlotInHand(document) = std::move(document.canvas); }

void TakeOut(Document& document) {
  Canvas& slot = SlotInHand(document);
  document.canvas = std::move(slot);
  // A moved-from canvas may keep its old size; the slot must be an empty one, as SameStack
  // compares slots too.
  slot = Canvas{};
}

void FillClear(Canvas& canvas, int fromColumn, int fromLine) {
  for (int line = 0; line < canvas.lines; ++line) {
    int first = line < fromLine ? fromColumn : 0;
    for (int column = first; column < canvas.columns; ++column) {
      uint8_t* cell = CanvasCell(canvas, column, line);
      cell[0] = kClearCharacter;
      cell[1] = kClearAttribute;
    }
  }
}

void ResizeCel(Canvas& cel, bool clear, int columns, int lines) {
  // The old size is read first, because the resize overwrites it and FillClear needs it to find
  // the new cells.
  int oldColumns = cel.columns;
  int oldLines = cel.lines;
  ResizeCanvas(cel, columns, lines);
  if (clear) FillClear(cel, oldColumns, oldLines);
}

}  // namespace

const Canvas& CelOf(const Document& document, int layer, int frame) {
  const LayerStack& stack = document.stack;
  // The slot in hand is empty, so reading it would lose the art. A flat document gives its canvas
  // for any layer and frame.
  if (!HasLayers(document) || (layer == stack.layerInHand && frame == stack.frameInHand)) {
    return document.canvas;
  }
  return stack.frames[size_t(frame)].cels[size_t(layer)];
}

bool BlanksAreClear(const Document& document) {
  return HasLayers(document) && document.stack.layerInHand > 0;
}

Cell ErasedCell(const Document& document) {
  return BlanksAreClear(document) ? Cell{kClearCharacter, kClearAttribute} : Cell{' ', 7};
}

Canvas ClearCanvas(int columns, int lines) {
  Canvas canvas = BlankCanvas(columns, lines);
  FillClear(canvas, 0, 0);
  return canvas;
}

bool CelHoldsCells(const Canvas& cel) {
  for (size_t i = 0; i + 1 < cel.bytes.size(); i += 2) {
    if (cel.bytes[i] != kClearCharacter || cel.bytes[i + 1] != kClearAttribute) return true;
  }
  return false;
}

bool LayerHoldsCells(const Document& document, int layer) {
  for (int frame = 0; frame < FrameCount(document); ++frame) {
    const Canvas& cel = CelOf(document, layer, frame);
    // On the bottom layer a plain blank is not transparent, so CelHoldsCells would count it as
    // art.
    if (layer == 0 ? LastUsedLine(cel) >= 0 : CelHoldsCells(cel)) return true;
  }
  return false;
}

void MakeLayered(Document& document) {
  if (HasLayers(document)) return;
  NoteStackChange(document);
  LayerStack& stack = document.stack;
  stack.layers = {Layer{"Background", true}};
  // The new slot stays empty because the canvas is already in hand.
  stack.frames = {Frame{{Canvas{}}}};
  stack.layerInHand = 0;
  stack.frameInHand = 0;
}

void DropLayers(Document& document) {
  if (!HasLayers(document)) return;
  NoteStackChange(document);
  document.stack = LayerStack{};
}

// Edits to the old cel should be recorded before this call: the recorded canvas is replaced below,
// and without a pending stack change they would get no step of their own.
void TakeCelInHand(Document& document, int layer, int frame) {
  LayerStack& stack = document.stack;
  if (!HasLayers(document)) return;
  layer = std::clamp(layer, 0, int(stack.layers.size()) - 1);
  frame = std::clamp(frame, 0, int(stack.frames.size()) - 1);
  if (layer == stack.layerInHand && frame == stack.frameInHand) return;
  PutBack(document);
  stack.layerInHand = layer;
  stack.frameInHand = frame;
  TakeOut(document);
  // The cel comes as it was left; a step of it undone later starts from it.
  document.history.recorded = document.canvas;
}

void AddLayerAbove(Document& document) {
  MakeLayered(document);
  NoteStackChange(document);
  LayerStack& stack = document.stack;
  int above = stack.layerInHand + 1;
  Canvas clear = ClearCanvas(document.canvas.columns, document.canvas.lines);
  stack.layers.insert(stack.layers.begin() + above,
                      Layer{"Layer " + std::to_string(stack.layers.size() + 1), true});
  // Every frame gets a cel, keeping one per layer. Inserting above the layer in hand leaves its
  // index valid, so the canvas can still be put back afterwards.
  for (Frame& frame : stack.frames) frame.cels.insert(frame.cels.begin() + above, clear);
  PutBack(document);
  stack.layerInHand = above;
  TakeOut(document);
}

bool DeleteLayerInHand(Document& document) {
  LayerStack& stack = document.stack;
  // A flat document counts as one layer, so it is turned away here too.
  if (LayerCount(document) < 2) return false;
  NoteStackChange(document);
  int gone = stack.layerInHand;
  stack.layers.erase(stack.layers.begin() + gone);
  for (Frame& frame : stack.frames) frame.cels.erase(frame.cels.begin() + gone);
  // Deleting layer 2 takes layer 1 in hand; deleting layer 0 takes the one that slid down into its
  // place. TakeOut then overwrites the deleted cel in the canvas.
  stack.layerInHand = std::max(0, gone - 1);
  TakeOut(document);
  return true;
}

bool MoveLayerInHand(Document& document, int by) {
  LayerStack& stack = document.stack;
  int from = stack.layerInHand;
  int to = from + by;
  if (!HasLayers(document) || to < 0 || to >= int(stack.layers.size())) return false;
  NoteStackChange(document);
  std::swap(stack.layers[size_t(from)], stack.layers[size_t(to)]);
  // The empty slot of the cel in hand moves along with its layer, so the canvas stays put and only
  // the index follows.
  for (Frame& frame : stack.frames) std::swap(frame.cels[size_t(from)], frame.cels[size_t(to)]);
  stack.layerInHand = to;
  return true;
}

void RenameLayerInHand(Document& document, const std::string& name) {
  MakeLayered(document);
  // The reference is taken after MakeLayered, which may replace the list of layers.
  Layer& layer = document.stack.layers[size_t(document.stack.layerInHand)];
  if (layer.name == name) return;
  NoteStackChange(document);
  layer.name = name;
}

void ToggleLayerShown(Document& document, int layer) {
  MakeLayered(document);
  if (layer < 0 || layer >= int(document.stack.layers.size())) return;
  NoteStackChange(document);
  Layer& shown = document.stack.layers[size_t(layer)];
  shown.visible = !shown.visible;
}

void AddFrameAfter(Document& document) {
  MakeLayered(document);
  NoteStackChange(document);
  LayerStack& stack = document.stack;
  Frame copy = stack.frames[size_t(stack.frameInHand)];
  // The copied frame has an empty slot where the cel in hand belongs, so it is filled from the
  // canvas before the copy goes in.
  copy.cels[size_t(stack.layerInHand)] = document.canvas;
  int after = stack.frameInHand + 1;
  stack.frames.insert(stack.frames.begin() + after, std::move(copy));
  PutBack(document);
  stack.frameInHand = after;
  TakeOut(document);
}

bool DeleteFrameInHand(Document& document) {
  LayerStack& stack = document.stack;
  if (FrameCount(document) < 2) return false;
  NoteStackChange(document);
  int gone = stack.frameInHand;
  stack.frames.erase(stack.frames.begin() + gone);
  // The first frame's successor moves to index 0, so the index stays there.
  stack.frameInHand = std::max(0, gone - 1);
  TakeOut(document);
  return true;
}

void SetFrameRate(Document& document, int rate) {
  rate = std::clamp(rate, kSlowestFrameRate, kFastestFrameRate);
  // Compared after clamping: asking for 100 at rate 70 changes nothing and leaves a flat document
  // flat.
  if (rate == document.stack.frameRate) return;
  MakeLayered(document);
  NoteStackChange(document);
  document.stack.frameRate = rate;
}

void ResizeCels(Document& document, int columns, int lines) {
  if (!HasLayers(document)) {
    // No stack to note here: RecordStep sees the new size by itself and keeps the old canvas.
    ResizeCanvas(document.canvas, columns, lines);
    return;
  }
  NoteStackChange(document);
  LayerStack& stack = document.stack;
  for (size_t f = 0; f < stack.frames.size(); ++f) {
    for (size_t l = 0; l < stack.layers.size(); ++l) {
      bool inHand = int(l) == stack.layerInHand && int(f) == stack.frameInHand;
      // The cel in hand is resized in the canvas, so its slot stays empty.
      Canvas& cel = inHand ? document.canvas : stack.frames[f].cels[l];
      ResizeCel(cel, l > 0, columns, lines);
    }
  }
}

// The sizes are compared first so that the loops can index both stacks. The cel in hand is not
// compared, as its slot is empty; RecordStep compares the canvas apart.
bool SameStack(const LayerStack& a, const LayerStack& b) {
  if (a.layers.size() != b.layers.size() || a.frames.size() != b.frames.size() ||
      a.layerInHand != b.layerInHand || a.frameInHand != b.frameInHand ||
      a.frameRate != b.frameRate) {
    return false;
  }
  for (size_t l = 0; l < a.layers.size(); ++l) {
    if (a.layers[l].name != b.layers[l].name || a.layers[l].visible != b.layers[l].visible) {
      return false;
    }
  }
  for (size_t f = 0; f < a.frames.size(); ++f) {
    if (a.frames[f].cels != b.frames[f].cels) return false;
  }
  return true;
}

// Counts the bytes held, not the room reserved, for the history's cap. The cel in hand adds no
// cells here, since its slot is empty.
size_t StackBytes(const LayerStack& stack) {
  size_t bytes = sizeof(LayerStack);
  for (const Layer& layer : stack.layers) bytes += sizeof(Layer) + layer.name.size();
  for (const Frame& frame : stack.frames) {
    for (const Canvas& cel : frame.cels) bytes += sizeof(Canvas) + cel.bytes.size();
  }
  return bytes;
}

}  // namespace cellsmith
