// What layers cost the editor on the headless backend: typing one character
// with its paint step, and a whole viewport repaint, on flat art (which
// should cost what it always did) and on art of four layers; and taking
// another layer in hand, which copies the cel for the history.
#include <benchmark/benchmark.h>

#include "bench/editor_session.h"
#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/paint_pass.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/headless_backend.h"

namespace {

using namespace cellsmith;

using editor_bench::Doc;
using editor_bench::NeverEnds;
using editor_bench::Session;

// Layers 2-4 each hold a line of text, so the picture has cells of every
// layer.
void MakeLayers(int layers) {
  for (int layer = 1; layer < layers; ++layer) {
    AddLayerAbove(Doc());
    for (int column = 0; column < Doc().canvas.columns; column += layer + 1) {
      CanvasCell(Doc().canvas, column, layer)[0] = uint8_t('a' + layer);
      CanvasCell(Doc().canvas, column, layer)[1] = 7;
    }
  }
  RecordStep(Doc(), EditPlace{}, EditPlace{});
}

void TypeCharacter(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  MakeLayers(int(state.range(0)));
  for (auto _ : state) {
    Session().cursor.column = 10;
    CarryOutKey(Doc(), Session(), "a");
    benchmark::DoNotOptimize(Doc().canvas.bytes.data()[20]);
  }
}

void RepaintView(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  MakeLayers(int(state.range(0)));
  for (auto _ : state) RepaintViewport(Doc(), Session());
}

void SwitchLayer(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  MakeLayers(4);
  int layer = 0;
  for (auto _ : state) {
    layer = (layer + 1) % 4;
    TakeCelInHand(Doc(), layer, 0);
    benchmark::DoNotOptimize(Doc().canvas.bytes.data()[0]);
  }
}

BENCHMARK(TypeCharacter)->Arg(1)->Arg(4);
BENCHMARK(RepaintView)->Arg(1)->Arg(4);
BENCHMARK(SwitchLayer);

}  // namespace

BENCHMARK_MAIN();
