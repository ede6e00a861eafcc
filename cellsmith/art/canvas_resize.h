#pragma once
#include "cellsmith/art/canvas.h"

namespace cellsmith {

// A width and height asked for; 0 by 0 where none was.
struct CanvasSize {
  int columns = 0;
  int lines = 0;
};

// The canvas at another size: each cell keeps its column and line, cells
// outside the new size are cut and new ones are blank. Sizes out of range
// are brought within the limits, as BlankCanvas does.
void ResizeCanvas(Canvas& canvas, int columns, int lines);

}  // namespace cellsmith
