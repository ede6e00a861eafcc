// The editor shows an ANSI file on the text screen while the reader plays
// it, so the user watches a long load being drawn.
#include "cellsmith/screen/load_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/app/main_loop.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/sauce.h"
#include "platform/text/backend.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

// A backend whose clock runs while the loader works, keeping the text of
// the top row's first four cells at each frame.
class WatchingBackend final : public platform::Backend {
 public:
  void Present(const platform::Frame& frame) override {
    std::string row;
    for (int c = 0; c < 4; ++c) row += char(frame.cells[c * 2]);
    topRows.push_back(row);
  }
  void PumpInput(int) override {}
  void Sleep(int) override {}
  int64_t NowMicros() override { return now += 1000; }
  platform::ShellOutcome RunShell() override { return platform::ShellOutcome::kRan; }
  int64_t now = 0;
  std::vector<std::string> topRows;
};

TEST(LoadScreen, ALongLoadIsShownWhileItIsDrawn) {
  SauceRecord wide;
  wide.dataType = kSauceCharacterData;
  wide.fileType = kSauceAnsiFile;
  wide.tinfo1 = 160;
  struct Case {
    const char* what;
    std::string bytes;
    int columns;
  };
  const Case cases[] = {
      {"as wide as the screen", testing::NumberedLines(300), 80},
      {"wider, its left part shown", testing::NumberedLines(300) + "\x1a" + EncodeSauce(wide), 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::headless::Session session{platform::headless::Script{}};
    StartEditor(EditorWorkspace());
    testing::TempDir dir;
    testing::WriteBytes(dir.File("long.ans"), c.bytes);
    WatchingBackend watching;
    platform::SetBackend(&watching);
    std::string notice;
    int error = LoadFileOnScreen(testing::Doc(), testing::Session(), dir.path().string() + "/",
                                 "long.ans", notice);
    platform::SetBackend(&session.backend());
    ASSERT_EQ(error, 0);
    EXPECT_EQ(testing::Doc().canvas.columns, c.columns);
    // The first lines were on the screen before the last ones were read.
    ASSERT_GE(watching.topRows.size(), 2u);
    EXPECT_EQ(watching.topRows.front().substr(0, 1), "L");
    EXPECT_LT(watching.topRows.front(), "L275");
    EXPECT_LT(watching.topRows.front(), watching.topRows.back());
  }
}

}  // namespace
}  // namespace cellsmith
