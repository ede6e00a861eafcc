/*
 * Checks where the save and load dialogs draw their text and in which attributes. Each test sets
 * up the shared document or session, opens a dialog with scripted keys that run out while it
 * waits, then reads the screen it left. Rows and columns are 0-based, and a run of text must have
 * one attribute throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using platform::headless::Script;
using platform::headless::Session;
using testing::RunDialog;

// A run of cells on a 0-based row: its characters, and the one attribute
// every cell of it has (-1 when they differ).
struct CellRun {
  std::string text;
  int attribute;
};

CellRun RunAt(int row, int column, size_t length) {
  CellRun run{RowText(row).substr(size_t(column), length), AttrAt(row, column)};
  for (int i = 0; i < int(length); ++i) {
    // Once -1 is stored it stays, since each later cell either matches it or stores it again.
    if (AttrAt(row, column + i) != run.attribute) run.attribute = -1;
  }
  return run;
}

void ExpectRun(int row, int column, const std::string& text, int attribute) {
  CellRun run = RunAt(row, column, text.size());
  EXPECT_EQ(run.text, text) << "row " << row << ", column " << column;
  EXPECT_EQ(run.attribute, attribute) << "\"" << text << "\" at row " << row;
}

// GoogleTest builds a new fixture for each test, so the reset runs once per test. Names and paths
// set between two dialogs in the same test carry over to the second.
class FileDialogLayout : public ::testing::Test {
 protected:
  FileDialogLayout() { testing::ResetEditor(); }
  // Runs a dialog until it waits for a key the script does not have.
  void ShowSave(const std::string& keys) {
    // The session ends with this helper, so the assertions that follow read the screen after it is
    // gone.
    Session session(Script{}.Keys(keys));
    ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
  }
  void ShowLoad(const std::string& keys) {
    Session session(Script{}.Keys(keys));
    ASSERT_FALSE(RunDialog([] { LoadDialog(testing::Doc(), testing::Session()); }));
  }
  testing::TempDir dir_;
};

TEST_F(FileDialogLayout, FormatBoxShowsItsKeysInBrightGreen) {
  ShowSave("");
  EXPECT_NE(RowText(16).find("Save File [Save Format]:"), std::string::npos);
  EXPECT_NE(RowText(16).find("[Alt+S]"), std::string::npos);
  // The pieces lie end to end from column 5: "B" fills 5, "inary, ASCI" 6 to 16, and "I, A" starts
  // at 17. A changed piece length shifts every later check.
  const CellRun pieces[] = {{"B", 10},    {"inary, ASCI", 2}, {"I, A", 10},
                            {"NSI, ", 2}, {"T", 10},          {"heDraw", 2}};
  int column = 5;
  for (const CellRun& piece : pieces) {
    ExpectRun(18, column, piece.text, piece.attribute);
    column += int(piece.text.size());
  }
}

TEST_F(FileDialogLayout, NameBoxMarksThePlacesOfNameAndExtension) {
  ShowSave("A");
  EXPECT_NE(RowText(4).find("Save File [Filename]:"), std::string::npos);
  // An empty name: the glyph stands on the first place, the squares follow.
  ExpectRun(6, 28, "File to Save : ", 2);
  EXPECT_EQ(CharAt(6, 43), 4);
  EXPECT_EQ(AttrAt(6, 43), 15);
  // The name has eight places, 43 to 50, so the dot is at 51 and the extension starts at 52. With
  // "ART" typed in, the glyph moves to 46 and four squares remain.
  ExpectRun(6, 44, std::string(7, char(254)) + "." + std::string(3, char(254)), 2);

  testing::Doc().fileName = "ART";
  ShowSave("A");
  ExpectRun(6, 43, "ART", 10);
  EXPECT_EQ(CharAt(6, 46), 4);
  ExpectRun(6, 47, std::string(4, char(254)) + ".", 2);

  // The extension field starts with the format's own extension.
  ShowSave("T\r");
  ExpectRun(6, 43, "ART", 10);
  // Enter moves on to the extension, and the place after the name then holds a space instead of
  // the glyph.
  EXPECT_EQ(CharAt(6, 46), ' ');
  ExpectRun(6, 52, "TD", 10);
  EXPECT_EQ(CharAt(6, 54), 4);
  EXPECT_EQ(AttrAt(6, 54), 15);
}

TEST_F(FileDialogLayout, LoadBoxShowsThePathAndTheListInItsColours) {
  // The trailing slash is needed because the box shows path and pattern joined directly.
  testing::Session().loadPath = dir_.path().string() + "/";
  testing::WriteBytes(dir_.File("one.ans"), "x");
  ShowLoad("");
  EXPECT_NE(RowText(1).find("Load File:"), std::string::npos);
  EXPECT_NE(RowText(1).find("[Alt+L]"), std::string::npos);
  ExpectRun(3, 6, testing::Session().loadPath + "*.*", 15);
  // The name is padded to eight places before the extension, making 12 cells; the next entry
  // starts 14 columns on, at 20.
  ExpectRun(4, 6, "one     .ans", 10);  // the highlight
  ExpectRun(4, 20, std::string(14, ' '), 2);

  // Entries come in directory order: the first is highlighted, the second
  // is in the list's green.
  testing::WriteBytes(dir_.File("two.ans"), "x");
  ShowLoad("");
  EXPECT_EQ(RunAt(4, 6, 12).attribute, 10);
  EXPECT_EQ(RunAt(4, 20, 12).attribute, 2);
  std::string both = RunAt(4, 6, 12).text + RunAt(4, 20, 12).text;
  EXPECT_TRUE(both == "one     .anstwo     .ans" || both == "two     .ansone     .ans") << both;

  // Neither file matches this pattern, so the message takes the first entry's place and its
  // highlight attribute.
  testing::Session().loadFilespec = "*.none";
  ShowLoad("");
  ExpectRun(4, 6, "No files found", 10);
}

// The test name counts from 1, the checks from 0, hence row 7 and column 10. The glyph follows the
// starting text: column 12 after "./", 13 after "*.*".
TEST_F(FileDialogLayout, PathAndPatternBoxesHoldTheirFieldAtRowEightColumnEleven) {
  testing::Session().loadPath = "./";
  for (const char* key : {"P", "M"}) {
    ShowLoad(key);
    bool path = std::string(key) == "P";
    std::string title = RowText(5);
    EXPECT_NE(title.find(path ? "Load File [Path]:" : "Load File [Filespec]:"), std::string::npos)
        << key;
    EXPECT_NE(title.find("[]"), std::string::npos) << key;  // the empty hot key
    std::string start = path ? "./" : "*.*";
    ExpectRun(7, 10, start, 10);
    EXPECT_EQ(CharAt(7, 10 + int(start.size())), 4) << key;
    EXPECT_EQ(AttrAt(7, 10 + int(start.size())), 15) << key;
  }
}

}  // namespace
}  // namespace cellsmith
