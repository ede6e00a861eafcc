// What the editor's per-key work costs on the headless backend: typing one
// character with its status-line refresh, the same in insert mode, the
// whole-canvas shift of Ctrl+Left, and a full viewport repaint.
#include <benchmark/benchmark.h>

#include "bench/editor_session.h"
#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/headless_backend.h"
#include "platform/text/keyboard.h"

namespace {

using namespace cellsmith;

using editor_bench::Doc;
using editor_bench::NeverEnds;
using editor_bench::Session;

void RunKey(benchmark::State& state, const Key& key, bool insertMode) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  Session().insertMode = insertMode ? -1 : 0;
  for (auto _ : state) {
    Session().cursor.column = 10;
    CarryOutKey(Doc(), Session(), key);
    RefreshAfterCommand(Doc(), Session());
    benchmark::DoNotOptimize(Doc().canvas.bytes.data()[20]);
  }
}

void TypeCharacter(benchmark::State& state) { RunKey(state, "a", false); }
void TypeInInsertMode(benchmark::State& state) { RunKey(state, "a", true); }
void ShiftWholeCanvas(benchmark::State& state) {
  RunKey(state, platform::ExtendedKey(platform::ScanCode::CtrlLeft), false);
}

void RepaintViewport(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  for (auto _ : state) RedrawViewport(Doc().canvas, 0, 24);
}

BENCHMARK(TypeCharacter);
BENCHMARK(TypeInInsertMode);
BENCHMARK(ShiftWholeCanvas);
BENCHMARK(RepaintViewport);

}  // namespace

BENCHMARK_MAIN();
