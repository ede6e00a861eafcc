#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_backend.h"
#include "platform/text/backend.h"
#include "platform/text/reference_image.h"
#include "platform/text/text_screen.h"
#include "tests/platform/pty_output.h"

namespace platform {
namespace {

using platform::testing::ReadPtyOutput;

// The backend on a pseudo-terminal that answers the start-up questions as
// `answers` says (kitty's graphics answer or none); the test plays the
// terminal on the master side.
class TermReference : public ::testing::Test {
 protected:
  void Start(const std::string& answers) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ResetPlatformState();
    // Not inside a multiplexer, whatever runs the tests: the query goes.
    Keep("TERM", "xterm-kitty");
    Keep("TMUX", nullptr);
    Keep("STY", nullptr);
    Send(answers + "\x1b[?62c");
    terminal::Options options;
    options.inputFd = slave_;
    options.outputFd = slave_;
    options.takeSignals = false;
    options.askImages = true;
    std::string error;
    ASSERT_TRUE(terminal::Install(options, error)) << error;
    question_ = ReadPtyOutput(master_);
  }
  void TearDown() override {
    terminal::Uninstall();
    close(slave_);
    close(master_);
    ResetPlatformState();
    for (const Saved& s : saved_) {
      if (s.had) {
        setenv(s.name.c_str(), s.value.c_str(), 1);
      } else {
        unsetenv(s.name.c_str());
      }
    }
  }
  void Keep(const char* name, const char* value) {
    const char* now = std::getenv(name);
    saved_.push_back({name, now != nullptr, now ? now : ""});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  struct Saved {
    std::string name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
  int master_ = -1;
  int slave_ = -1;
  std::string question_;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Screen memory: 'A' light grey on black at the top left, the rest blank
// on black, the last row a status line in black on cyan.
void FillScreen() {
  uint8_t* cells = ScreenMemory();
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    cells[i * 2] = ' ';
    cells[i * 2 + 1] = i / kScreenColumns == kScreenRows - 1 ? 0x30 : 0x07;
  }
  cells[0] = 'A';
}

TEST_F(TermReference, KittyGetsThePictureUnderTheTextAndBlankCellsInItsBackground) {
  Start("\x1b_Gi=5372;OK\x1b\\");
  EXPECT_NE(question_.find("\x1b_Gi=5372,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
  ASSERT_EQ(ReferenceShowingNow(), ReferenceShowing::kUnderText);
  ReferencePicture picture;
  picture.width = 16;
  picture.height = 16;
  picture.rgb.assign(256, 0xFF0000);
  picture.png = "PNG bytes";  // the terminal decodes them; here they are only sent
  SetReferencePicture(&picture);
  ReferencePlacement placement;
  placement.column = 1;
  placement.row = 0;
  placement.areaColumns = 80;
  placement.areaRows = 24;
  PlaceReferencePicture(placement);
  FillScreen();
  Present();
  std::string out = ReadPtyOutput(master_);
  EXPECT_NE(out.find("\x1b_Ga=t,f=100,i=5371,m=0,q=2;UE5HIGJ5dGVz\x1b\\"), std::string::npos)
      << "the PNG is not sent";
  EXPECT_NE(out.find("\x1b"
                     "7\x1b[1;2H\x1b_Ga=p,i=5371,p=1,x=0,y=0,w=16,h=16,c=2,r=1,"
                     "z=-1073741825,C=1,q=2\x1b\\\x1b"
                     "8"),
            std::string::npos)
      << "not placed under the cells' backgrounds";
  // The blank cells of the area take the default background; the status
  // line keeps its cyan, and the A its black.
  EXPECT_NE(out.find("49m "), std::string::npos);
  EXPECT_NE(out.find("\x1b[38;2;170;170;170;48;2;0;0;0mA"), std::string::npos);
  EXPECT_NE(out.find("48;2;0;170;170m"), std::string::npos);
  // Placed anew only when it moves; the picture itself is not sent again.
  placement.column = 3;
  PlaceReferencePicture(placement);
  Present();
  out = ReadPtyOutput(master_);
  EXPECT_EQ(Count(out, "a=t,"), 0u);
  EXPECT_EQ(Count(out, "a=p,i=5371,p=1,"), 1u);
  EXPECT_NE(out.find("\x1b[1;4H\x1b_Ga=p"), std::string::npos);
  Present();
  EXPECT_EQ(ReadPtyOutput(master_), "");
  // A full repaint clears kitty's screen, and the pictures on it: the
  // picture goes again, then its placement.
  placement.areaRows = 21;
  PlaceReferencePicture(placement);
  Present();
  out = ReadPtyOutput(master_);
  EXPECT_EQ(Count(out, "a=t,"), 1u);
  EXPECT_LT(out.find("\x1b[2J"), out.find("a=t,"));
  EXPECT_LT(out.find("a=t,"), out.find("a=p,i=5371,p=1,"));
  // Taken away: the picture goes from the terminal, and the blank cells
  // are black again.
  SetReferencePicture(nullptr);
  Present();
  out = ReadPtyOutput(master_);
  EXPECT_NE(out.find("\x1b_Ga=d,d=I,i=5371,q=2\x1b\\"), std::string::npos);
  EXPECT_EQ(out.find("49m"), std::string::npos);
  EXPECT_EQ(out.find("a=p,"), std::string::npos);
}

TEST_F(TermReference, ATerminalWithoutKittysGraphicsShowsNone) {
  Start("");
  EXPECT_EQ(ReferenceShowingNow(), ReferenceShowing::kNone);
  ReferencePicture picture;
  picture.width = picture.height = 1;
  picture.rgb = {0xFF0000};
  picture.png = "x";
  SetReferencePicture(&picture);
  ReferencePlacement placement;
  placement.areaColumns = 80;
  placement.areaRows = 24;
  PlaceReferencePicture(placement);
  FillScreen();
  Present();
  std::string out = ReadPtyOutput(master_);
  EXPECT_EQ(out.find("\x1b_G"), std::string::npos);
  EXPECT_EQ(out.find("49m"), std::string::npos);
}

}  // namespace
}  // namespace platform
