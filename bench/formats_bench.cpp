#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/ansi_reader.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/render/png_export.h"
#include "cellsmith/screen/viewport.h"
#include "platform/picture/png_file.h"
#include "platform/picture/text_picture.h"

namespace cellsmith {
namespace {

// The editor's document in hand.
cellsmith::Document& Doc() { return cellsmith::DocumentInHand(cellsmith::EditorWorkspace()); }

// Every cell of all 400 lines used, colour changing often: the heaviest
// file the writer produces.
void DrawDenseArt() {
  uint32_t seed = 12345;
  for (int line = 0; line < kCanvasLines; ++line) {
    for (int column = 0; column < kCanvasColumns; ++column) {
      seed = seed * 1103515245u + 12345u;
      uint8_t* cell = CanvasCell(Doc().canvas, column, line);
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
    if (SaveAnsi(Doc(), path) != 0) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = double(EncodeAnsi(Doc().canvas).size());
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveAnsi)->Unit(benchmark::kMillisecond);

// Argument 1: the file ends in a SAUCE record with the most comments it can
// carry, the largest end a load looks back at.
void BM_LoadAnsi(benchmark::State& state) {
  DrawDenseArt();
  std::string path = BenchFile("load.ans");
  Doc().hasSauce = state.range(0) != 0;
  Doc().sauce = SauceRecord{};
  Doc().sauce.comments.assign(kSauceMaxComments, std::string(kSauceCommentBytes, 'c'));
  if (SaveAnsi(Doc(), path) != 0) state.SkipWithError("save failed");
  for (auto _ : state) {
    Doc().canvas = BlankCanvas();
    if (LoadAnsi(Doc(), path) != 0) state.SkipWithError("load failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadAnsi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The text picture of the whole dense canvas: 640 x 6400 pixels.
void BM_DrawDenseCanvas(benchmark::State& state) {
  DrawDenseArt();
  std::string error;
  const platform::ConsoleFont* font = platform::SystemConsoleFont(error);
  if (font == nullptr) return state.SkipWithError(error.c_str());
  platform::TextLook look{.iceColour = true, .nineDots = state.range(0) == 9};
  int width = platform::PictureWidth(look);
  std::vector<uint8_t> pixels(size_t(width) * kCanvasLines * platform::kGlyphHeight);
  for (auto _ : state) {
    platform::DrawTextCells(*font, Doc().canvas.bytes.data(), kCanvasLines, look, true,
                            pixels.data(), width);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawDenseCanvas)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

// cellsmith --png of the dense canvas as a binary file, whole: read,
// draw, encode, write.
void BM_PngExportDense(benchmark::State& state) {
  DrawDenseArt();
  std::string path = BenchFile("dense.bin");
  std::string out = BenchFile("dense.png");
  if (SaveBinary(Doc(), path) != 0) state.SkipWithError("save failed");
  std::string message;
  for (auto _ : state) {
    if (ExportPng(path, out, {}, message) != 0) state.SkipWithError(message.c_str());
  }
  std::FILE* f = std::fopen(out.c_str(), "rb");
  if (f != nullptr) {
    std::fseek(f, 0, SEEK_END);
    state.counters["png_bytes"] = double(std::ftell(f));
    std::fclose(f);
  }
  std::remove(path.c_str());
  std::remove(out.c_str());
}
BENCHMARK(BM_PngExportDense)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellsmith
