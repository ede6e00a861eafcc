// The desktop's clipboard reached directly from a terminal run: only on the
// desktop itself, and with each copy the terminal also gets as OSC 52.
#include "platform/window/desktop_clipboard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_backend.h"
#include "platform/text/backend.h"
#include "platform/text/clipboard.h"
#include "tests/platform/pty_output.h"

namespace {

TEST(DesktopClipboard, OnlyALocalDisplayWithoutSshCounts) {
  struct Case {
    const char* name;
    std::vector<const char*> environment;  // without the closing null
    bool local;
  };
  const Case cases[] = {
      {"X display", {"HOME=/home/a", "DISPLAY=:0"}, true},
      {"Wayland", {"WAYLAND_DISPLAY=wayland-0"}, true},
      {"both", {"DISPLAY=:1", "WAYLAND_DISPLAY=wayland-0"}, true},
      {"no display", {"HOME=/home/a", "TERM=xterm"}, false},
      {"nothing at all", {}, false},
      {"a display set to nothing", {"DISPLAY=", "WAYLAND_DISPLAY="}, false},
      {"names that only start alike", {"DISPLAYS=:0", "XDISPLAY=:0", "DISPLAY_X=:0"}, false},
      {"over SSH", {"DISPLAY=:0", "SSH_CONNECTION=10.0.0.2 50000 10.0.0.1 22"}, false},
      {"X forwarded over SSH", {"SSH_CLIENT=10.0.0.2 50000 22", "DISPLAY=localhost:10.0"}, false},
      {"an SSH terminal only", {"WAYLAND_DISPLAY=wayland-0", "SSH_TTY=/dev/pts/3"}, false},
      {"SSH variables set to nothing", {"DISPLAY=:0", "SSH_CONNECTION=", "SSH_TTY="}, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> environment = c.environment;
    environment.push_back(nullptr);
    EXPECT_EQ(platform::window::OnLocalDesktop(environment.data()), c.local) << c.name;
  }
  EXPECT_FALSE(platform::window::OnLocalDesktop(nullptr));
}

std::string gDirect;
int gDirectCalls = 0;
bool TakeDirect(const std::string& utf8) {
  gDirect = utf8;
  ++gDirectCalls;
  return true;
}
// A way that is known not to reach the desktop (no SDL2, no display).
bool RefuseDirect(const std::string&) { return false; }

using platform::testing::ReadPtyOutput;

// The terminal backend on a pseudo-terminal: a copy goes out as OSC 52 as
// before and, where a direct way is set, the same UTF-8 text goes there.
TEST(DesktopClipboard, TheTerminalHandsEachCopyToTheDirectWayAsWell) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  platform::ResetPlatformState();
  const char answer[] = "\x1b[?62c";  // ready for the start-up questions
  ASSERT_EQ(write(master, answer, sizeof answer - 1), ssize_t(sizeof answer - 1));
  platform::terminal::Options options;
  options.inputFd = slave;
  options.outputFd = slave;
  options.takeSignals = false;
  std::string error;
  ASSERT_TRUE(platform::terminal::Install(options, error)) << error;
  ReadPtyOutput(master);

  gDirect.clear();
  gDirectCalls = 0;
  platform::SetDirectClipboard(TakeDirect);
  platform::ClipboardReach direct = platform::CopyToClipboard({"A\xb0\x01", "\xdb"});
  std::string out = ReadPtyOutput(master);
  platform::SetDirectClipboard(RefuseDirect);
  platform::ClipboardReach refused = platform::CopyToClipboard({"C"});
  ReadPtyOutput(master);
  platform::SetDirectClipboard(nullptr);
  platform::ClipboardReach oscAlone = platform::CopyToClipboard({"B"});
  std::string after = ReadPtyOutput(master);
  platform::terminal::Uninstall();
  close(slave);
  close(master);
  platform::ResetPlatformState();

  // "A░☺\n█\n" in base64.
  EXPECT_NE(out.find("\x1b]52;c;QeKWkeKYugrilogK\x1b\\"), std::string::npos) << out;
  EXPECT_EQ(gDirect, "A\u2591\u263a\n\u2588\n");
  EXPECT_EQ(gDirectCalls, 1);  // none once the way is taken away
  EXPECT_NE(after.find("\x1b]52;c;Qgo=\x1b\\"), std::string::npos) << after;
  // What the editor may tell the user: only the direct way is known to
  // reach the desktop; OSC 52 is never answered.
  EXPECT_EQ(direct, platform::ClipboardReach::kDesktop);
  EXPECT_EQ(refused, platform::ClipboardReach::kTerminal);
  EXPECT_EQ(oscAlone, platform::ClipboardReach::kTerminal);
}

}  // namespace
