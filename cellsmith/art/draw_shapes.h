#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace cellsmith {

// A point of the drawing grid: a cell, or a half-block pixel (y twice the
// line plus the half).
struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
};

// The grid points of each shape between two points, handed to plot(point)
// one at a time and each once, so that a shape as large as the biggest
// canvas needs no list of its points. Points may lie anywhere: the caller
// leaves out what falls off its grid.

// Every point a Bresenham line from a to b passes, both ends included.
template <typename Plot>
void PlotLine(GridPoint a, GridPoint b, Plot plot) {
  int dx = std::abs(b.x - a.x);
  int dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1;
  int sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  GridPoint p = a;
  for (;;) {
    plot(p);
    if (p == b) return;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.y += sy;
    }
  }
}

// The rectangle with corners a and b: its outline, or every point inside.
template <typename Plot>
void PlotRectangle(GridPoint a, GridPoint b, bool filled, Plot plot) {
  int left = std::min(a.x, b.x);
  int right = std::max(a.x, b.x);
  int top = std::min(a.y, b.y);
  int bottom = std::max(a.y, b.y);
  for (int y = top; y <= bottom; ++y) {
    bool edgeRow = y == top || y == bottom;
    for (int x = left; x <= right; ++x) {
      if (filled || edgeRow || x == left || x == right) plot(GridPoint{x, y});
    }
  }
}

// How many points of each row of a box width × height lie left of the
// ellipse that touches its sides, with the empty rows around the box at
// both ends (indent width).
std::vector<int> EllipseIndents(int width, int height);

// The ellipse that touches every side of the rectangle with corners a and b:
// its outline (closed, 8-connected), or every point inside. Symmetric about
// both middle lines of the rectangle.
template <typename Plot>
void PlotEllipse(GridPoint a, GridPoint b, bool filled, Plot plot) {
  int left = std::min(a.x, b.x);
  int top = std::min(a.y, b.y);
  int width = std::abs(b.x - a.x) + 1;
  int height = std::abs(b.y - a.y) + 1;
  std::vector<int> indent = EllipseIndents(width, height);
  auto inside = [&](int x, int row) {
    int k = indent[size_t(row + 1)];
    return x >= k && x <= width - 1 - k;
  };
  for (int j = 0; j < height; ++j) {
    int k = indent[size_t(j + 1)];
    for (int x = k; x <= width - 1 - k; ++x) {
      // An outline point has a neighbour outside, so the outline closes.
      bool edge = x == k || x == width - 1 - k || !inside(x, j - 1) || !inside(x, j + 1);
      if (filled || edge) plot(GridPoint{left + x, top + j});
    }
  }
}

// The 4-connected region of points for which same(x, y) holds, from start,
// on a grid of width × height: one byte a point, 1 inside. Runs along a row,
// then queues the rows above and below once per run, so the whole grid takes
// one pass. The start must lie on the grid.
template <typename Same>
void FloodRegion(int width, int height, GridPoint start, Same same, std::vector<uint8_t>& inside) {
  inside.assign(size_t(width) * size_t(height), 0);
  auto at = [&](int x, int y) -> uint8_t& { return inside[size_t(y) * size_t(width) + size_t(x)]; };
  auto open = [&](int x, int y) { return at(x, y) == 0 && same(x, y); };
  std::vector<GridPoint> pending{start};
  while (!pending.empty()) {
    GridPoint p = pending.back();
    pending.pop_back();
    if (!open(p.x, p.y)) continue;
    int left = p.x;
    while (left > 0 && open(left - 1, p.y)) --left;
    int right = p.x;
    while (right + 1 < width && open(right + 1, p.y)) ++right;
    for (int x = left; x <= right; ++x) at(x, p.y) = 1;
    for (int y : {p.y - 1, p.y + 1}) {
      if (y < 0 || y >= height) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        bool o = open(x, y);
        if (o && !inRun) pending.push_back(GridPoint{x, y});
        inRun = o;
      }
    }
  }
}

}  // namespace cellsmith
