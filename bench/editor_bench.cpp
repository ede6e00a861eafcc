// What the editor's per-key work costs on the headless backend: typing one
// character with its status-line refresh, the same in insert mode, the
// whole-canvas shift of Ctrl+Left, and a full viewport repaint.
#include <benchmark/benchmark.h>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/key_table.h"
#include "cellsmith/core/main_loop.h"
#include "platform/text/headless_backend.h"
#include "platform/text/keyboard.h"

namespace {

using namespace cellsmith;

platform::headless::Options NeverEnds() {
  platform::headless::Options options;
  options.idlePollsAfterEnd = -1;
  return options;
}

void RunKey(benchmark::State& state, const Key& key, bool insertMode) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor();
  editor.insertMode = insertMode ? -1 : 0;
  for (auto _ : state) {
    bool quit = false;
    editor.cursor.column = 10;
    CarryOutKey(key, quit);
    RefreshAfterCommand();
    benchmark::DoNotOptimize(canvas.bytes[20]);
  }
}

void TypeCharacter(benchmark::State& state) { RunKey(state, "a", false); }
void TypeInInsertMode(benchmark::State& state) { RunKey(state, "a", true); }
void ShiftWholeCanvas(benchmark::State& state) {
  RunKey(state, platform::ExtendedKey(platform::ScanCode::CtrlLeft), false);
}

void RepaintViewport(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor();
  for (auto _ : state) RedrawViewport(0, 24);
}

BENCHMARK(TypeCharacter);
BENCHMARK(TypeInInsertMode);
BENCHMARK(ShiftWholeCanvas);
BENCHMARK(RepaintViewport);

}  // namespace

BENCHMARK_MAIN();
