// What a project costs on this machine's disk: the write of a typed
// character's step (every step is committed as it is taken), the load of a
// 1,000 x 10,000 project of 4 layers (a ground and three mostly clear
// layers, and four full ones) against the BIN of its picture, each load
// timed in a program of its own, and the file of a piece of 10,000 steps
// against twice its flat file plus the cells its steps changed. Run it in a
// folder on the disk to measure (default: the current one); it prints its
// figures and removes its files. A full piece of 4 layers holds four times
// its BIN's cells, and their memory alone (the kernel's pages) is most of
// its load.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Several runs' least and middle times, in ms: the least is the machine's
// cost, the middle what a user meets.
struct Times {
  double least;
  double middle;
};

// Loads timed in a program of their own, `loads` of them one after the
// other: the first is as a user opens a file in a new editor, whose memory
// the kernel still has to give it page by page; the later ones take the
// pages the allocator kept from the one before. Each file gets its own
// program, so one file's loads do not leave the heap as another's find it.
std::vector<double> LoadsInChild(const std::string& folder, const std::string& name, int columns,
                                 int loads) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], 1);
    std::string width = std::to_string(columns);
    std::string count = std::to_string(loads);
    ::execl("/proc/self/exe", "project_bench", "--loads", folder.c_str(), name.c_str(),
            width.c_str(), count.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[256];
  ssize_t got;
  while (child > 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, size_t(got));
  }
  ::close(pipeEnds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  std::vector<double> ms;
  for (const char* at = text.c_str(); *at != 0;) {
    char* end = nullptr;
    double took = std::strtod(at, &end);
    if (end == at) break;
    ms.push_back(took);
    at = end;
  }
  return ms;
}

// What the child runs: the loads, each one's ms on a line (an error as
// its negative errno).
void TimeLoadsHere(const std::string& folder, const std::string& name, int columns, int loads) {
  for (int i = 0; i < loads; ++i) {
    Document loaded;
    std::string notice;
    double start = NowMicros();
    int error = cellsmith::ReadArtFile(loaded, folder + "/", name, notice, columns);
    double took = (NowMicros() - start) / 1000;
    std::printf("%.3f\n", error == 0 ? took : -double(error));
  }
}

// Nine loads, each the first of a new program, or nine after a first in
// one program.
Times TimeLoads(const std::string& folder, const std::string& name, int columns, bool fresh) {
  std::vector<double> ms;
  if (fresh) {
    for (int run = 0; run < 9; ++run) {
      std::vector<double> one = LoadsInChild(folder, name, columns, 1);
      ms.push_back(one.empty() ? -1 : one[0]);
    }
  } else {
    ms = LoadsInChild(folder, name, columns, 10);
    if (!ms.empty()) ms.erase(ms.begin());
  }
  for (double took : ms) {
    if (took < 0) std::printf("  %s: load failed: %.0f\n", name.c_str(), -took);
  }
  if (ms.size() != 9) return {-1, -1};
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

// A 1,000 x 10,000 piece of 4 layers, each drawn at its share of cells
// (percent; 100 for every cell), against the BIN of the picture they make.
// Drawn cells are scattered and of any character and colour, the hardest
// for runs of equal cells at a given share.
void LayeredLoad(const std::string& folder, const char* what, const int (&drawn)[4]) {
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
      bool painted = int((seed >> 16) % 100) < drawn[layer];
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
  int saved = cellsmith::SaveProject(document, project);
  double saveMs = (NowMicros() - saveStart) / 1000;
  if (saved != 0 || platform::ReplaceFile(bin, cellsmith::EncodeBinary(flat)) != 0) {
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
  std::printf("%s, layers drawn %d/%d/%d/%d%%:\n", what, drawn[0], drawn[1], drawn[2], drawn[3]);
  std::printf("  project save: %.0f ms\n", saveMs);
  for (bool fresh : {true, false}) {
    Times projectTimes = TimeLoads(folder, "bench-layers.CSM", columns, fresh);
    Times binTimes = TimeLoads(folder, "bench-layers.BIN", columns, fresh);
    std::printf("  %s\n", fresh
                              ? "each load a new process (as a user opens a file):"
                              : "loads after a first in one process (the allocator's pages kept):");
    std::printf("    project load: least %.1f ms, median %.1f ms (%lld bytes)\n",
                projectTimes.least, projectTimes.middle, FileBytes(project));
    std::printf("    flat BIN load: least %.1f ms, median %.1f ms (%lld bytes)\n", binTimes.least,
                binTimes.middle, FileBytes(bin));
    std::printf("    project / BIN: %.2f (least), %.2f (median); the goal is under 2\n",
                projectTimes.least / binTimes.least, projectTimes.middle / binTimes.middle);
  }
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
  if (argc == 6 && std::string(argv[1]) == "--loads") {
    TimeLoadsHere(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    return 0;
  }
  std::string folder = argc > 1 ? argv[1] : ".";
  StepWrites(folder);
  PieceSize(folder);
  // A piece as artists layer it: a ground drawn whole, a few mostly clear
  // layers above; then the most a 4-layer piece can hold.
  LayeredLoad(folder, "a ground and three mostly clear layers", {100, 5, 7, 10});
  LayeredLoad(folder, "four full layers", {100, 100, 100, 100});
  return 0;
}
