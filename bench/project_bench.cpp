// What a project costs on this machine's disk: the write of a typed
// character's step (every step is committed as it is taken), the load of a
// 1,000 x 10,000 project of 4 layers against the BIN of the same art, and
// the file of a piece of 10,000 steps against twice its flat file plus the
// cells its steps changed. Run it in a folder on the disk to measure
// (default: the current one); it prints its figures and removes its files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"
#include "platform/files/safe_write.h"

namespace {

using cellsmith::Canvas;
using cellsmith::Document;

double NowMicros() {
  return std::chrono::duration<double, std::micro>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

long long FileBytes(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : 0;
}

void RemoveProject(const std::string& path) {
  for (const char* end : {"", "-wal", "-shm", "-journal"}) ::unlink((path + end).c_str());
}

// Typing: one character a step at the next cell, the colour changing now
// and then, as an artist types.
void Type(Document& document, int i) {
  int cells = document.canvas.columns * document.canvas.lines;
  uint8_t* cell = document.canvas.bytes.data() + size_t(i % cells) * 2;
  cell[0] = uint8_t(33 + (i * 7) % 90);
  cell[1] = uint8_t(1 + (i / 50) % 15);
  cellsmith::EditPlace place{{int16_t(i % 80), int16_t(i / 80 % 400)}, 0, 0};
  cellsmith::RecordStep(document, place, place);
}

void StepWrites(const std::string& folder) {
  std::string path = folder + "/bench-steps.CSM";
  RemoveProject(path);
  Document document;
  if (int error = cellsmith::SaveProject(document, path)) {
    std::printf("step write: cannot save the project: %d\n", error);
    return;
  }
  std::vector<double> micros;
  for (int i = 0; i < 1000; ++i) {
    double start = NowMicros();
    Type(document, i);
    micros.push_back(NowMicros() - start);
  }
  int failure = cellsmith::StepsFailure(document);
  cellsmith::StopKeepingSteps(document);
  // The same steps kept only in memory, for what the file adds.
  Document alone;
  std::vector<double> memory;
  for (int i = 0; i < 1000; ++i) {
    double start = NowMicros();
    Type(alone, i);
    memory.push_back(NowMicros() - start);
  }
  auto report = [](const char* what, std::vector<double> values) {
    double sum = 0;
    for (double v : values) sum += v;
    std::sort(values.begin(), values.end());
    std::printf("%s: mean %.1f us, p99 %.1f us, max %.1f us over %zu steps\n", what,
                sum / double(values.size()), values[values.size() * 99 / 100], values.back(),
                values.size());
  };
  report("typed step recorded and written to the project", micros);
  report("typed step recorded in memory only", memory);
  if (failure != 0) std::printf("  (a step write failed: %d)\n", failure);
  RemoveProject(path);
}

void LayeredLoad(const std::string& folder) {
  const int columns = 1000;
  const int lines = 10000;
  Document document;
  document.stack.layers = {{"ground", true}, {"ink", true}, {"light", true}, {"notes", true}};
  cellsmith::Frame frame;
  uint32_t seed = 12345;
  Canvas flat = cellsmith::BlankCanvas(columns, lines);
  for (int layer = 0; layer < 4; ++layer) {
    Canvas cel = cellsmith::BlankCanvas(columns, lines);
    for (size_t i = 0; i < cel.bytes.size(); i += 2) {
      seed = seed * 1103515245u + 12345u;
      bool painted = layer == 0 || (seed >> 16) % 20 == 0;  // the upper layers are 5% painted
      cel.bytes[i] = painted ? uint8_t(33 + (seed >> 8) % 200) : 0;
      cel.bytes[i + 1] = painted ? uint8_t(1 + (seed >> 20) % 127) : 0;
      if (painted) {
        flat.bytes[i] = cel.bytes[i];
        flat.bytes[i + 1] = cel.bytes[i + 1];
      }
    }
    frame.cels.push_back(std::move(cel));
  }
  document.stack.frames.push_back(std::move(frame));
  document.canvas = std::move(document.stack.frames[0].cels[0]);
  document.stack.frames[0].cels[0] = Canvas{};
  std::string project = folder + "/bench-layers.CSM";
  std::string bin = folder + "/bench-layers.BIN";
  RemoveProject(project);
  double saveStart = NowMicros();
  if (cellsmith::SaveProject(document, project) != 0 ||
      platform::ReplaceFile(bin, cellsmith::EncodeBinary(flat)) != 0) {
    std::printf("layered load: cannot write the files\n");
    return;
  }
  double saveMillis = (NowMicros() - saveStart) / 1000;
  // A change of the layers writes the cels whole with its step, in place.
  cellsmith::ResetHistory(document);
  double changeStart = NowMicros();
  cellsmith::NoteStackChange(document);
  cellsmith::ToggleLayerShown(document, 3);
  cellsmith::RecordStep(document, cellsmith::EditPlace{}, cellsmith::EditPlace{});
  double changeMillis = (NowMicros() - changeStart) / 1000;
  std::printf(
      "save of the 4-layer project: %.0f ms; a layer hidden (its step and the cels): %.0f ms%s\n",
      saveMillis, changeMillis,
      cellsmith::StepsFailure(document) != 0 ? " (its write failed)" : "");
  cellsmith::StopKeepingSteps(document);
  auto time = [&](const std::string& name) {
    double best = 1e300, sum = 0;
    const int runs = 5;
    for (int run = 0; run < runs; ++run) {
      Document loaded;
      std::string notice;
      double start = NowMicros();
      int error = cellsmith::ReadArtFile(loaded, folder + "/", name, notice, columns);
      double took = NowMicros() - start;
      if (error != 0) std::printf("  %s: load failed: %d\n", name.c_str(), error);
      best = std::min(best, took);
      sum += took;
    }
    return std::make_pair(best / 1000, sum / runs / 1000);
  };
  auto [projectBest, projectMean] = time("bench-layers.CSM");
  auto [binBest, binMean] = time("bench-layers.BIN");
  std::printf(
      "load of a 1000 x 10000 project of 4 layers: best %.0f ms, mean %.0f ms (%lld bytes)\n",
      projectBest, projectMean, FileBytes(project));
  std::printf("load of its flat BIN: best %.0f ms, mean %.0f ms (%lld bytes)\n", binBest, binMean,
              FileBytes(bin));
  std::printf("project / BIN: %.2f (best), %.2f (mean); the goal is under 2\n",
              projectBest / binBest, projectMean / binMean);
  RemoveProject(project);
  ::unlink(bin.c_str());
}

void PieceSize(const std::string& folder) {
  std::string path = folder + "/bench-piece.CSM";
  RemoveProject(path);
  Document document;
  if (cellsmith::SaveProject(document, path) != 0) return;
  const int steps = 10000;
  for (int i = 0; i < steps; ++i) Type(document, i);
  cellsmith::StopKeepingSteps(document);
  long long unsaved = FileBytes(path) + FileBytes(path + "-wal");
  if (cellsmith::SaveProject(document, path) != 0) return;
  cellsmith::StopKeepingSteps(document);
  long long saved = FileBytes(path);
  long long flatFile = (long long)document.canvas.bytes.size();  // the BIN of 80 x 400
  long long changed = steps * 2LL;                               // one cell a step
  long long bound = 2 * flatFile + changed;
  std::printf("a piece of %d typed steps: %lld bytes saved (%lld before the save, as rows)\n",
              steps, saved, unsaved);
  std::printf("bound 2 x flat file (%lld) + changed cells (%lld) = %lld: %s\n", flatFile, changed,
              bound, saved <= bound ? "within" : "over");
  RemoveProject(path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : ".";
  StepWrites(folder);
  PieceSize(folder);
  LayeredLoad(folder);
  return 0;
}
