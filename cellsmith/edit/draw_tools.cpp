#include "cellsmith/edit/draw_tools.h"

#include <algorithm>
#include <vector>

#include "cellsmith/art/draw_shapes.h"
#include "cellsmith/art/half_blocks.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/draw_pen.h"

namespace cellsmith {
namespace {

// Each step up covers more of the cell.
constexpr uint8_t kShadeSteps[] = {' ', 176, 177, 178, kFullBlock};
constexpr int kShadeTop = int(std::size(kShadeSteps)) - 1;

constexpr uint8_t kPenDownMark = 25;  // CP437's downward arrow

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

bool Pixels(const EditSession& session) { return session.draw.halfBlocks != 0; }

bool IsShape(DrawTool tool) {
  return tool == DrawTool::kLine || tool == DrawTool::kRectangle || tool == DrawTool::kEllipse;
}

// What a dab or a shape leaves: with pixels one colour, in cells the brush
// character in one attribute.
struct Ink {
  bool pixels;
  bool iceColor;
  uint8_t colour;
  uint8_t character;
  uint8_t attribute;
};

// The right button draws in the background colour: a bright one only where
// iCE colour shows it.
Ink InkOf(const Document& document, const EditSession& session, bool right) {
  bool ice = document.iceColor != 0;
  uint8_t background = uint8_t(session.background + (ice && session.blink != 0 ? 8 : 0));
  Ink ink{Pixels(session), ice, uint8_t(session.foreground + session.bright),
          session.draw.brushCharacter, CurrentAttribute(session)};
  if (right) {
    ink.colour = background;
    ink.attribute = uint8_t(session.background * 16 + background + (ice ? session.blink : 0));
  }
  return ink;
}

// Where a drawing lands: a canvas whose line 0 is the document's line
// firstLine (the whole canvas, or the lines a preview shows), and where
// given, what learns that a pixel had to dim its cell's other half.
struct Surface {
  Canvas& canvas;
  int firstLine;
  bool mirror;
  bool* colourLost = nullptr;
};

void PutInk(const Surface& surface, const Ink& ink, GridPoint p) {
  Canvas& canvas = surface.canvas;
  if (ink.pixels) {
    bool lost = PaintPixel(canvas, p.x, p.y - 2 * surface.firstLine, ink.colour, ink.iceColor);
    if (lost && surface.colourLost != nullptr) *surface.colourLost = true;
    return;
  }
  int line = p.y - surface.firstLine;
  if (p.x < 0 || line < 0 || p.x >= canvas.columns || line >= canvas.lines) return;
  uint8_t* cell = CanvasCell(canvas, p.x, line);
  cell[0] = ink.character;
  cell[1] = ink.attribute;
}

// The mirror's axis is the canvas's middle column, whatever its width.
GridPoint Mirrored(const Canvas& canvas, GridPoint p) {
  return GridPoint{canvas.columns - 1 - p.x, p.y};
}

void Dab(const Surface& surface, const Ink& ink, GridPoint p) {
  PutInk(surface, ink, p);
  if (surface.mirror) PutInk(surface, ink, Mirrored(surface.canvas, p));
}

// A brush of size n covers the n x n square whose middle is the point; an
// even size has one more on the right and below.
struct Square {
  int before;
  int after;
};
Square SquareOf(int size) {
  int n = std::clamp(size, 1, kMostBrushSize);
  return Square{(n - 1) / 2, n / 2};
}

void SquareDab(const Surface& surface, const Ink& ink, GridPoint p, int size) {
  Square square = SquareOf(size);
  for (int dy = -square.before; dy <= square.after; ++dy) {
    for (int dx = -square.before; dx <= square.after; ++dx) {
      Dab(surface, ink, GridPoint{p.x + dx, p.y + dy});
    }
  }
}

// Without pixel reports a pointer dab covers its whole cell.
void DabCell(const Surface& surface, const Ink& ink, GridPoint p, bool wholeCell, int size) {
  SquareDab(surface, ink, p, size);
  if (wholeCell && ink.pixels) SquareDab(surface, ink, GridPoint{p.x, p.y ^ 1}, size);
}

void DrawShape(const Surface& surface, const Ink& ink, DrawTool tool, GridPoint a, GridPoint b,
               bool filled) {
  auto plot = [&](GridPoint p) { Dab(surface, ink, p); };
  if (tool == DrawTool::kLine) PlotLine(a, b, plot);
  if (tool == DrawTool::kRectangle) PlotRectangle(a, b, filled, plot);
  if (tool == DrawTool::kEllipse) PlotEllipse(a, b, filled, plot);
}

GridPoint CellOf(const EditSession& session, GridPoint p) {
  return Pixels(session) ? GridPoint{p.x, p.y / 2} : p;
}

// A character off the steps counts as the lowest; the cell keeps its
// background.
void ShadeCell(Canvas& canvas, GridPoint cell, int step, uint8_t foreground) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= canvas.columns || cell.y >= canvas.lines) return;
  uint8_t* bytes = CanvasCell(canvas, cell.x, cell.y);
  const uint8_t* found = std::find(std::begin(kShadeSteps), std::end(kShadeSteps), bytes[0]);
  int at = found == std::end(kShadeSteps) ? 0 : int(found - std::begin(kShadeSteps));
  bytes[0] = kShadeSteps[std::clamp(at + step, 0, kShadeTop)];
  bytes[1] = uint8_t((bytes[1] & 0xF0) | foreground);
}

// The brush's square of cells about cell, each shaded once: where the
// mirror's square overlaps it (about the middle column) those cells are not
// shaded twice.
void Shade(Document& document, const EditSession& session, GridPoint cell, int step) {
  Canvas& canvas = document.canvas;
  uint8_t foreground = uint8_t(session.foreground + session.bright);
  Square square = SquareOf(session.draw.brushSize);
  auto inSquare = [&](GridPoint p) {
    return p.x >= cell.x - square.before && p.x <= cell.x + square.after &&
           p.y >= cell.y - square.before && p.y <= cell.y + square.after;
  };
  for (int dy = -square.before; dy <= square.after; ++dy) {
    for (int dx = -square.before; dx <= square.after; ++dx) {
      GridPoint p{cell.x + dx, cell.y + dy};
      ShadeCell(canvas, p, step, foreground);
      GridPoint mirrored = Mirrored(canvas, p);
      if (session.draw.mirror != 0 && !inSquare(mirrored)) {
        ShadeCell(canvas, mirrored, step, foreground);
      }
    }
  }
}

void FillPixels(Canvas& canvas, GridPoint start, const Ink& ink, bool& colourLost) {
  bool ice = ink.iceColor;
  uint8_t target = PixelAt(canvas, start.x, start.y, ice);
  std::vector<uint8_t> inside;
  int width = canvas.columns;
  FloodRegion(
      width, PixelRows(canvas), start,
      [&](int x, int y) { return PixelAt(canvas, x, y, ice) == target; }, inside);
  // The region is found before anything is painted: a painted half may move
  // its cell's other half to a colour that fits, which must not change what
  // the region is.
  for (int line = 0; line < canvas.lines; ++line) {
    const uint8_t* upperRow = inside.data() + size_t(2 * line) * size_t(width);
    const uint8_t* lowerRow = upperRow + width;
    for (int x = 0; x < width; ++x) {
      if (upperRow[x] == 0 && lowerRow[x] == 0) continue;
      uint8_t* cell = CanvasCell(canvas, x, line);
      CellPixels pixels = ReadCellPixels(cell[0], cell[1], ice);
      if (upperRow[x] != 0) pixels.upper = ink.colour;
      if (lowerRow[x] != 0) pixels.lower = ink.colour;
      if (LosesColour(pixels, ice)) colourLost = true;
      Cell encoded = EncodeCellPixels(pixels, ice, upperRow[x] == 0);
      cell[0] = encoded.character;
      cell[1] = encoded.attribute;
    }
  }
}

void FillCells(Canvas& canvas, GridPoint start, const Ink& ink) {
  const uint8_t* first = CanvasCell(canvas, start.x, start.y);
  uint8_t character = first[0];
  uint8_t attribute = first[1];
  std::vector<uint8_t> inside;
  FloodRegion(
      canvas.columns, canvas.lines, start,
      [&](int x, int y) {
        const uint8_t* cell = CanvasCell(canvas, x, y);
        return cell[0] == character && cell[1] == attribute;
      },
      inside);
  for (int line = 0; line < canvas.lines; ++line) {
    for (int x = 0; x < canvas.columns; ++x) {
      if (inside[size_t(line) * size_t(canvas.columns) + size_t(x)] == 0) continue;
      uint8_t* cell = CanvasCell(canvas, x, line);
      cell[0] = ink.character;
      cell[1] = ink.attribute;
    }
  }
}

// As Alt+U; with pixels the pixel's own colour is the foreground.
void Pick(const Document& document, EditSession& session, GridPoint p) {
  GridPoint cell = CellOf(session, p);
  PickUpColour(document, session, int16_t(cell.x), int16_t(cell.y));
  if (!Pixels(session)) return;
  uint8_t colour = PixelAt(document.canvas, p.x, p.y, document.iceColor != 0);
  session.foreground = int16_t(colour & 7);
  session.bright = int16_t(colour & 8);
}

bool OnCanvas(const Document& document, const EditSession& session, GridPoint p) {
  const Canvas& canvas = document.canvas;
  int rows = Pixels(session) ? PixelRows(canvas) : canvas.lines;
  return p.x >= 0 && p.y >= 0 && p.x < canvas.columns && p.y < rows;
}

// Once a document's art has lost a colour to the missing iCE colour the
// person is told, that once: a message on the status line until the next
// key.
void TellColourLoss(Document& document, EditSession& session, bool colourLost) {
  if (!colourLost || document.colourLossTold) return;
  document.colourLossTold = true;
  session.statusMessage = kColourLossMessage;
  MarkRefresh(session.damage);
}

// The tools that act at one point: brush, shade, fill and pick.
void ApplyAt(Document& document, EditSession& session, GridPoint p, bool right, bool wholeCell) {
  if (!OnCanvas(document, session, p)) return;
  Ink ink = InkOf(document, session, right);
  bool colourLost = false;
  Surface whole{document.canvas, 0, session.draw.mirror != 0, &colourLost};
  switch (session.draw.tool) {
    case DrawTool::kBrush: DabCell(whole, ink, p, wholeCell, session.draw.brushSize); break;
    case DrawTool::kShade: Shade(document, session, CellOf(session, p), right ? -1 : 1); break;
    case DrawTool::kFill:
      if (ink.pixels) {
        FillPixels(document.canvas, p, ink, colourLost);
      } else {
        FillCells(document.canvas, p, ink);
      }
      break;
    case DrawTool::kPick: Pick(document, session, p); break;
    default: break;
  }
  TellColourLoss(document, session, colourLost);
}

void FinishShape(Document& document, EditSession& session, GridPoint end, bool right) {
  DrawState& draw = session.draw;
  draw.shapeStarted = false;
  bool colourLost = false;
  Surface whole{document.canvas, 0, draw.mirror != 0, &colourLost};
  DrawShape(whole, InkOf(document, session, right), draw.tool, draw.shapeStart, end,
            draw.filledShapes != 0);
  TellColourLoss(document, session, colourLost);
}

// A drag carries the brush or the shade along the way the pointer went, so
// a quick pointer leaves no gaps; the point it came from is done already.
void Drag(Document& document, EditSession& session, GridPoint from, GridPoint to, bool right,
          bool wholeCell) {
  DrawState& draw = session.draw;
  if (draw.tool == DrawTool::kBrush) {
    Ink ink = InkOf(document, session, right);
    bool colourLost = false;
    Surface whole{document.canvas, 0, draw.mirror != 0, &colourLost};
    PlotLine(from, to, [&](GridPoint p) {
      if (p != from) DabCell(whole, ink, p, wholeCell, draw.brushSize);
    });
    TellColourLoss(document, session, colourLost);
  }
  if (draw.tool == DrawTool::kShade) {
    GridPoint start = CellOf(session, from);
    PlotLine(start, CellOf(session, to), [&](GridPoint cell) {
      if (cell != start) Shade(document, session, cell, right ? -1 : 1);
    });
  }
}

}  // namespace

