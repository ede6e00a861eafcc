/*
 * Checks the line, rectangle and ellipse plotters and the flood fill on small text grids, with no
 * editor or canvas involved. The plotters hand their points to a callback, and Map turns those
 * calls into rows of characters that a test compares with a drawn picture. The larger ellipses
 * have no picture, so they are tested by their properties, with FloodRegion showing whether the
 * outline has a gap.
 */
#include "cellsmith/art/draw_shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cellsmith {
namespace {

// A grid width × height as rows of '.' with '#' where the shape put a
// point; a point off the grid or put twice shows as '!' in an extra row.
template <typename Draw>
std::string Map(int width, int height, Draw draw) {
  std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
  std::string faults;
  draw([&](GridPoint p) {
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) {
      faults += '!';
      return;
    }
    char& at = rows[size_t(p.y)][size_t(p.x)];
    // The old character must be looked at before it is overwritten, or a point plotted twice would
    // go unnoticed. Faults follow the last newline, so a single one makes the result differ from
    // the expected picture.
    if (at == '#') faults += '!';
    at = '#';
  });
  std::string map;
  for (const std::string& row : rows) map += row + "\n";
  return map + faults;
}

TEST(Shapes, ALineIsBresenhamsWhicheverWayItIsDrawn) {
  // For columns 0 to 5 the exact rows are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1, 1,
  // 2, 2.
  const char* want =
      "##....\n"
      "..##..\n"
      "....##\n";
  EXPECT_EQ(Map(6, 3, [](auto plot) { PlotLine({0, 0}, {5, 2}, plot); }), want);
  EXPECT_EQ(Map(6, 3, [](auto plot) { PlotLine({5, 2}, {0, 0}, plot); }), want);
  EXPECT_EQ(Map(3, 4,
                [](auto plot) {
                  PlotLine({2, 0}, {0, 3}, plot);
                }),
            "..#\n"
            ".#.\n"
            ".#.\n"
            "#..\n");
  EXPECT_EQ(Map(2, 2, [](auto plot) { PlotLine({1, 1}, {1, 1}, plot); }), "..\n.#\n");
}

TEST(Shapes, ARectangleOutlinedAndFilled) {
  EXPECT_EQ(Map(6, 5,
                [](auto plot) {
                  // The corners come bottom right first, so the plotter has to order them itself.
                  // A corner belongs to two sides but may be plotted only once, or Map adds a
                  // fault.
                  PlotRectangle({4, 3}, {1, 1}, false, plot);
                }),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
  EXPECT_EQ(Map(6, 5,
                [](auto plot) {
                  PlotRectangle({1, 1}, {4, 3}, true, plot);
                }),
            "......\n"
            ".####.\n"
            ".####.\n"
            ".####.\n"
            "......\n");
}

TEST(Shapes, AnEllipseTouchesItsBoxOutlinedAndFilled) {
  EXPECT_EQ(Map(7, 5,
                [](auto plot) {
                  PlotEllipse({0, 0}, {6, 4}, false, plot);
                }),
            ".#####.\n"
            "#.....#\n"
            "#.....#\n"
            "#.....#\n"
            ".#####.\n");
  EXPECT_EQ(Map(7, 5,
                [](auto plot) {
                  PlotEllipse({6, 4}, {0, 0}, true, plot);
                }),
            ".#####.\n"
            "#######\n"
            "#######\n"
            "#######\n"
            ".#####.\n");
  EXPECT_EQ(Map(5, 3,
                [](auto plot) {
                  PlotEllipse({0, 0}, {4, 2}, false, plot);
                }),
            ".###.\n"
            "#...#\n"
            ".###.\n");
  EXPECT_EQ(Map(1, 1, [](auto plot) { PlotEllipse({0, 0}, {0, 0}, false, plot); }), "#\n");
}

// Larger ones are checked for what an ellipse must be: the same mirrored
// both ways, and closed, so that a fill from outside never reaches the
// middle.
TEST(Shapes, AnEllipseIsSymmetricAndClosedAtAnySize) {
  struct Size {
    int width;
    int height;
  };
  for (Size size : {Size{80, 800}, Size{11, 8}, Size{2, 9}, Size{40, 3}}) {
    int w = size.width + 2;  // a border of one point all round
    int h = size.height + 2;
    std::string map = Map(w, h, [&](auto plot) {
      PlotEllipse({1, 1}, {size.width, size.height}, false, plot);
    });
    ASSERT_EQ(map.find('!'), std::string::npos) << size.width << "x" << size.height;
    // Each row of the map ends in a newline, so the stride is w + 1: for the 11 × 8 ellipse w is
    // 13 and (0, 1) is character 14.
    auto at = [&](int x, int y) { return map[size_t(y) * size_t(w + 1) + size_t(x)]; };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(at(x, y), at(w - 1 - x, y)) << size.width << "x" << size.height << " at " << x;
        ASSERT_EQ(at(x, y), at(x, h - 1 - y)) << size.width << "x" << size.height << " at " << y;
      }
    }
    for (int x = 1; x <= size.width; ++x) {
      EXPECT_EQ(at(x, 0), '.');
    }
    EXPECT_EQ(at(w / 2, 1), '#') << "touches the top";
    EXPECT_EQ(at(1, h / 2), '#') << "touches the left side";
    std::vector<uint8_t> outside;
    // The empty border joins all sides of the ellipse, so one flood from the corner reaches every
    // place where the outline could be open.
    FloodRegion(
        w, h, {0, 0}, [&](int x, int y) { return at(x, y) == '.'; }, outside);
    EXPECT_EQ(outside[size_t(h / 2) * size_t(w) + size_t(w / 2)], 0)
        << size.width << "x" << size.height << " leaks";
  }
}

TEST(Shapes, FloodRegionStaysWithinAnOutlineAndCoversAnOpenGrid) {
  const std::vector<std::string> grid = {
      "..#...",  //
      ".#.#..",  //
      ".#..#.",  //
      "..##..",  //
  };
  // This indexes the grid without a bounds check, so FloodRegion may ask only about points on the
  // grid. The pocket at (2, 1) touches open points diagonally, such as (1, 0), so a fill that
  // stepped diagonally would leak out.
  auto same = [&](int x, int y) { return grid[size_t(y)][size_t(x)] == '.'; };
  std::vector<uint8_t> inside;
  FloodRegion(6, 4, {2, 1}, same, inside);
  std::string got;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) got += inside[size_t(y * 6 + x)] ? '*' : grid[size_t(y)][size_t(x)];
    got += '\n';
  }
  EXPECT_EQ(got,
            "..#...\n"
            ".#*#..\n"
            ".#**#.\n"
            "..##..\n");

  // The vector still holds 24 marks from the first fill. The result must have exactly 6, so
  // FloodRegion has to size and reset it itself.
  FloodRegion(
      3, 2, {1, 1}, [](int, int) { return true; }, inside);
  EXPECT_EQ(inside, std::vector<uint8_t>(6, 1));
}

}  // namespace
}  // namespace cellsmith
