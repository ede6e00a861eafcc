// Documents of any size: saving and loading the largest canvas (1,000 x
// 10,000 as ANSI, 500 x 10,000 as BIN, every cell used, colours changing
// often), and the memory one document takes at today's and the largest size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/screen/load_screen.h"
#include "platform/text/headless_backend.h"

namespace cellsmith {
namespace {

// The seed is fixed, so each run saves and loads the same bytes. ResetHistory comes last because
// the history keeps a copy of the canvas, and that copy has to be of the filled cells.
Document DenseDocument(int columns, int lines) {
  Document document;
  document.canvas = BlankCanvas(columns, lines);
  uint32_t seed = 12345;
  // A cell is two bytes, character then attribute: 1,000 x 10,000 cells are 20,000,000 bytes and
  // 10,000,000 passes.
  for (size_t i = 0; i < document.canvas.bytes.size(); i += 2) {
    seed = seed * 1103515245u + 12345u;
    // Characters run from 176 to 223 and attributes from 1 to 127, so no attribute is 0 or has its
    // top bit set. The first seed step gives 3554416254, which makes the first cell 220 with
    // attribute 37.
    document.canvas.bytes[i] = uint8_t(176 + (seed >> 16) % 48);
    document.canvas.bytes[i + 1] = uint8_t(1 + (seed >> 8) % 127);
  }
  ResetHistory(document);
  return document;
}

std::string BenchFolder() { return "/tmp/"; }
// The process id keeps two runs at the same time off each other's files. The name stays apart from
// the folder because LoadFileOnScreen takes the two separately.
std::string BenchName(const char* name) {
  return "cellsmith-document-bench-" + std::to_string(getpid()) + "-" + name;
}

// Every iteration writes to the same path, so the file measured after the loop is the one from the
// last save.
void SaveLargest(benchmark::State& state, FileFormat format, int columns, const char* name) {
  Document document = DenseDocument(columns, kMaxCanvasLines);
  std::string path = BenchFolder() + BenchName(name);
  for (auto _ : state) {
    if (SaveArtwork(document, format, path) != 0) state.SkipWithError("save failed");
  }
  // The size is read outside the timed loop, by seeking to the end. If the file can't be opened,
  // the counter is simply left out.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f != nullptr) {
    std::fseek(f, 0, SEEK_END);
    state.counters["file_bytes"] = double(std::ftell(f));
    std::fclose(f);
  }
  std::remove(path.c_str());
}

void LoadLargest(benchmark::State& state, FileFormat format, int columns, const char* name) {
  // The load draws on the screen, so the headless display has to exist before the loop and outlive
  // it.
  platform::headless::Session session(platform::headless::Script{});
  Document written = DenseDocument(columns, kMaxCanvasLines);
  std::string path = BenchFolder() + BenchName(name);
  if (SaveArtwork(written, format, path) != 0) state.SkipWithError("save failed");
  EditSession editing{};
  for (auto _ : state) {
    // A new document each time means no load starts from the canvas of the one before; making and
    // destroying it is part of the measured time.
    Document document;
    // As the user loads it: an ANSI file plays on the screen as it is read.
    std::string notice;
    if (LoadFileOnScreen(document, editing, BenchFolder(), BenchName(name), notice) != 0) {
      state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(document.canvas.bytes.data());
  }
  std::remove(path.c_str());
}

void BM_SaveAnsi1000x10000(benchmark::State& state) {
  SaveLargest(state, FileFormat::Ansi, 1000, "save.ans");
}
void BM_LoadAnsi1000x10000(benchmark::State& state) {
  LoadLargest(state, FileFormat::Ansi, 1000, "load.ans");
}
void BM_SaveBinary500x10000(benchmark::State& state) {
  SaveLargest(state, FileFormat::Binary, 500, "save.bin");
}
void BM_LoadBinary500x10000(benchmark::State& state) {
  LoadLargest(state, FileFormat::Binary, 500, "load.bin");
}
BENCHMARK(BM_SaveAnsi1000x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAnsi1000x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBinary500x10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinary500x10000)->Unit(benchmark::kMillisecond);

// The heap a document takes (its canvas and the history's copy of it), as
// the allocator counts it.
void DocumentMemory(benchmark::State& state, int columns, int lines) {
  for (auto _ : state) {
    size_t before = mallinfo2().uordblks;
    // Held on the heap so that the Document object itself comes from the allocator too, not from
    // the stack.
    auto document = std::make_unique<Document>();
    document->canvas = BlankCanvas(columns, lines);
    ResetHistory(*document);
    // Read while the document is still alive; it is freed at the end of the iteration.
    state.counters["bytes_per_document"] = double(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(document.get());
  }
}
void BM_MemoryOfANewDocument(benchmark::State& state) { DocumentMemory(state, 80, 400); }
void BM_MemoryOfA160x100Document(benchmark::State& state) { DocumentMemory(state, 160, 100); }
void BM_MemoryOfTheLargestDocument(benchmark::State& state) {
  DocumentMemory(state, kMaxCanvasColumns, kMaxCanvasLines);
}
// The result is the byte counter, not the time, and each pass would only overwrite it, so one
// iteration is enough.
BENCHMARK(BM_MemoryOfANewDocument)->Iterations(1);
BENCHMARK(BM_MemoryOfA160x100Document)->Iterations(1);
BENCHMARK(BM_MemoryOfTheLargestDocument)->Iterations(1);

}  // namespace
}  // namespace cellsmith
