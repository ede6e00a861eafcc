// What the drawing tools cost as the person meets them, each with its undo
// step and the viewport repaint on the headless backend: a fill of the
// whole 80 × 800 pixel canvas (and of its cells), an ellipse across all of
// it outlined and filled, one brush dab along a pointer drag, and a fill of
// the largest canvas there is.
#include <benchmark/benchmark.h>

#include "bench/editor_session.h"
#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/headless_backend.h"

namespace {

using namespace cellsmith;

using editor_bench::Doc;
using editor_bench::NeverEnds;
using editor_bench::Session;

void Start(DrawTool tool, bool halfBlocks, int columns = kCanvasColumns, int lines = kCanvasLines) {
  StartEditor(EditorWorkspace());
  Doc().canvas = BlankCanvas(columns, lines);
  ResetHistory(Doc());
  ChooseTool(Session(), tool);
  Session().draw.halfBlocks = halfBlocks ? -1 : 0;
}

void Space() { CarryOutKey(Doc(), Session(), " "); }

// Each fill turns the whole canvas to the other colour, so every one
// changes every pixel.
void Fill(benchmark::State& state, bool halfBlocks, int columns, int lines) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  Start(DrawTool::kFill, halfBlocks, columns, lines);
  int16_t colour = 1;
  for (auto _ : state) {
    Session().foreground = colour;
    colour = int16_t(3 - colour);
    Space();
  }
  state.counters["cells"] = double(columns) * lines;
}

void FillPixels80x800(benchmark::State& state) { Fill(state, true, 80, 400); }
void FillCells80x400(benchmark::State& state) { Fill(state, false, 80, 400); }
void FillPixels1000x20000(benchmark::State& state) { Fill(state, true, 1000, 10000); }

// The ellipse from the top left pixel to the bottom right one, drawn over
// the last one in the other colour.
void Ellipse(benchmark::State& state, bool filled) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  Start(DrawTool::kEllipse, true);
  Session().draw.filledShapes = filled ? -1 : 0;
  int16_t colour = 1;
  for (auto _ : state) {
    Session().foreground = colour;
    colour = int16_t(3 - colour);
    Session().draw.shapeStarted = true;
    Session().draw.shapeStart = GridPoint{0, 0};
    Session().cursor = CursorPos{79, 399};
    Session().draw.pixelHalf = 1;
    Space();
  }
}

void EllipseOutline80x800(benchmark::State& state) { Ellipse(state, false); }
void EllipseFilled80x800(benchmark::State& state) { Ellipse(state, true); }

// One poll of a brush stroke: the pointer one pixel on, the dab, the
// viewport and the status line; a stroke ends (one undo step) every row.
void BrushStrokePoll(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  Start(DrawTool::kBrush, true);
  int x = 0;
  int y = 0;
  for (auto _ : state) {
    DrawWithPointer(Doc(), Session(), PointerSpot{x, y / 2, y & 1}, 1, CurrentPlace(Session()));
    RepaintViewport(Doc(), Session());
    RefreshAfterCommand(Doc(), Session());
    if (++x == 80) {
      x = 0;
      y = (y + 1) % 42;
      DrawWithPointer(Doc(), Session(), PointerSpot{79, y / 2, y & 1}, 0, CurrentPlace(Session()));
    }
  }
}

BENCHMARK(FillPixels80x800)->Unit(benchmark::kMillisecond);
BENCHMARK(FillCells80x400)->Unit(benchmark::kMillisecond);
BENCHMARK(EllipseOutline80x800)->Unit(benchmark::kMillisecond);
BENCHMARK(EllipseFilled80x800)->Unit(benchmark::kMillisecond);
BENCHMARK(BrushStrokePoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillPixels1000x20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
