// Drives the terminal backend on a pseudo-terminal and prints what it costs:
// the bytes written for one typed character (alone, and in the editor with
// its status line), for one pixel of a brush stroke and for full repaints
// (of 80 x 25, and of a 200 x 60 mode with the time its rendering takes),
// and the wake-ups and CPU time of idling in a key-poll loop.
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "bench/editor_session.h"
#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/viewport.h"
#include "platform/terminal/term_render.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/backend.h"
#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"

namespace {

using editor_bench::Doc;
using editor_bench::Session;

using namespace platform;

int gMaster = -1;
int gSlave = -1;

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void SetCell(int row, int column, uint8_t glyph, uint8_t attribute) {
  uint8_t* cell = ScreenMemory() + row * ScreenRowBytes() + column * 2;
  cell[0] = glyph;
  cell[1] = attribute;
}

// Shaded blocks in runs of colour over the whole mode, as character art
// mostly is.
void FillArt() {
  for (int r = 0; r < ScreenRows(); ++r)
    for (int c = 0; c < ScreenColumns(); ++c)
      SetCell(r, c, uint8_t(176 + (c / 3) % 4),
              uint8_t(((r + c / 8) % 7 + 1) | 0x10 * ((c / 16) % 8)));
}

void SetPtySize(int columns, int rows) {
  winsize size{};
  size.ws_col = uint16_t(columns);
  size.ws_row = uint16_t(rows);
  if (ioctl(gMaster, TIOCSWINSZ, &size) != 0) std::perror("TIOCSWINSZ");
}

uint64_t BytesOf(void (*change)()) {
  uint64_t before = terminal::BytesWritten();
  change();
  Present();
  return terminal::BytesWritten() - before;
}

terminal::Options OnThePty() {
  terminal::Options options;
  options.inputFd = gSlave;
  options.outputFd = gSlave;
  options.takeSignals = false;
  return options;
}

// The terminal's answer to the start-up questions, waiting when they go out.
void Answer() {
  const char answer[] = "\x1b[?62c";
  if (write(gMaster, answer, sizeof answer - 1) < 0) std::perror("write");
}

// A newly installed backend repaints everything with its first present.
uint64_t RepaintBytes(const terminal::Options& options, void (*fill)()) {
  Answer();
  std::string error;
  if (!terminal::Install(options, error)) {
    std::fprintf(stderr, "install: %s\n", error.c_str());
    std::exit(1);
  }
  uint64_t bytes = BytesOf(fill);
  terminal::Uninstall();
  return bytes;
}

// The editor on a 200 x 60 terminal takes a mode of that size: its first
// frame, of art, drawn whole.
constexpr int kLargeColumns = 200;
constexpr int kLargeRows = 60;
uint64_t LargeRepaintBytes(const terminal::Options& options) {
  SetPtySize(kLargeColumns, kLargeRows);
  uint64_t bytes = RepaintBytes(options, [] {
    SetScreenSize(kLargeColumns, kLargeRows);
    FillArt();
  });
  ResetPlatformState();
  SetPtySize(kScreenColumns, kScreenRows);
  return bytes;
}

// The renderer's own time for a whole repaint of that frame, the terminal
// aside.
double LargeRenderMicros(term::ColourDepth depth) {
  ResetPlatformState();
  SetScreenSize(kLargeColumns, kLargeRows);
  FillArt();
  Frame frame = CurrentFrame();
  static term::RenderState state;  // cells for the largest mode: kept off the stack
  state.depth = depth;
  constexpr int kRepaints = 50;
  std::string out;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRepaints; ++i) {
    state.valid = false;
    out.clear();
    term::RenderFrame(frame, true, state, out);
  }
  std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  ResetPlatformState();
  return took.count() / kRepaints;
}

// Each poll that returns is one wake-up of the program. A key typed at the
// end ends a wait that has no limit of its own (and counts as one more).
double IdleCpuShare(double seconds) {
  double cpu = ThreadCpuSeconds();
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::thread typist([end] {
    std::this_thread::sleep_until(end);
    if (write(gMaster, "q", 1) < 0) std::perror("write");
  });
  long polls = 0;
  bool typed = false;
  while (!typed) {
    typed = !PollKey().empty();
    ++polls;
  }
  typist.join();
  std::printf("  wake-ups: %.1f a second\n", double(polls) / seconds);
  return (ThreadCpuSeconds() - cpu) / seconds;
}

// The editor started on the terminal backend with its first screen written.
void StartEditorOnThePty(const terminal::Options& options) {
  ResetPlatformState();
  Answer();
  std::string error;
  if (!terminal::Install(options, error)) {
    std::fprintf(stderr, "install: %s\n", error.c_str());
    std::exit(1);
  }
  cellsmith::StartEditor(cellsmith::EditorWorkspace());
  Present();
}

// The editor as the user has it: typing characters one after the other in
// the current colour, each with its status-line refresh and cursor move.
// Its goal is a plain text editor's showing the cursor's line and column,
// through the same terminal (bench/typed_bytes.sh measures either in tmux).
double EditorBytesPerCharacter(const terminal::Options& options) {
  StartEditorOnThePty(options);
  constexpr int kCharacters = 40;
  uint64_t before = terminal::BytesWritten();
  for (int i = 0; i < kCharacters; ++i) {
    cellsmith::CarryOutKey(Doc(), Session(), platform::CharKey(uint8_t('a' + i % 26)));
    cellsmith::RefreshAfterCommand(Doc(), Session());
    Present();
  }
  double bytes = double(terminal::BytesWritten() - before) / kCharacters;
  terminal::Uninstall();
  return bytes;
}

