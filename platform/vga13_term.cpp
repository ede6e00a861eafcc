#include "platform/vga13_term.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/keyboard.h"
#include "platform/term_render.h"
#include "platform/terminal_backend.h"
#include "platform/vga13_dump.h"
#include "platform/vga13_live.h"

namespace platform {
namespace {

constexpr char kSyncBegin[] = "\x1b[?2026h";
constexpr char kSyncEnd[] = "\x1b[?2026l\x1b[0m";
constexpr char kUpperHalf[] = "\xE2\x96\x80";

void WriteAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

class TermScreen final : public LiveScreen {
 public:
  bool Open() override {
    // The text terminal's backend brings raw mode, its key decoder and the
    // signals that must give the terminal back; the picture is drawn here.
    std::string error;
    if (!TrueColourTerminal() || !terminal::Install(error)) return false;
    terminal_ = &CurrentBackend();
    TakeOver();
    WriteAll("\x1b[2J", 4);
    columns_ = rows_ = 0;
    return true;
  }

  void Show(const uint8_t* pixels, const uint8_t* dac) override {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
      ws.ws_col = 80;
      ws.ws_row = 24;
    }
    std::string out = kSyncBegin;
    if (ws.ws_col != columns_ || ws.ws_row != rows_) out += "\x1b[0m\x1b[2J";
    columns_ = ws.ws_col;
    rows_ = ws.ws_row;
    // Half-block cells are about square; the picture keeps 4:3.
    int width = columns_;
    if (width * 3 > rows_ * 2 * 4) width = rows_ * 2 * 4 / 3;
    int height = width * 3 / 4;  // in half cells
    if (width < 1 || height < 2) return;
    int left = (columns_ - width) / 2 + 1;
    int top = (rows_ - height / 2) / 2 + 1;
    int fg = -1;
    int bg = -1;
    char seq[48];
    for (int cy = 0; cy < height / 2; ++cy) {
      std::snprintf(seq, sizeof seq, "\x1b[%d;%dH", top + cy, left);
      out += seq;
      const uint8_t* upper = pixels + (cy * 2 * kVgaHeight / height) * kVgaWidth;
      const uint8_t* lower = pixels + ((cy * 2 + 1) * kVgaHeight / height) * kVgaWidth;
      for (int cx = 0; cx < width; ++cx) {
        int sx = cx * kVgaWidth / width;
        int u = upper[sx];
        int l = lower[sx];
        if (u != fg) {
          out += Colour(38, dac + u * 3);
          fg = u;
        }
        if (l != bg) {
          out += Colour(48, dac + l * 3);
          bg = l;
        }
        out += kUpperHalf;
      }
    }
    out += kSyncEnd;
    WriteAll(out.data(), out.size());
  }

  // Text while the picture is on goes to the bottom line, as a BIOS would
  // have drawn it over the picture; the standard output would be raw here.
  bool Caption(const char* text) override {
    std::string out = "\x1b[0m\x1b[" + std::to_string(rows_ > 0 ? rows_ : 1) + ";1H";
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p >= 32 && *p < 127) out += *p;
    }
    WriteAll(out.data(), out.size());
    return true;
  }

  // The text mode comes back empty, as after a mode set.
  void Close() override {
    WriteAll("\x1b[0m\x1b[2J\x1b[H", 11);
    GiveBack();
    terminal::Uninstall();
  }

  // The picture stays; the prompt comes below it.
  void Linger() override {
    ClearKeys();
    while (!KeyWaiting()) PumpInput(100);
    GiveBack();
    terminal::Uninstall();
    std::string out = "\x1b[" + std::to_string(rows_ > 0 ? rows_ : 1) + ";1H\r\n";
    WriteAll(out.data(), out.size());
  }

  // As the backend
  void PumpInput(int waitMs) override { terminal_->PumpInput(waitMs); }

 private:
  static std::string Colour(int layer, const uint8_t* rgb) {
    char seq[32];
    std::snprintf(seq, sizeof seq, "\x1b[%d;2;%d;%d;%dm", layer, DacTo8Bit(rgb[0]),
                  DacTo8Bit(rgb[1]), DacTo8Bit(rgb[2]));
    return seq;
  }

  Backend* terminal_ = nullptr;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace

VgaDisplay& TerminalDisplay() {
  static TermScreen screen;
  return screen;
}

bool TrueColourTerminal() {
  return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) &&
         term::ColourDepthFor(std::getenv("TERM"), std::getenv("COLORTERM")) ==
             term::ColourDepth::k24Bit;
}

}  // namespace platform
