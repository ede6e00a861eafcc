/*
 * Drives the File menu with scripted keys on a headless screen and reads the outcome from the
 * characters, the colours, the document and the files on disk. Each run starts a new session but
 * keeps the document, so a later run in a test sees what an earlier one left. A run is true when
 * the menu closed; it is false when the keys ran out first, and the menu can then still be read
 * from the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::RowText;
using platform::headless::Script;
using platform::headless::Session;
using testing::RunDialog;

class FileMenuTest : public ::testing::Test {
 protected:
  FileMenuTest() {
    testing::ResetEditor();
    testing::SetCell(0, 0, 'A', 0x1E);
    testing::Doc().fileName = "ART";
    testing::Session().loadPath = dir_.path().string() + "/";
  }
  bool Run(const Script& script) {
    session_.reset();  // its end uninstalls the backend: before the next one starts
    session_ = std::make_unique<Session>(script);
    return RunDialog([] { FileMenu(testing::Doc(), testing::Session()); });
  }
  // The item whose first letter is bright green.
  static int Selected() {
    for (int item = 0; item < 5; ++item) {
      // Item 0 is on row 3 and item 4 on row 7, each starting at column 4.
      if (AttrAt(3 + item, 4) == 10) return item;
    }
    return -1;
  }
  // in_ takes its path from dir_, so dir_ must be declared first. Destruction goes backwards: the
  // session ends before the directory objects do.
  testing::TempDir dir_;
  testing::InDirectory in_{dir_.path()};
  std::unique_ptr<Session> session_;
};

TEST_F(FileMenuTest, OpensOnNewAndWrapsAtBothEnds) {
  ASSERT_FALSE(Run(Script{}));
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(RowText(3).substr(4, 10), "New       ");
  EXPECT_EQ(RowText(7).substr(4, 4), "Exit");
  ASSERT_FALSE(Run(Script{}.Ext(ScanCode::Up)));
  EXPECT_EQ(Selected(), 4);
  ASSERT_FALSE(Run(Script{}.Ext(ScanCode::Up).Ext(ScanCode::Down)));
  EXPECT_EQ(Selected(), 0);
  // Other keys change nothing.
  ASSERT_FALSE(Run(Script{}.Ext(ScanCode::Down).Keys("x ").Ext(ScanCode::Left)));
  EXPECT_EQ(Selected(), 1);
}

TEST_F(FileMenuTest, SaveIsHighlightedWithoutItsDots) {
  ASSERT_FALSE(Run(Script{}.Ext(ScanCode::Down).Ext(ScanCode::Down)));
  EXPECT_EQ(RowText(5).substr(4, 7), "Save...");
  // The text starts at column 4, so column 7 is the e of Save and column 8 the first dot.
  EXPECT_EQ(AttrAt(5, 7), 10);
  EXPECT_EQ(AttrAt(5, 8), 2);
}

TEST_F(FileMenuTest, ExitAndEscCloseWithTheCanvasUnchanged) {
  ASSERT_TRUE(Run(Script{}.Ext(ScanCode::Up).Keys("\r")));
  ASSERT_TRUE(Run(Script{}.Keys("\x1b")));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'A');
  EXPECT_EQ(testing::Doc().fileName, "ART");
  // The menu's box is gone: the viewport shows the canvas again.
  EXPECT_EQ(RowText(0)[0], 'A');
  // A blank canvas cell holds character 0, so an empty row reads as 80 NULs, not spaces.
  EXPECT_EQ(RowText(1), std::string(80, '\0'));
}

TEST_F(FileMenuTest, NewBlanksTheCanvasAndTheName) {
  ASSERT_TRUE(Run(Script{}.Keys("\r")));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 0);
  EXPECT_EQ(testing::Doc().fileName, "");
}

TEST_F(FileMenuTest, SaveAndSaveAsOpenTheSameSaveDialog) {
  // The item number is also the count of Down keys that reach it from New. The first Enter picks
  // the item, the letter picks the format, and the last two accept the proposed name and
  // extension.
  for (int item : {2, 3}) {
    std::string file = dir_.File(item == 2 ? "ART.ANS" : "ART.TD");
    Script script;
    for (int i = 0; i < item; ++i) script.Ext(ScanCode::Down);
    script.Keys(item == 2 ? "\rA\r\r" : "\rT\r\r");
    ASSERT_TRUE(Run(script)) << item;
    EXPECT_TRUE(std::filesystem::exists(file)) << item;
  }
}

TEST_F(FileMenuTest, LoadOpensTheLoadDialog) {
  testing::WriteBytes(dir_.File("pic.ans"), "Z");
  // The first Enter picks Load, the second the one file listed.
  ASSERT_TRUE(Run(Script{}.Ext(ScanCode::Down).Keys("\r\r")));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'Z');
  EXPECT_EQ(testing::Doc().fileName, "pic");
}

}  // namespace
}  // namespace cellsmith
