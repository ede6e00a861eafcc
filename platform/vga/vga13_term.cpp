#include "platform/vga/vga13_term.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/term_query.h"
#include "platform/terminal/term_render.h"
#include "platform/terminal/term_sequences.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/keyboard.h"
#include "platform/vga/vga13_halfblock.h"
#include "platform/vga/vga13_kitty.h"
#include "platform/vga/vga13_live.h"
#include "platform/vga/vga13_picture.h"
#include "platform/vga/vga13_sixel.h"

namespace platform {
namespace {

// A terminal answers at once where it is local; over a slow link the
// picture falls back to half blocks rather than keep the user waiting.
constexpr int kProbeTimeoutMs = 300;
constexpr unsigned char kCtrlC = 3;
// The wait PollKey gives a backend when no key is pending.
constexpr int kKeyLookWaitMs = 4;
constexpr unsigned char kEsc = 27;

void WriteAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}
void WriteAll(const std::string& out) { WriteAll(out.data(), out.size()); }

bool Terminals() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

bool EnvironmentSaysTrueColour() {
  return term::ColourDepthFor(std::getenv("TERM"), std::getenv("COLORTERM")) ==
         term::ColourDepth::k24Bit;
}

// Asked once a run: the terminal does not change under the program. The
// Linux console shows no images nor 24-bit colour, and would print the
// questions as text.
const picture_terminal& AskedTerminal() {
  static bool asked = false;
  static picture_terminal found;
  if (!asked && !term::IsLinuxConsole(std::getenv("TERM"))) {
    bool images = !InsideMultiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
    found = AskPictureTerminal(STDIN_FILENO, STDOUT_FILENO, images, !EnvironmentSaysTrueColour(),
                               kProbeTimeoutMs);
    asked = true;
  }
  return found;
}

term_size TerminalSize() {
  winsize ws{};
  term_size size;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size = term_size{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
  }
  return size;
}

class TermScreen final : public LiveScreen {
 public:
  bool Open() override {
    // Images need no 24-bit colour; half blocks do.
    if (!Terminals()) return false;
    protocol_ = AskedTerminal().protocol;
    bool trueColour = TrueColourTerminal();
    if (protocol_ == picture_protocol::kHalfBlocks && !trueColour) return false;
    // The text terminal's backend brings raw mode, its key decoder and the
    // signals that must give the terminal back; the picture is drawn here,
    // and clears the screen itself at the end. The colours are known now.
    terminal::Options options;
    options.colourDepthGiven = true;
    options.colourDepth = trueColour ? term::ColourDepth::k24Bit : term::ColourDepth::k16;
    options.presentOnLeave = false;
    // The shell's screen comes back as it was; only /k's kept picture is
    // drawn on it (Linger).
    options.alternateScreen = true;
    // The picture's questions went unanswered in their time: their answers
    // may come among the backend's, or after them.
    options.earlierUnanswered = AskedTerminal().answered ? 0 : 1;
    std::string error;
    if (!terminal::Install(options, error)) return false;
    terminal_ = &CurrentBackend();
    TakeOver();
    picture_ = halfblock_state{};
    image_ = image_state{};
    size_ = term_size{};
    pixels_ = nullptr;
    caption_.clear();
    return true;
  }

  void Show(const uint8_t* pixels, const uint8_t* dac) override {
    size_ = TerminalSize();
    pixels_ = pixels;
    dac_ = dac;
    std::string out;
    Render(out);
    WriteAll(out);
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

  // The shell's screen comes back as it was where the terminal has an
  // alternate screen; else the text mode comes back empty, as after a mode
  // set, in the terminal's own colours with the prompt at the top. The
  // picture goes before the terminal is handed back, which may scroll it by
  // a line.
  void Close() override {
    std::string out;
    if (protocol_ == picture_protocol::kKitty) AppendKittyDelete(out);
    out += std::string(term::kResetColours) + term::kClearScreen;
    WriteAll(out);
    caption_.clear();
    pixels_ = nullptr;
    GiveBack();
    bool ownScreen = terminal::OnAlternateScreen();
    terminal::Uninstall();
    if (!ownScreen) WriteAll(std::string(term::kResetColours) + term::kClearScreen);
  }

  // The picture stays, with the message over it; the prompt comes below.
  // Handing the terminal back may move them (a line scrolled, the old size
  // given back), so both are drawn again after it.
  void Linger() override {
    ClearKeys();
    while (!KeyWaiting()) PumpInput(100);
    GiveBack();
    terminal::Uninstall();
    std::string out;
    if (pixels_ != nullptr) {
      picture_.valid = false;
      image_.valid = false;
      Render(out);
    }
    WriteAll(out);
    WriteCaption();
    WriteAll(term::kCsi + std::to_string(size_.rows) + ";1H\r\n");
  }

  // As the backend, except that Ctrl+C, a byte in raw mode, ends playback
  // as Esc does (a DOS program's Ctrl+C check would have ended it), and is
  // noted as a break request so that the program can end as an interrupted
  // one does.
  void PumpInput(int waitMs) override {
    // The player looks for a key after each frame through PollKey, whose
    // short wait is for idle loops; it has none (its waits between frames
    // read keys as they come), so that look does not wait.
    terminal_->PumpInput(waitMs <= kKeyLookWaitMs ? 0 : waitMs);
    std::vector<Key> keys;
    while (KeyWaiting()) keys.push_back(PollKey());  // none waiting: no pump
    for (const Key& key : keys) {
      if (key == CharKey(kCtrlC)) RequestBreak();
      PushKey(key == CharKey(kCtrlC) ? CharKey(kEsc) : key);
    }
  }

 private:
  void Render(std::string& out) {
    if (protocol_ == picture_protocol::kSixel) {
      RenderSixel(pixels_, dac_, size_, image_, out);
    } else if (protocol_ == picture_protocol::kKitty) {
      RenderKitty(pixels_, dac_, size_, image_, out);
    } else {
      // The cell's pixels from the window size where the terminal gives
      // them, else as it answered CSI 16 t.
      bool sized = size_.x_pixels >= size_.columns && size_.y_pixels >= size_.rows;
      int cellWidth = sized ? size_.x_pixels / size_.columns : AskedTerminal().cell_width;
      int cellHeight = sized ? size_.y_pixels / size_.rows : AskedTerminal().cell_height;
      RenderHalfBlocks(pixels_, dac_, size_.columns, size_.rows, picture_, out, cellWidth,
                       cellHeight);
    }
  }

  // The text written since mode 0x13 was set, on the bottom line.
  void WriteCaption() {
    if (caption_.empty()) return;
    WriteAll(std::string(term::kResetColours) + term::kCsi + std::to_string(size_.rows) + ";1H" +
             caption_);
  }

  Backend* terminal_ = nullptr;
  picture_protocol protocol_ = picture_protocol::kHalfBlocks;
  halfblock_state picture_;
  image_state image_;
  term_size size_;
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
  return Terminals() && (EnvironmentSaysTrueColour() || AskedTerminal().rgb_colour);
}

}  // namespace platform
