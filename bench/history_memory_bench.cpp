// The resident memory the undo history really costs: 4,000 whole-canvas
// flips, each changing all 32,000 cells, on the headless backend. Prints the
// process's peak resident size before and after them and what the history
// reports it keeps, so the figure can be set against the history's cap.
#include <cstdio>
#include <cstring>
#include <string>

#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/refresh.h"
#include "platform/text/headless_backend.h"

namespace cellsmith {
namespace {

constexpr int kSteps = 4000;

Document& Doc() { return DocumentInHand(EditorWorkspace()); }
EditSession& Session() { return EditorWorkspace().session; }

// The peak resident size so far in KiB, as the kernel counts it.
long PeakResidentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kib;
}

void PlaceCursor(int16_t column, int16_t line) {
  Session().cursor = CursorPos{column, line};
  Session().viewport.topLine = int16_t(line > 378 ? 378 : line);
  Session().viewport.cursorRow = int16_t(line - Session().viewport.topLine);
}

void Press(const Key& key) {
  CarryOutKey(Doc(), Session(), key);
  RefreshAfterCommand(Doc(), Session());
}

int Run() {
  platform::headless::Options options;
  options.idlePollsAfterEnd = -1;
  platform::headless::Session session(platform::headless::Script{}, options);
  StartEditor(EditorWorkspace());
  uint32_t seed = 12345;
  for (size_t i = 0; i < Doc().canvas.bytes.size(); i += 2) {
    seed = seed * 1103515245u + 12345u;
    Doc().canvas.bytes[i] = uint8_t(33 + (seed >> 16) % 200);
    Doc().canvas.bytes[i + 1] = uint8_t(1 + (seed >> 8) % 127);
  }
  AcceptCanvas(Doc());
  long before = PeakResidentKiB();
  for (int step = 0; step < kSteps; ++step) {
    PlaceCursor(0, 0);
    StartBlock(Doc(), Session());
    PlaceCursor(79, 399);
    Press("x");
  }
  long after = PeakResidentKiB();
  HistoryFigures figures = HistorySize(Doc());
  std::printf("whole-canvas steps:      %d\n", kSteps);
  std::printf("undo steps kept:         %zu\n", figures.undoSteps);
  std::printf("history reports:         %.1f MiB (cap %.1f MiB)\n",
              double(figures.bytes) / 1048576.0, double(kHistoryBytes) / 1048576.0);
  std::printf("peak RSS before steps:   %.1f MiB\n", double(before) / 1024.0);
  std::printf("peak RSS after steps:    %.1f MiB\n", double(after) / 1024.0);
  std::printf("peak RSS growth:         %.1f MiB\n", double(after - before) / 1024.0);
  return 0;
}

}  // namespace
}  // namespace cellsmith

int main() { return cellsmith::Run(); }