void ResetDrawing(EditSession& session) { session.draw = DrawState{}; }

void ChooseTool(EditSession& session, DrawTool tool) {
  session.draw.tool = tool;
  session.draw.shapeStarted = false;
  // Typing has nothing to draw with: the pen is lifted (its stroke ends
  // with the key that chose, as with any key not the pen's).
  if (tool == DrawTool::kType) session.draw.penDown = 0;
}

GridPoint CursorPoint(const EditSession& session) {
  const CursorPos& cursor = session.cursor;
  if (!Pixels(session)) return GridPoint{cursor.column, cursor.line};
  return GridPoint{cursor.column, cursor.line * 2 + session.draw.pixelHalf};
}

void ToggleDrawSwitch(EditSession& session, int16_t DrawState::*flag) {
  DrawState& draw = session.draw;
  draw.*flag = int16_t(~(draw.*flag));
  draw.shapeStarted = false;
}

bool DropShape(EditSession& session) {
  if (!session.draw.shapeStarted) return false;
  session.draw.shapeStarted = false;
  return true;
}

bool ShadeDownAtCursor(Document& document, EditSession& session) {
  if (session.draw.tool != DrawTool::kShade) return false;
  Shade(document, session, CellOf(session, CursorPoint(session)), -1);
  return true;
}

void ApplyToolAtCursor(Document& document, EditSession& session) {
  DrawState& draw = session.draw;
  GridPoint point = CursorPoint(session);
  if (!IsShape(draw.tool)) {
    ApplyAt(document, session, point, false, false);
  } else if (!draw.shapeStarted) {
    draw.shapeStarted = true;
    draw.shapeStart = point;
  } else {
    FinishShape(document, session, point, false);
  }
}

void TouchAtCursor(Document& document, EditSession& session) {
  GridPoint point = CursorPoint(session);
  if (!IsShape(session.draw.tool)) {
    ApplyAt(document, session, point, false, false);
    return;
  }
  if (!OnCanvas(document, session, point)) return;
  bool colourLost = false;
  Surface whole{document.canvas, 0, session.draw.mirror != 0, &colourLost};
  Dab(whole, InkOf(document, session, false), point);
  TellColourLoss(document, session, colourLost);
}

void NoteFunctionKey(EditSession& session, const Key& pressed, const Key& typed) {
  if (typed != pressed && !typed.empty()) session.draw.brushCharacter = uint8_t(typed[0]);
}

bool PointerDraws(const EditSession& session, int buttons) {
  if (session.draw.strokeButtons != 0) return true;
  // Art text's pointer places the cursor, as typing's does.
  DrawTool tool = session.draw.tool;
  return tool != DrawTool::kType && tool != DrawTool::kArtText && !session.marking && buttons != 0;
}

// A brush or shade touches the cell lines it went along, as far as its
// square reaches (the mirror's are the same lines); a fill may reach
// anywhere and a shape's preview takes the view.
void MarkToolWork(EditSession& session, GridPoint from, GridPoint to) {
  DrawTool tool = session.draw.tool;
  if (tool == DrawTool::kPick) return;
  if (tool != DrawTool::kBrush && tool != DrawTool::kShade) {
    MarkViewMoved(session.damage);
    return;
  }
  Square square = SquareOf(session.draw.brushSize);
  int top = std::min(from.y, to.y);
  int bottom = std::max(from.y, to.y);
  if (Pixels(session) && tool == DrawTool::kShade) {
    top /= 2;
    bottom /= 2;
  }
  top -= square.before;
  bottom += square.after;
  if (Pixels(session) && tool == DrawTool::kBrush) {
    // A dab of a whole cell also reaches its other half.
    top = (top - 1) / 2;
    bottom = (bottom + 1) / 2;
  }
  MarkLines(session.damage, std::max(top, 0), bottom);
}

