// Several documents open at once: Alt+N, Alt+1-9, Alt+W, Alt+L into a new
// document over unsaved art, a block carried from one to another, and the
// Exit prompt's word on unsaved changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::CharAt;
using platform::headless::RowText;
using testing::RunEditorWith;
using testing::Script;

Workspace& W() { return EditorWorkspace(); }
char At(size_t document, int column, int line) {
  return char(CanvasCell(W().documents[document]->canvas, column, line)[0]);
}
// The document field of the status line, columns 54-58 of row 23.
std::string DocumentField() { return testing::Glyphs(RowText(23).substr(54, 5)); }

TEST(Documents, AltNOpensABlankOneAndAltNumbersSwitchWhereThePersonLeftEach) {
  Script script;
  script.Keys("one").Ext(ScanCode::Down);
  script.Ext(ScanCode::AltN).Keys("two");
  RunEditorWith(script);
  ASSERT_EQ(W().documents.size(), 2u);
  EXPECT_EQ(W().current, 1u);
  EXPECT_EQ(At(1, 0, 0), 't');
  EXPECT_EQ(At(0, 0, 0), 'o');
  EXPECT_EQ(DocumentField(), "▌2/2▐");

  script.Ext(ScanCode::Alt1);
  RunEditorWith(script);
  EXPECT_EQ(W().current, 0u);
  EXPECT_EQ(testing::Session().cursor.column, 3);
  EXPECT_EQ(testing::Session().cursor.line, 1);
  EXPECT_EQ(CharAt(0, 0), 'o');
  EXPECT_EQ(DocumentField(), "▌1/2▐");
  // A number without a document does nothing.
  RunEditorWith(Script(script).Ext(ScanCode(int(ScanCode::Alt1) + 4)));
  EXPECT_EQ(W().current, 0u);
}

TEST(Documents, ABlockCopiedInOnePastesIntoAnother) {
  Script script;
  script.Keys("abc").Ext(ScanCode::Home).Ext(ScanCode::AltB).Ext(ScanCode::Right);
  script.Ext(ScanCode::Right).Keys("c");
  script.Ext(ScanCode::AltN).Ext(ScanCode::Right).Ext(ScanCode::AltP);
  RunEditorWith(script);
  EXPECT_EQ(W().current, 1u);
  EXPECT_EQ(At(1, 1, 0), 'a');
  EXPECT_EQ(At(1, 3, 0), 'c');
  EXPECT_EQ(CharAt(0, 1), 'a');
}

TEST(Documents, CloseAsksOnlyWhenThereAreUnsavedChanges) {
  Script typed = Script().Keys("x").Ext(ScanCode::AltN).Keys("y").Ext(ScanCode::AltW);
  RunEditorWith(typed);
  EXPECT_NE(RowText(7).find("The art has unsaved changes."), std::string::npos);
  EXPECT_NE(RowText(6).find("Save, Discard or Cancel (Esc)"), std::string::npos) << RowText(6);

  // Esc keeps it; keys that are no answer are passed over.
  RunEditorWith(Script(typed).Keys("yn\r").Key("\x1b"));
  EXPECT_EQ(W().documents.size(), 2u);
  EXPECT_EQ(At(1, 0, 0), 'y');

  RunEditorWith(Script(typed).Keys("d"));
  ASSERT_EQ(W().documents.size(), 1u);
  EXPECT_EQ(At(0, 0, 0), 'x');
  EXPECT_EQ(CharAt(0, 0), 'x');
  EXPECT_EQ(DocumentField(), "█████") << "one document: no field";

  // Unchanged art closes at once; the last one closed leaves a blank canvas.
  RunEditorWith(Script().Ext(ScanCode::AltN).Ext(ScanCode::AltW).Ext(ScanCode::AltW));
  ASSERT_EQ(W().documents.size(), 1u);
  EXPECT_EQ(At(0, 0, 0), 0);
}

// S is Alt+S's save dialog: the art closes once it is saved, and stays open
// when the save is cancelled or fails.
TEST(Documents, CloseSavesFirstAndKeepsTheArtWhenTheSaveDoesNotHappen) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  Script typed = Script().Keys("x").Ext(ScanCode::AltN).Keys("y").Ext(ScanCode::AltW).Keys("S");

  RunEditorWith(Script(typed).Keys("\rKEPT\r\r"));
  ASSERT_EQ(W().documents.size(), 1u);
  EXPECT_EQ(At(0, 0, 0), 'x');
  std::string saved = testing::ReadBytes(dir.File("KEPT.BIN"));
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], 'y');

  RunEditorWith(Script(typed).Key("\x1b"));
  ASSERT_EQ(W().documents.size(), 2u) << "a cancelled save closes nothing";
  EXPECT_EQ(At(1, 0, 0), 'y');

  // A folder of the name: the write fails and the art stays.
  std::filesystem::create_directory(dir.File("TAKEN.BIN"));
  RunEditorWith(Script(typed).Keys("\rTAKEN\r\r"));
  EXPECT_TRUE(testing::ScreenShows("Error:")) << "the write failed as it should";
  RunEditorWith(Script(typed).Keys("\rTAKEN\r\r").Key("\r"));
  EXPECT_FALSE(testing::ScreenShows("Error:"));
  ASSERT_EQ(W().documents.size(), 2u) << "a failed save closes nothing";
  EXPECT_EQ(At(1, 0, 0), 'y');
}

