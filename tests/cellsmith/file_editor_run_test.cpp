#include <gtest/gtest.h>

#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using platform::headless::Script;

TEST(FileDialogsInTheEditor, SaveNewAndLoadFromTheKeys) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  Script script;
  script.Keys("Hi").Ext(ScanCode::AltS).Keys("Ademo\r\r");  // save as ANSI
  script.Ext(ScanCode::AltF).Keys("\r");                    // File menu: New
  script.Ext(ScanCode::AltL).Keys("\r");                    // load the one file listed
  testing::RunEditorWith(script);
  EXPECT_EQ(testing::ReadBytes(dir.File("demo.ANS")), "\x1b[0m\x1b[2JHi\x1b[0m\r\n");
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 3), "Hi ");
  EXPECT_EQ(testing::Doc().fileName, "demo");
  std::string status = RowText(22) + RowText(23) + RowText(24);
  EXPECT_NE(status.find("demo"), std::string::npos);
  EXPECT_EQ(RowText(0).substr(0, 2), "Hi");
}

// A file its reader refuses is reported as what it is, not as a file the
// system could not open; the art in hand stays.
TEST(FileDialogsInTheEditor, ADamagedFileSaysSo) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  // XBin by its magic, but 0 columns wide.
  testing::WriteBytes(dir.File("BROKEN.XB"), std::string("XBIN\x1a\x00\x00\x01\x00\x10\x00", 11));
  bool damaged = false;
  bool accessError = true;
  Script script;
  script.Keys("Hi").Ext(ScanCode::AltL).Keys("\r");
  script
      .Call([&] {
        damaged = testing::ScreenShows("damaged, or not of its format");
        accessError = testing::ScreenShows("Path/File access error");
      })
      .Keys("x");
  testing::RunEditorWith(script);
  EXPECT_TRUE(damaged);
  EXPECT_FALSE(accessError);
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 2), "Hi");
}

}  // namespace
}  // namespace cellsmith
