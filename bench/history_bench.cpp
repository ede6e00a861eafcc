// What undo, redo and the block commands cost on the headless backend, each
// as the main loop runs it (the command, its undo step, the status line),
// and what the history keeps for each typed character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "bench/editor_session.h"
#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/refresh.h"
#include "platform/text/headless_backend.h"
#include "platform/text/keyboard.h"

namespace cellsmith {
namespace {

using platform::ExtendedKey;
using platform::ScanCode;

using editor_bench::Doc;
using editor_bench::NeverEnds;
using editor_bench::Session;

// Every cell different from its neighbours, so that flips and fills change
// all 32,000 of them.
void DrawDenseArt() {
  uint32_t seed = 12345;
  for (int i = 0; i < int(Doc().canvas.bytes.size()); i += 2) {
    seed = seed * 1103515245u + 12345u;
    Doc().canvas.bytes.data()[i] = uint8_t(33 + (seed >> 16) % 200);
    Doc().canvas.bytes.data()[i + 1] = uint8_t(1 + (seed >> 8) % 127);
  }
}

void Press(const Key& key) {
  CarryOutKey(Doc(), Session(), key);
  RefreshAfterCommand(Doc(), Session());
}

void PlaceCursor(int16_t column, int16_t line) {
  Session().cursor = CursorPos{column, line};
  Session().viewport.topLine =
      int16_t(std::min<int>(line, kCanvasLines - 1 - Session().viewport.lastRow));
  Session().viewport.cursorRow = int16_t(line - Session().viewport.topLine);
}

// Undo, then redo, of one step made by the key at the cursor.
void UndoAndRedo(benchmark::State& state, const Key& key, int16_t column, int16_t line) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  DrawDenseArt();
  AcceptCanvas(Doc());
  PlaceCursor(column, line);
  Press(key);
  // The cursor elsewhere, as after going on editing: undo brings it back.
  PlaceCursor(0, 200);
  for (auto _ : state) {
    Press(ExtendedKey(ScanCode::AltZ));
    Press(ExtendedKey(ScanCode::AltR));
  }
  state.counters["step_bytes"] = double(HistorySize(Doc()).bytes);
}

void BM_UndoRedoTypedCharacter(benchmark::State& state) { UndoAndRedo(state, "a", 10, 10); }
void BM_UndoRedoWholeCanvasShift(benchmark::State& state) {
  UndoAndRedo(state, ExtendedKey(ScanCode::CtrlLeft), 10, 10);
}
BENCHMARK(BM_UndoRedoTypedCharacter);
BENCHMARK(BM_UndoRedoWholeCanvasShift);

// A block command on all 80 x 400 cells, from a canvas that every command
// changes throughout. The canvas is put back outside the timing.
void WholeCanvasBlock(benchmark::State& state, const char* letter) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  DrawDenseArt();
  Canvas dense = Doc().canvas;
  int colour = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Doc().canvas = dense;
    AcceptCanvas(Doc());
    Session().foreground = int16_t(colour++ % 8);  // a fill changes every cell
    PlaceCursor(0, 0);
    StartBlock(Doc(), Session());
    PlaceCursor(79, 399);
    state.ResumeTiming();
    Press(Key(letter));
  }
}

void BM_BlockCopy(benchmark::State& state) { WholeCanvasBlock(state, "c"); }
void BM_BlockCut(benchmark::State& state) { WholeCanvasBlock(state, "m"); }
void BM_BlockErase(benchmark::State& state) { WholeCanvasBlock(state, "e"); }
void BM_BlockFill(benchmark::State& state) { WholeCanvasBlock(state, "f"); }
void BM_BlockFlipLeftRight(benchmark::State& state) { WholeCanvasBlock(state, "x"); }
void BM_BlockFlipTopBottom(benchmark::State& state) { WholeCanvasBlock(state, "y"); }
BENCHMARK(BM_BlockCopy);
BENCHMARK(BM_BlockCut);
BENCHMARK(BM_BlockErase);
BENCHMARK(BM_BlockFill);
BENCHMARK(BM_BlockFlipLeftRight);
BENCHMARK(BM_BlockFlipTopBottom);

// Alt+P of a whole-canvas clipboard over a canvas it changes throughout.
void BM_PasteWholeCanvas(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  StartEditor(EditorWorkspace());
  DrawDenseArt();
  PlaceCursor(0, 0);
  StartBlock(Doc(), Session());
  PlaceCursor(79, 399);
  Press("c");
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(Doc().canvas.bytes.begin(), Doc().canvas.bytes.end(), uint8_t(0x41));
    AcceptCanvas(Doc());
    PlaceCursor(0, 0);
    state.ResumeTiming();
    Press(ExtendedKey(ScanCode::AltP));
  }
}
BENCHMARK(BM_PasteWholeCanvas);

// 10,000 characters typed over the canvas, alternating so that each one
// changes its cell: the history's bytes per character.
void BM_HistoryPerTypedCharacter(benchmark::State& state) {
  platform::headless::Session session(platform::headless::Script{}, NeverEnds());
  constexpr int kTyped = 10000;
  double perCharacter = 0;
  for (auto _ : state) {
    StartEditor(EditorWorkspace());
    for (int i = 0; i < kTyped; ++i) {
      PlaceCursor(int16_t(i % kCanvasColumns), int16_t(i / kCanvasColumns % kCanvasLines));
      Press(std::string(1, char('a' + i % 26)));
    }
    perCharacter = double(HistorySize(Doc()).bytes) / kTyped;
  }
  state.counters["bytes_per_char"] = perCharacter;
}
BENCHMARK(BM_HistoryPerTypedCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellsmith
