/*
 * Drives the dialog for title, author and group with scripted keys, then the whole editor, and
 * checks the document, the screen and the saved bytes. The fixture's tests call SauceDialog on the
 * document the test helpers share, and get true when the dialog ended by itself, false when the
 * keys ran out while it still waited. The SauceInTheEditor tests replay whole editing sessions in
 * a temporary directory and follow the record through save, New, load, undo and redo.
 */
#include "cellsmith/dialogs/sauce_dialog.h"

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
using platform::headless::Session;
using testing::ReadBytes;
using testing::RecordText;
using testing::RunDialog;
using testing::ScreenShows;
using testing::TempDir;

// The document and session outlive a test, so they are reset on both sides: earlier leftovers
// can't reach the dialog, and the credits set here can't reach later tests.
class SauceDialogTest : public ::testing::Test {
 protected:
  SauceDialogTest() { testing::ResetEditor(); }
  ~SauceDialogTest() override { testing::ResetEditor(); }
  bool Edit(const Script& script) {
    Session session(script);
    return RunDialog([&] { SauceDialog(testing::Doc(), testing::Session()); });
  }
};

TEST_F(SauceDialogTest, ShowsTheFieldsWithWhatTheyHold) {
  testing::Doc().sauce.title = "Night Harbour";
  testing::Doc().sauce.author = "kestrel";
  testing::Doc().hasSauce = true;
  EXPECT_FALSE(Edit(Script{}));  // still waiting in the title field
  EXPECT_TRUE(ScreenShows("SAUCE:"));
  EXPECT_TRUE(ScreenShows("[Alt+T]"));
  // Row 7: the title after its label, its places marked up to 35.
  std::string row = RowText(6);
  size_t title = row.find("Title  : Night Harbour");
  ASSERT_NE(title, std::string::npos) << row;
  EXPECT_EQ(title, 16u);
  EXPECT_NE(RowText(7).find("Author : kestrel"), std::string::npos);
  EXPECT_NE(RowText(8).find("Group  : "), std::string::npos);
}

// Each Enter takes one field and moves to the next, and the third ends the dialog. Of 40 t's the
// title keeps 35, and of 25 a's the author keeps 20.
TEST_F(SauceDialogTest, EnterInEveryFieldKeepsTheTextsCutToTheirWidths) {
  ASSERT_TRUE(Edit(Script{}.Keys(std::string(40, 't') + "\r" + std::string(25, 'a') + "\rTide\r")));
  EXPECT_EQ(testing::Doc().sauce.title, std::string(35, 't'));
  EXPECT_EQ(testing::Doc().sauce.author, std::string(20, 'a'));
  EXPECT_EQ(testing::Doc().sauce.group, "Tide");
  EXPECT_TRUE(testing::Doc().hasSauce);
}

TEST_F(SauceDialogTest, EscInAnyFieldLeavesAllAsTheyWere) {
  testing::Doc().sauce.title = "old";
  testing::Doc().sauce.group = "crew";
  testing::Doc().hasSauce = true;
  // Esc comes in the first, second and third field in turn. The fields already taken with Enter
  // must not reach the document either, so nothing is stored before the last Enter.
  for (const char* keys : {"\x1b", "X\r\x1b", "X\rY\r\x1b"}) {
    ASSERT_TRUE(Edit(Script{}.Keys(keys))) << keys;
    EXPECT_EQ(testing::Doc().sauce.title, "old") << keys;
    EXPECT_EQ(testing::Doc().sauce.author, "") << keys;
    EXPECT_EQ(testing::Doc().sauce.group, "crew") << keys;
  }
  ASSERT_TRUE(Edit(Script{}.Keys("\x1b")));
  // The title and group are still filled here, yet Esc must not turn them into a record when there
  // was none.
  testing::Doc().hasSauce = false;
  ASSERT_TRUE(Edit(Script{}.Keys("\x1b")));
  EXPECT_FALSE(testing::Doc().hasSauce);
}

TEST_F(SauceDialogTest, ThreeEmptyFieldsGiveNoRecord) {
  ASSERT_TRUE(Edit(Script{}.Keys("\r\r\r")));
  EXPECT_FALSE(testing::Doc().hasSauce);
}

