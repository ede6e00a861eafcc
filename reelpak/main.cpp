/*
 * Runs the program with a display that settles on its real output only when opened. main registers
 * that display, hands reelpak_main the path of the running executable, lets the last picture
 * linger, then clears the registrations. Open picks the target, and the other display calls are
 * forwarded to it.
 */
#include <cstdlib>

#include "platform/files/dos_errors.h"
#include "platform/text/keyboard.h"
#include "platform/vga/vga13_dump.h"
#include "platform/vga/vga13_sdl.h"
#include "platform/vga/vga13_term.h"
#include "reelpak/reelpak.h"

namespace {

// Mode 0x13 goes to the first of: the frame dump when asked for, a window
// where a graphical display is reachable, a 24-bit-colour terminal.
class display_choice final : public platform::VgaDisplay {
 public:
  display_choice(const char* dump_directory, platform::FrameFormat format)
      : dump_(dump_directory, format) {}
  bool Open() override {
    chosen_ = nullptr;
    // A variable that is set but empty still selects the dump, and a dump that fails to open makes
    // Open fail: neither window nor terminal is tried instead.
    if (dump_directory_set()) {
      if (dump_.Open()) chosen_ = &dump_;
    } else if (platform::GraphicalDisplayAvailable() && platform::SdlDisplay().Open()) {
      chosen_ = &platform::SdlDisplay();
    } else if (platform::TerminalDisplay().Open()) {
      chosen_ = &platform::TerminalDisplay();
    }
    return chosen_ != nullptr;
  }
  // chosen_ is null until Open succeeds, so this and the forwarding calls below need a successful
  // Open first.
  void Show(const uint8_t* pixels, const uint8_t* dac) override { chosen_->Show(pixels, dac); }
  bool Caption(const char* text) override { return chosen_->Caption(text); }
  void Close() override { chosen_->Close(); }
  void Linger() override { chosen_->Linger(); }

 private:
  bool dump_directory_set() const { return std::getenv("REELPAK_FRAME_DUMP") != nullptr; }
  platform::FrameDumpDisplay dump_;
  platform::VgaDisplay* chosen_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  const char* dump_directory = std::getenv("REELPAK_FRAME_DUMP");
  display_choice display(dump_directory != nullptr ? dump_directory : "",
                         platform::FrameFormatNamed(std::getenv("REELPAK_FRAME_FORMAT")));
  if (dump_directory != nullptr) platform::SetBackend(&platform::FrameDumpBackend());
  platform::SetVgaDisplay(&display);
  int code = reelpak::reelpak_main(argc, argv, "/proc/self/exe");
  platform::LingerVga();
  // Ctrl+C may also end the wait of /k's kept picture.
  if (platform::TakeBreakRequest()) code = reelpak::kInterrupted;
  // The display is a local of main, so its pointer is withdrawn before it is destroyed.
  platform::SetVgaDisplay(nullptr);
  platform::SetBackend(nullptr);
  return code;
}
