#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/formats/ansi_reader.h"
#include "cellsmith/formats/ansi_writer.h"

namespace cellsmith {
namespace {

// Every cell of all 400 lines used, colour changing often: the heaviest
// file the writer produces.
void DrawDenseArt() {
  uint32_t seed = 12345;
  for (int line = 0; line < kCanvasLines; ++line) {
    for (int column = 0; column < kCanvasColumns; ++column) {
      seed = seed * 1103515245u + 12345u;
      uint8_t* cell = CanvasCell(column, line);
      cell[0] = uint8_t(176 + (seed >> 16) % 48);
      cell[1] = uint8_t(1 + (seed >> 8) % 127);
    }
  }
}

std::string BenchFile(const char* name) {
  return "/tmp/cellsmith-bench-" + std::to_string(getpid()) + "-" + name;
}

void BM_SaveAnsi(benchmark::State& state) {
  DrawDenseArt();
  std::string path = BenchFile("save.ans");
  for (auto _ : state) {
    if (SaveAnsi(path) != 0) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = double(EncodeAnsi().size());
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveAnsi)->Unit(benchmark::kMillisecond);

// Argument 1: the file ends in a SAUCE record with the most comments it can
// carry, the largest end a load looks back at.
void BM_LoadAnsi(benchmark::State& state) {
  DrawDenseArt();
  std::string path = BenchFile("load.ans");
  editor.hasSauce = state.range(0) != 0;
  editor.sauce = SauceRecord{};
  editor.sauce.comments.assign(kSauceMaxComments, std::string(kSauceCommentBytes, 'c'));
  if (SaveAnsi(path) != 0) state.SkipWithError("save failed");
  for (auto _ : state) {
    ClearLines(0, 399);
    if (LoadAnsi(path) != 0) state.SkipWithError("load failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadAnsi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellsmith
