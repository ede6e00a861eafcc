#include "platform/vga13_term.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/keyboard.h"
#include "platform/vga13_dump.h"
#include "platform/vga13_live.h"

namespace platform {
namespace {

constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kSyncBegin[] = "\x1b[?2026h";
constexpr char kSyncEnd[] = "\x1b[?2026l\x1b[0m";
constexpr char kUpperHalf[] = "\xE2\x96\x80";
constexpr char kEsc = 27;

termios gSaved;
volatile std::sig_atomic_t gRaw = 0;

void WriteAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

// Async-signal-safe: what every way out must do.
void RestoreTerminal() {
  if (gRaw == 0) return;
  gRaw = 0;
  WriteAll(kLeave, sizeof kLeave - 1);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSaved);
}

void OnSignal(int signal) {
  RestoreTerminal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class TermScreen final : public LiveScreen {
 public:
  bool Open() override {
    if (!TrueColourTerminal() || ::tcgetattr(STDIN_FILENO, &gSaved) != 0) return false;
    termios raw = gSaved;
    raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    gRaw = 1;
    static bool hooked = false;
    if (!hooked) {
      hooked = true;
      std::atexit(RestoreTerminal);
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, OnSignal);
    }
    WriteAll(kEnter, sizeof kEnter - 1);
    columns_ = rows_ = 0;
    caption_.clear();
    TakeOver();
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

  void Caption(const char* text) override { caption_ += text; }

  void Close() override {
    RestoreTerminal();
    GiveBack();
  }

  void Linger() override {
    if (!caption_.empty()) {
      std::string out = "\x1b[0m\x1b[" + std::to_string(rows_) + ";1H";
      for (char c : caption_) {
        if (c >= 32 && c < 127) out += c;
      }
      WriteAll(out.data(), out.size());
    }
    ClearKeys();
    while (!KeyWaiting()) PumpInput(100);
    Close();
  }

  // As the backend
  void PumpInput(int waitMs) override {
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&pfd, 1, waitMs) <= 0) return;
    unsigned char bytes[64];
    ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) {
      PushKey(Key(1, kEsc));  // the terminal is gone: as if the window closed
      return;
    }
    if (bytes[0] == kEsc && n > 1) {
      PushKey(Key(2, '\0'));
      return;
    }
    for (ssize_t i = 0; i < n; ++i) PushKey(CharKey(bytes[i]));
  }

 private:
  static std::string Colour(int layer, const uint8_t* rgb) {
    char seq[32];
    std::snprintf(seq, sizeof seq, "\x1b[%d;2;%d;%d;%dm", layer, DacTo8Bit(rgb[0]),
                  DacTo8Bit(rgb[1]), DacTo8Bit(rgb[2]));
    return seq;
  }

  int columns_ = 0;
  int rows_ = 0;
  std::string caption_;
};

}  // namespace

VgaDisplay& TerminalDisplay() {
  static TermScreen screen;
  return screen;
}

bool TrueColourTerminal() {
  const char* colour = std::getenv("COLORTERM");
  return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && colour != nullptr &&
         (std::strcmp(colour, "truecolor") == 0 || std::strcmp(colour, "24bit") == 0);
}

}  // namespace platform