TEST(SauceInTheEditor, SetWithAltTSavedWithTheArtClearedByNew) {
  TempDir dir;
  testing::InDirectory in(dir.path());
  Script script;
  script.Keys("Hi").Ext(ScanCode::AltT).Keys("Harbour\rkes\rTide\r");
  script.Ext(ScanCode::AltS).Keys("Ademo\r\r");  // ANSI
  script.Ext(ScanCode::AltF).Keys("\r");         // New
  script.Ext(ScanCode::Home).Keys("Yo").Ext(ScanCode::AltS).Keys("Aplain\r\r");
  testing::RunEditorWith(script);
  std::string saved = ReadBytes(dir.File("demo.ANS"));
  // The art takes 17 bytes: reset 4, clear 4, "Hi" 2, reset 4, line end 2 and the end-of-file mark
  // 1. The 128-byte record follows, with the title at 7, the author at 7 + 35 = 42 and the group
  // at 42 + 20 = 62.
  EXPECT_EQ(saved.substr(0, 17), "\x1b[0m\x1b[2JHi\x1b[0m\r\n\x1a");
  EXPECT_EQ(saved.size(), 17u + 128u);
  EXPECT_EQ(RecordText(saved, 0, 7), "SAUCE00");
  EXPECT_EQ(RecordText(saved, 7, 35), "Harbour");
  EXPECT_EQ(RecordText(saved, 42, 20), "kes");
  EXPECT_EQ(RecordText(saved, 62, 20), "Tide");
  EXPECT_EQ(ReadBytes(dir.File("plain.ANS")), "\x1b[0m\x1b[2JYo\x1b[0m\r\n");
  EXPECT_FALSE(testing::Doc().hasSauce);
}

TEST(SauceInTheEditor, LoadingAFileWithoutARecordClearsTheMetadata) {
  TempDir dir;
  testing::InDirectory in(dir.path());
  testing::WriteBytes(dir.File("plain.ans"), "Yo\r\n");
  Script script;
  script.Ext(ScanCode::AltT).Keys("Harbour\r\r\r");
  script.Ext(ScanCode::AltL).Keys("\r");                    // the one file listed
  // Five backspaces rub out "plain" before the new name is typed. The lower-case extension in
  // again.ans comes from the loaded file.
  script.Ext(ScanCode::AltS).Keys("A\b\b\b\b\bagain\r\r");  // the name proposed is "plain"
  testing::RunEditorWith(script);
  EXPECT_EQ(testing::Doc().sauce.title, "");
  EXPECT_EQ(ReadBytes(dir.File("again.ans")), "\x1b[0m\x1b[2JYo\x1b[0m\r\n");
}

TEST(SauceInTheEditor, UndoingALoadBringsBackTheCreditsOfTheArtBefore) {
  // A load replaces the canvas and its record together; undoing it must not
  // leave the loaded file's credits on the earlier art, or the next save
  // would sign it with them.
  TempDir dir;
  testing::InDirectory in(dir.path());
  testing::WriteBytes(dir.File("plain.ans"), "Yo\r\n");
  Script script;
  script.Keys("Hi").Ext(ScanCode::AltT).Keys("Harbour\rkes\r\r");
  // plain.ans, without a record, through the File menu, which loads over the
  // art in hand.
  script.Ext(ScanCode::AltF).Ext(ScanCode::Down).Keys("\r\r");
  script.Ext(ScanCode::AltZ);
  testing::RunEditorWith(script);
  EXPECT_TRUE(testing::Doc().hasSauce);
  EXPECT_EQ(testing::Doc().sauce.title, "Harbour");
  EXPECT_EQ(testing::Doc().sauce.author, "kes");
  EXPECT_EQ(testing::Doc().fileName, "");

  // The script still holds its earlier keys, so this second run replays the whole session and then
  // redoes the load, which must take the credits away again.
  script.Ext(ScanCode::AltR);
  testing::RunEditorWith(script);
  EXPECT_FALSE(testing::Doc().hasSauce);
  EXPECT_EQ(testing::Doc().sauce.title, "");
}

}  // namespace
}  // namespace cellsmith
