#include "cellsmith/app/display_choice.h"

#include <unistd.h>

#include <cstdio>

#include "platform/terminal/terminal_backend.h"
#include "platform/window/desktop_clipboard.h"
#include "platform/window/sdl_library.h"
#include "platform/window/text_window.h"

namespace cellsmith {

bool InstallDisplay(bool windowAsked, std::string& error) {
  bool window = windowAsked || (!isatty(STDIN_FILENO) && platform::GraphicalDisplayAvailable());
  if (window) {
    std::string why;
    if (platform::window::Install("cellsmith", why)) return true;
    bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    if (!terminal) {
      error = why;
      return false;
    }
    std::fprintf(stderr, "cellsmith: %s; using the terminal\n", why.c_str());
  }
  platform::terminal::Options options;
  // Idle, the editor sleeps until a key, a signal or a blinking cell.
  options.idleWaitMs = platform::terminal::kWaitForInput;
  options.alternateScreen = true;
  // A picture behind the canvas goes under the text where kitty's
  // graphics are spoken.
  options.askImages = true;
  // Terminals that drop OSC 52 say nothing: on the desktop itself a copy
  // also goes to its clipboard directly.
  platform::window::UseDesktopClipboard();
  return platform::terminal::Install(options, error);
}

void UninstallDisplay() {
  platform::window::Uninstall();
  platform::terminal::Uninstall();
}

}  // namespace cellsmith