// A half-block brush stroke as the pointer drags it along a row, pixel by
// pixel, in the upper halves and then back in the lower ones: the dab, the
// viewport and the status line for each.
double EditorBytesPerPixel(const terminal::Options& options) {
  StartEditorOnThePty(options);
  cellsmith::ChooseTool(Session(), cellsmith::DrawTool::kBrush);
  Session().draw.halfBlocks = -1;
  constexpr int kPixels = 40;
  uint64_t before = terminal::BytesWritten();
  for (int i = 0; i < 2 * kPixels; ++i) {
    int column = i < kPixels ? i : 2 * kPixels - 1 - i;
    cellsmith::DrawWithPointer(Doc(), Session(),
                               cellsmith::PointerSpot{column, 5, i < kPixels ? 0 : 1}, 1,
                               cellsmith::CurrentPlace(Session()));
    cellsmith::RepaintViewport(Doc(), Session());
    // The cursor follows the pointer, as the main loop has it.
    Session().cursor = cellsmith::CursorPos{int16_t(column), 5};
    Session().viewport.cursorRow = 5;
    cellsmith::RefreshAfterCommand(Doc(), Session());
    Present();
  }
  double bytes = double(terminal::BytesWritten() - before) / (2 * kPixels);
  terminal::Uninstall();
  return bytes;
}

}  // namespace

int main() {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  gMaster = master;
  gSlave = slave;
  std::atomic<bool> done{false};
  std::thread drain([&] {
    char buffer[65536];
    while (!done) {
      if (read(master, buffer, sizeof buffer) <= 0) break;
    }
  });

  const term::ColourDepth depths[] = {term::ColourDepth::k24Bit, term::ColourDepth::k16};
  for (term::ColourDepth depth : depths) {
    ResetPlatformState();
    terminal::Options options = OnThePty();
    options.colourDepthGiven = true;
    options.colourDepth = depth;
    std::printf("colour: %s\n", depth == term::ColourDepth::k24Bit
                                    ? "24-bit (RGB codes)"
                                    : "16 (indexed codes, CGA palette set)");
    std::printf("  editor, typing with the status line: %.1f bytes a character\n",
                EditorBytesPerCharacter(options));
    std::printf("  editor, half-block brush stroke with the status line: %.1f bytes a pixel\n",
                EditorBytesPerPixel(options));
    ResetPlatformState();
    Answer();
    std::string error;
    if (!terminal::Install(options, error)) {
      std::fprintf(stderr, "install: %s\n", error.c_str());
      return 1;
    }
    SetCursorPosition(10, 20);
    SetCursorShape(0, 4);
    Present();
    uint64_t typed = BytesOf([] {
      SetCell(10, 20, 'A', 0x1E);
      SetCursorPosition(10, 21);
    });
    uint64_t typedSame = BytesOf([] {
      SetCell(10, 21, 'B', 0x1E);
      SetCursorPosition(10, 22);
    });
    std::printf("  typing one character (new colour): %llu bytes\n", (unsigned long long)typed);
    std::printf("  typing the next one (same colour): %llu bytes\n", (unsigned long long)typedSame);

    terminal::Uninstall();
    std::printf("  full repaint, blank screen: %llu bytes\n",
                (unsigned long long)RepaintBytes(options, [] { ClearScreenMemory(); }));
    std::printf("  full repaint, art in colour runs: %llu bytes\n",
                (unsigned long long)RepaintBytes(options, FillArt));
    std::printf("  full repaint, colours change every cell: %llu bytes\n",
                (unsigned long long)RepaintBytes(options, [] {
                  for (int i = 0; i < kScreenRows * kScreenColumns; ++i)
                    SetCell(i / 80, i % 80, uint8_t(i * 7), uint8_t(i * 13 + i / 80));
                }));
    std::printf(
        "  full repaint, %d x %d mode of art in colour runs: %llu bytes, %.0f us to render\n",
        kLargeColumns, kLargeRows, (unsigned long long)LargeRepaintBytes(options),
        LargeRenderMicros(depth));
  }

  // The short wait alone, a wait of 100 ms, and the wait for input that the
  // editor asks for (its goal: at most one wake-up a second, blinking
  // cells apart).
  for (int idleWaitMs : {0, 100, terminal::kWaitForInput}) {
    ResetPlatformState();
    terminal::Options options = OnThePty();
    options.idleWaitMs = idleWaitMs;
    Answer();
    std::string error;
    if (!terminal::Install(options, error)) return 1;
    ClearScreenMemory();
    std::printf("idling 2 s in a PollKey loop, idle wait %d ms\n", idleWaitMs);
    double share = IdleCpuShare(2.0);
    std::printf("  CPU: %.2f %% of a core\n", share * 100);
    SetCell(0, 0, 'X', 0x8F);
    std::printf("idling 2 s with a blinking cell, idle wait %d ms\n", idleWaitMs);
    share = IdleCpuShare(2.0);
    std::printf("  CPU: %.2f %% of a core\n", share * 100);
    terminal::Uninstall();
  }

  done = true;
  close(slave);
  close(master);
  drain.join();
  return 0;
}
