#include "cellsmith/art/draw_shapes.h"

#include <cmath>

namespace cellsmith {
namespace {

// A point is inside when its centre is. Every row keeps at least its middle
// point or two, so the curve touches all four sides of its box.
int RowIndent(int width, int height, int j) {
  double rx = width / 2.0;
  double ry = height / 2.0;
  double v = (j + 0.5 - ry) / ry;
  double half = rx * std::sqrt(std::max(0.0, 1.0 - v * v));
  int indent = int(std::ceil(rx - half - 0.5));
  return std::clamp(indent, 0, (width - 1) / 2);
}

}  // namespace

std::vector<int> EllipseIndents(int width, int height) {
  std::vector<int> indent(size_t(height) + 2, width);
  // Rows come in mirrored pairs about the middle: only the upper half is
  // worked out, so the two halves cannot differ by rounding.
  for (int j = 0; j < height; ++j) {
    int mirrored = height - 1 - j;
    indent[size_t(j) + 1] =
        j <= mirrored ? RowIndent(width, height, j) : indent[size_t(mirrored) + 1];
  }
  return indent;
}

}  // namespace cellsmith
