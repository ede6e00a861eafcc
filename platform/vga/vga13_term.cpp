#include "platform/vga/vga13_term.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/term_render.h"
#include "platform/terminal/term_sequences.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/keyboard.h"
#include "platform/vga/vga13_halfblock.h"
#include "platform/vga/vga13_live.h"

namespace platform {
namespace {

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
    picture_ = halfblock_state{};
    rows_ = 0;
    columns_ = 0;
    pixels_ = nullptr;
    caption_.clear();
    return true;
  }

  void Show(const uint8_t* pixels, const uint8_t* dac) override {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
      ws.ws_col = 80;
      ws.ws_row = 24;
    }
    rows_ = ws.ws_row;
    columns_ = ws.ws_col;
    pixels_ = pixels;
    dac_ = dac;
    std::string out;
    RenderHalfBlocks(pixels, dac, columns_, rows_, picture_, out);
    WriteAll(out.data(), out.size());
  }

  // Text while the picture is on goes to the bottom line, as a BIOS would
  // have drawn it over the picture; the standard output would be raw here.
  bool Caption(const char* text) override {
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p >= 32 && *p < 127) caption_ += *p;
    }
    WriteCaption();
    picture_.valid = false;  // the line is no longer what was drawn
    return true;
  }

  // The text mode comes back empty, as after a mode set.
  void Close() override {
    std::string clear = std::string(term::kResetColours) + term::kClearScreen;
    WriteAll(clear.data(), clear.size());
    caption_.clear();
    pixels_ = nullptr;
    GiveBack();
    terminal::Uninstall();
  }

  // The picture stays, with the message over it; the prompt comes below.
  // Handing the terminal back shows the text screen, so both are drawn
  // again after it.
  void Linger() override {
    ClearKeys();
    while (!KeyWaiting()) PumpInput(100);
    GiveBack();
    terminal::Uninstall();
    std::string out;
    if (pixels_ != nullptr) {
      picture_.valid = false;
      RenderHalfBlocks(pixels_, dac_, columns_, rows_, picture_, out);
    }
    WriteAll(out.data(), out.size());
    WriteCaption();
    out = term::kCsi + std::to_string(rows_ > 0 ? rows_ : 1) + ";1H\r\n";
    WriteAll(out.data(), out.size());
  }

  // As the backend
  void PumpInput(int waitMs) override { terminal_->PumpInput(waitMs); }

 private:
  // The text written since mode 0x13 was set, on the bottom line.
  void WriteCaption() {
    if (caption_.empty()) return;
    std::string out = std::string(term::kResetColours) + term::kCsi +
                      std::to_string(rows_ > 0 ? rows_ : 1) + ";1H" + caption_;
    WriteAll(out.data(), out.size());
  }

  Backend* terminal_ = nullptr;
  halfblock_state picture_;
  int rows_ = 0;
  int columns_ = 0;
  const uint8_t* pixels_ = nullptr;  // video memory and DAC last shown
  const uint8_t* dac_ = nullptr;
  std::string caption_;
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
