/*
 * Drives the whole editor with scripted keys and checks that a project file records edits as they
 * are typed. SaveAsProject first turns the art in hand into a project, so that the keys typed
 * after it are kept as steps; TypedSteps or a second run of the editor then looks at what the file
 * holds. The tests work in a temporary folder, so a bare name such as "piece" becomes piece.CSM
 * there.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::Script;

// Each typed key's step as a row: the character it put in, before and after.
std::string TypedSteps(const std::string& path) {
  std::string rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT cells_before, cells_after FROM steps ORDER BY sequence", -1,
                     &statement, nullptr);
  // A failed prepare leaves the statement null; the result is then an empty string, which fails
  // the caller's comparison.
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    const auto* before = static_cast<const uint8_t*>(sqlite3_column_blob(statement, 0));
    const auto* after = static_cast<const uint8_t*>(sqlite3_column_blob(statement, 1));
    // Four bytes of index, two of count and two of cell make 8, so a step of any other size gives
    // "?" instead of being misread. Only the index's low byte is printed, enough for cells 0 to
    // 255.
    if (sqlite3_column_bytes(statement, 0) != 8 || sqlite3_column_bytes(statement, 1) != 8) {
      rows += "?";
      continue;
    }
    // One run of one cell: index, count, then character and attribute.
    rows +=
        std::to_string(before[0]) + ":" + std::to_string(before[6]) + ">" + char(after[6]) + " ";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Alt+S, P, the name: the art in hand becomes a project.
Script SaveAsProject(const std::string& name) {
  Script script;
  script.Ext(ScanCode::AltS).Keys("P" + name + "\r\r");
  return script;
}

TEST(ProjectInTheEditor, EveryTypedKeyIsARowOfSteps) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  Script script = SaveAsProject("piece");
  script.Keys("hey");
  testing::RunEditorWith(script);
  EXPECT_EQ(testing::Doc().fileName, "piece");
  EXPECT_EQ(TypedSteps(dir.File("piece.CSM")), "0:0>h 1:0>e 2:0>y ");
}

// A session that ends without a save leaves its steps in the file; the
// next one shows them and undoes into them.
TEST(ProjectInTheEditor, UndoReachesIntoTheSessionBefore) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  Script first = SaveAsProject("piece");
  // Alt+Z takes back "b", so "c" lands in column 1 and three steps are left to undo: a, c and d.
  first.Keys("ab").Ext(ScanCode::AltZ).Keys("cd");
  testing::RunEditorWith(first);
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 3), "acd");
  std::string after, afterUndo, afterTwo;
  Script second;
  second.Call([&] { after = testing::CanvasLineText(0).substr(0, 3); })
      .Ext(ScanCode::AltZ)
      .Call([&] { afterUndo = testing::CanvasLineText(0).substr(0, 3); })
      .Ext(ScanCode::AltZ)
      .Ext(ScanCode::AltZ)
      .Call([&] { afterTwo = testing::CanvasLineText(0).substr(0, 3); });
  testing::RunEditorWith(second, {}, dir.File("piece.CSM"));
  EXPECT_EQ(after, "acd");
  // An undone cell holds character 0, not a space; a plain literal would end at the first zero.
  EXPECT_EQ(afterUndo, std::string("ac") + '\0');
  EXPECT_EQ(afterTwo, std::string("\0\0\0", 3));
}

TEST(ProjectInTheEditor, ANewerProjectIsRefusedAndTheArtStays) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  testing::RunEditorWith(SaveAsProject("newer"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.File("newer.CSM").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  bool told = false;
  Script script;
  script.Keys("Hi").Ext(ScanCode::AltL).Keys("\r");
  script.Call([&] { told = testing::ScreenShows("was written by a newer cellsmith"); }).Keys("x");
  testing::RunEditorWith(script);
  EXPECT_TRUE(told);
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 2), "Hi");
}

}  // namespace
}  // namespace cellsmith
