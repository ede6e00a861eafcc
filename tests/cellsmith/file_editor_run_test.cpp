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

}  // namespace
}  // namespace cellsmith