TEST(Documents, ClosingOneInTheMiddleHandsTheOneBefore) {
  // Three documents, each with its own first character; the middle one
  // closes (Discard for its unsaved change).
  Script script;
  script.Keys("a").Ext(ScanCode::AltN).Keys("b").Ext(ScanCode::AltN).Keys("c");
  script.Ext(ScanCode(int(ScanCode::Alt1) + 1)).Ext(ScanCode::AltW).Keys("d");
  RunEditorWith(script);
  ASSERT_EQ(W().documents.size(), 2u);
  EXPECT_EQ(W().current, 0u);
  EXPECT_EQ(At(0, 0, 0), 'a');
  EXPECT_EQ(At(1, 0, 0), 'c');
  EXPECT_EQ(CharAt(0, 0), 'a');
  EXPECT_EQ(DocumentField(), "▌1/2▐");
}

TEST(Documents, TheFieldIsRedrawnWhenTheDisplayChangesSize) {
  Script script;
  script.Ext(ScanCode::AltN).Resize(100, 30).Idle(2);
  RunEditorWith(script);
  ASSERT_EQ(W().documents.size(), 2u);
  // The status line's rows move down with the display's height.
  EXPECT_EQ(testing::Glyphs(RowText(28).substr(54, 5)), "▌2/2▐");
}

TEST(Documents, AltLOverUnsavedArtLoadsIntoADocumentOfItsOwn) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  testing::WriteBytes(dir.File("pic.ans"), "PIC\r\n");
  RunEditorWith(Script().Keys("mine").Ext(ScanCode::AltL).Keys("\r"));
  ASSERT_EQ(W().documents.size(), 2u);
  EXPECT_EQ(W().current, 1u);
  EXPECT_EQ(At(0, 0, 0), 'm');
  EXPECT_EQ(At(1, 0, 0), 'P');
  EXPECT_EQ(testing::Doc().fileName, "pic");
  EXPECT_FALSE(HasUnsavedChanges(testing::Doc()));
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 0u) << "nothing before the load to undo";

  // Leaving the dialog loads nothing and takes the new document away again.
  RunEditorWith(Script().Keys("mine").Ext(ScanCode::AltL).Keys("\x1b"));
  EXPECT_EQ(W().documents.size(), 1u);
  EXPECT_EQ(At(0, 0, 0), 'm');

  // Over saved or untouched art Alt+L loads in place, as always.
  RunEditorWith(Script().Ext(ScanCode::AltL).Keys("\r"));
  EXPECT_EQ(W().documents.size(), 1u);
  EXPECT_EQ(At(0, 0, 0), 'P');
}

TEST(Documents, ExitSaysHowManyHaveUnsavedChanges) {
  struct Case {
    Script script;
    std::string note;  // "" for none: the prompt is as it always was
  };
  const Case cases[] = {
      {Script(), ""},
      {Script().Keys("a"), "The art has unsaved changes."},
      {Script().Keys("a").Ext(ScanCode::AltN), "1 document has unsaved changes."},
      {Script().Keys("a").Ext(ScanCode::AltN).Keys("b"), "2 documents have unsaved changes."},
  };
  for (const Case& c : cases) {
    RunEditorWith(Script(c.script).Ext(ScanCode::AltX));
    EXPECT_NE(RowText(6).find("Exit (Yes/No/Shell)"), std::string::npos) << c.note;
    if (c.note.empty()) {
      EXPECT_NE(RowText(7).find(std::string(3, char(220))), std::string::npos)
          << "the frame's bottom at row 8";
    } else {
      EXPECT_NE(RowText(7).find(c.note), std::string::npos) << c.note;
    }
  }
}

TEST(Documents, AShapeBegunInOneIsNotDrawnInAnother) {
  // Alt+D, L (line), Space for its first point, then to another document.
  Script script;
  script.Ext(ScanCode::AltD).Keys("l ").Ext(ScanCode::AltN).Ext(ScanCode::Right).Keys(" ");
  RunEditorWith(script);
  EXPECT_EQ(W().current, 1u);
  EXPECT_EQ(At(1, 0, 0), 0);
  EXPECT_EQ(At(1, 1, 0), 0) << "the second Space only begins a line here";
  EXPECT_EQ(At(0, 0, 0), 0);
}

TEST(Documents, NineAreTheMost) {
  Script script;
  for (int i = 0; i < 9; ++i) script.Ext(ScanCode::AltN);
  RunEditorWith(script);
  EXPECT_EQ(W().documents.size(), 9u);
  EXPECT_NE(RowText(6).find("Close a document first"), std::string::npos);
  RunEditorWith(Script(script).Keys(" ").Ext(ScanCode(int(ScanCode::Alt9))));
  EXPECT_EQ(W().current, 8u);
  EXPECT_EQ(DocumentField(), "▌9/9▐");
}

}  // namespace
}  // namespace cellsmith