void DrawWithPointer(Document& document, EditSession& session, PointerSpot spot, int buttons,
                     const EditPlace& before) {
  DrawState& draw = session.draw;
  bool pixels = Pixels(session);
  bool wholeCell = pixels && spot.half < 0;
  if (pixels && spot.half >= 0) draw.pixelHalf = int16_t(spot.half);
  GridPoint p{spot.column, pixels ? spot.line * 2 + std::max(spot.half, 0) : spot.line};
  bool right = draw.strokeButtons == kRightButton;
  if (draw.strokeButtons == 0) {
    EndPenStroke(document, session);
    draw.strokeButtons = (buttons & kLeftButton) != 0 ? kLeftButton : kRightButton;
    draw.strokeCursor = before.cursor;
    draw.strokeView = session.viewport;
    draw.strokeView.topLine = before.topLine;
    draw.strokeView.cursorRow = before.cursorRow;
    draw.strokeLast = p;
    MarkToolWork(session, p, p);
    if (IsShape(draw.tool)) {
      draw.shapeStarted = true;
      draw.shapeStart = p;
      return;
    }
    ApplyAt(document, session, p, draw.strokeButtons == kRightButton, wholeCell);
    return;
  }
  if (buttons != 0) {
    if (p != draw.strokeLast) {
      Drag(document, session, draw.strokeLast, p, right, wholeCell);
      MarkToolWork(session, draw.strokeLast, p);
    }
    draw.strokeLast = p;
    return;
  }
  // Released: the stroke or the shape is one step of the history.
  if (IsShape(draw.tool) && draw.shapeStarted) {
    FinishShape(document, session, p, right);
    MarkViewMoved(session.damage);
  }
  draw.strokeButtons = 0;
  RecordChange(document, session,
               EditPlace{draw.strokeCursor, draw.strokeView.topLine, draw.strokeView.cursorRow});
}

bool ShapePreview(const Document& document, const EditSession& session, Canvas& shown) {
  const DrawState& draw = session.draw;
  if (!draw.shapeStarted || !IsShape(draw.tool)) return false;
  const Canvas& canvas = document.canvas;
  const Viewport& view = session.viewport;
  // Only the lines in view are copied, so a preview costs the same on any
  // canvas.
  int lines = std::min(int(view.lastRow) + 1, int(canvas.lines) - view.topLine);
  shown.columns = canvas.columns;
  shown.lines = int16_t(lines);
  const uint8_t* first = CanvasLine(canvas, view.topLine);
  shown.bytes.assign(first, first + size_t(lines) * size_t(canvas.LineBytes()));
  Surface surface{shown, view.topLine, draw.mirror != 0, nullptr};
  bool right = draw.strokeButtons == kRightButton;
  DrawShape(surface, InkOf(document, session, right), draw.tool, draw.shapeStart,
            CursorPoint(session), draw.filledShapes != 0);
  return true;
}

std::string DrawStatusText(const EditSession& session) {
  static const char* const kNames[] = {"Type",    "Brush", "Shade", "Line",   "Rect",
                                       "Ellipse", "Fill",  "Pick",  "ArtText"};
  const DrawState& draw = session.draw;
  if (draw.tool == DrawTool::kType && draw.halfBlocks == 0) return "";
  std::string name = kNames[int(draw.tool)];
  // The pen down is an arrow pointing down before the name.
  if (draw.penDown != 0) name.insert(name.begin(), char(kPenDownMark));
  if (draw.halfBlocks == 0) return name;
  // The status line's tool field holds 7 characters: the name gives way to
  // the half-block mark.
  return name.substr(0, 5) + char(kUpperHalfBlock) + char(kLowerHalfBlock);
}

}  // namespace cellsmith
