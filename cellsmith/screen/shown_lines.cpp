#include "cellsmith/screen/shown_lines.h"

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/layer_ops.h"

namespace cellsmith {

const Canvas& ShownLines(const Document& document, int first, int last) {
  if (!HasLayers(document)) return document.canvas;
  // One picture's worth of memory, reused pass after pass.
  static Canvas picture;
  FlattenLines(document, first, last, picture);
  return picture;
}

}  // namespace cellsmith
