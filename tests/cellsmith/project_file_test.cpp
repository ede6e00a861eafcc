/*
 * Saves documents as project files, which are SQLite databases, and checks what comes back from
 * them, what steps they keep and which files are refused. Patterned and LayeredDocument build the
 * art, and ExpectSameArt compares it after a load. Count and RunSql open the file on a connection
 * of their own, to look inside it or to spoil it. SaveProject also ties the document to the file,
 * so a RecordStep that follows a save writes there without another save. The last test hands bytes
 * straight to the cell decoders, with no file between.
 */
#include "cellsmith/formats/project_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_steps.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

// A cel whose every cell differs from its neighbours', so that most of a
// project's bytes are cells.
Canvas Patterned(int columns, int lines, int seed) {
  // The bytes depend on the arguments alone, so a test can build the same canvas again to compare
  // with. With seed 0 they start 0, 7, 14, 22: cell 0 is (0, 7) and cell 1 is (14, 22).
  Canvas canvas = BlankCanvas(columns, lines);
  for (size_t i = 0; i < canvas.bytes.size(); ++i) {
    canvas.bytes[i] = uint8_t((i * 7 + size_t(seed) * 31 + i / 3) & 0xFF);
  }
  return canvas;
}

// Two layers (one hidden, one of them all clear cells) and three frames,
// with a font, a palette and a record with comments.
void LayeredDocument(Document& document) {
  // The second name holds quotes and SQL, so a name pasted into a statement instead of bound to it
  // would show.
  document.stack.layers = {Layer{"ink", true}, Layer{"sketch \"old\"; DROP TABLE cels", false}};
  document.stack.frameRate = 24;
  for (int f = 0; f < 3; ++f) {
    Frame frame;
    frame.cels.push_back(Patterned(120, 30, f));
    Canvas clear = BlankCanvas(120, 30);
    // BlankCanvas gives cells of attribute 7, which count as drawn; a clear cell has both bytes
    // zero. Bytes 10 and 11 then make cell 5 the one drawn cell.
    for (size_t i = 0; i < clear.bytes.size(); ++i) clear.bytes[i] = 0;
    clear.bytes[10] = 'x';
    clear.bytes[11] = 0x1E;
    frame.cels.push_back(clear);
    document.stack.frames.push_back(frame);
  }
  document.stack.layerInHand = 1;
  document.stack.frameInHand = 2;
  // The cel in hand lives in document.canvas and its slot in the stack is empty, so the copy has
  // to come before the slot is cleared. ExpectSameArt compares the slots too: a load must leave
  // the same gap.
  document.canvas = document.stack.frames[2].cels[1];
  document.stack.frames[2].cels[1] = Canvas{};
  document.fileName = "piece";
  document.hasSauce = true;
  document.sauce.title = "Title";
  document.sauce.author = "Artist";
  document.sauce.group = "Group";
  document.sauce.date = "20270104";
  document.sauce.dataType = kSauceCharacterData;
  document.sauce.fileType = kSauceAnsiFile;
  document.sauce.tinfo1 = 120;
  document.sauce.tinfo2 = 30;
  document.sauce.flags = kSauceIceColourFlag;
  document.sauce.fontName = "IBM VGA";
  document.sauce.comments = {"first line", "second line"};
  document.font.assign(16 * 256, 0);
  for (size_t i = 0; i < document.font.size(); ++i) document.font[i] = uint8_t(i * 13);
  document.fontHeight = 16;
  for (int i = 0; i < 48; ++i) document.palette.push_back(uint8_t(63 - i));
  document.iceColor = -1;
}

// The size checks keep the loops inside both vectors. A failed ASSERT leaves only this function,
// and the calling test goes on. The file name is not compared.
void ExpectSameArt(const Document& a, const Document& b) {
  EXPECT_EQ(a.canvas, b.canvas);
  ASSERT_EQ(a.stack.layers.size(), b.stack.layers.size());
  for (size_t i = 0; i < a.stack.layers.size(); ++i) {
    EXPECT_EQ(a.stack.layers[i].name, b.stack.layers[i].name);
    EXPECT_EQ(a.stack.layers[i].visible, b.stack.layers[i].visible);
  }
  ASSERT_EQ(a.stack.frames.size(), b.stack.frames.size());
  for (size_t f = 0; f < a.stack.frames.size(); ++f) {
    EXPECT_EQ(a.stack.frames[f].cels, b.stack.frames[f].cels) << "frame " << f;
  }
  EXPECT_EQ(a.stack.layerInHand, b.stack.layerInHand);
  EXPECT_EQ(a.stack.frameInHand, b.stack.frameInHand);
  EXPECT_EQ(a.stack.frameRate, b.stack.frameRate);
  EXPECT_EQ(a.hasSauce, b.hasSauce);
  EXPECT_EQ(a.sauce, b.sauce);
  EXPECT_EQ(a.font, b.font);
  EXPECT_EQ(a.fontHeight, b.fontHeight);
  EXPECT_EQ(a.palette, b.palette);
  EXPECT_EQ(a.iceColor, b.iceColor);
}

int64_t Count(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // Stays -1 when the open, the prepare or the first step fails, so a failure cannot pass for a
  // count of 0.
  int64_t value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open makes a file that is not there, which the foreign case below relies on after
  // removing the project.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(ProjectFile, LayersFramesAndFactsComeBackAsSaved) {
  testing::TempDir dir;
  Document saved;
  LayeredDocument(saved);
  std::string path = dir.File("piece.CSM");
  ASSERT_EQ(SaveProject(saved, path), 0);
  EXPECT_EQ(StepsFile(saved), path);
  Document loaded;
  ASSERT_EQ(LoadProject(loaded, path), 0);
  ExpectSameArt(saved, loaded);
  EXPECT_EQ(Count(path, "SELECT count(*) FROM layers"), 2);
  EXPECT_EQ(Count(path, "SELECT count(*) FROM frames"), 3);
  // Two layers in three frames make six, the cel in hand among them although its slot in the stack
  // is empty.
  EXPECT_EQ(Count(path, "SELECT count(*) FROM cels"), 6);
  // Recognised by its header whatever its name.
  std::string renamed = dir.File("piece.ans");
  ASSERT_EQ(SaveProject(saved, renamed), 0);
  EXPECT_EQ(FormatForFile(renamed, "ans"), FileFormat::Project);
}

// A flat document is one layer, one frame, one cel, and comes back flat.
TEST(ProjectFile, AFlatDocumentStaysFlat) {
  testing::TempDir dir;
  Document saved;
  saved.canvas = Patterned(80, 50, 3);
  std::string path = dir.File("flat.CSM");
  ASSERT_EQ(SaveProject(saved, path), 0);
  EXPECT_EQ(Count(path, "SELECT count(*) FROM cels"), 1);
  Document loaded;
  ASSERT_EQ(LoadProject(loaded, path), 0);
  // The file's one layer and one frame must not turn into a stack on loading.
  EXPECT_TRUE(loaded.stack.layers.empty());
  EXPECT_TRUE(loaded.stack.frames.empty());
  ExpectSameArt(saved, loaded);
}

// Steps taken after a save are in the file at once: a session that ends
// without saving (or is killed) comes back with them, and undo reaches into
// it.
TEST(ProjectFile, StepsAreKeptAndUndoneAfterAReopen) {
  testing::TempDir dir;
  std::string path = dir.File("steps.CSM");
  {
    Document document;
    ASSERT_EQ(SaveProject(document, path), 0);
    for (int i = 0; i < 3; ++i) {
      CanvasCell(document.canvas, i, 0)[0] = uint8_t('a' + i);
      // The place after the step puts the cursor one column past the character, so the step for
      // "c" ends at column 3, which the redo below checks.
      RecordStep(document, EditPlace{}, EditPlace{{int16_t(i + 1), 0}, 0, 0});
    }
    TakeUndoStep(document);  // "c" is taken back...
    TakeRedoStep(document);  // ...and given again
    CanvasCell(document.canvas, 5, 1)[1] = 0x4F;
    RecordStep(document, EditPlace{}, EditPlace{});
    EXPECT_EQ(StepsFailure(document), 0);
  }  // no save
  // Undo and redo add rows of their own rather than removing any: three letters, one undo, one
  // redo and the colour change make six, and only the undo has taken = 1.
  EXPECT_EQ(Count(path, "SELECT count(*) FROM steps"), 6);
  EXPECT_EQ(Count(path, "SELECT count(*) FROM steps WHERE taken = 1"), 1);
  Document reopened;
  ProjectHistory history;
  ASSERT_EQ(LoadProject(reopened, path, &history), 0);
  EXPECT_EQ(CanvasCell(reopened.canvas, 2, 0)[0], 'c');
  EXPECT_EQ(CanvasCell(reopened.canvas, 5, 1)[1], 0x4F);
  // Loading folds the six rows into the steps that still stand: a, b, c and the colour change, all
  // of them done.
  ASSERT_EQ(history.steps.size(), 4u);
  EXPECT_EQ(history.done, 4u);
  RestoreHistory(reopened, history.steps, history.done);
  EXPECT_FALSE(HasUnsavedChanges(reopened));
  StepShown shown = TakeUndoStep(reopened);
  EXPECT_TRUE(shown.taken);
  // Back to the blank canvas's attribute, 7.
  EXPECT_EQ(CanvasCell(reopened.canvas, 5, 1)[1], 7);
  TakeUndoStep(reopened);
  EXPECT_EQ(CanvasCell(reopened.canvas, 2, 0)[0], 0);
  EXPECT_EQ(CanvasCell(reopened.canvas, 1, 0)[0], 'b');
  shown = TakeRedoStep(reopened);
  EXPECT_EQ(shown.place.cursor.column, 3);
  EXPECT_EQ(CanvasCell(reopened.canvas, 2, 0)[0], 'c');
}

// Saving again writes the cels whole and keeps every step.
TEST(ProjectFile, SavingAgainKeepsTheSteps) {
  testing::TempDir dir;
  std::string path = dir.File("again.CSM");
  Document document;
  ASSERT_EQ(SaveProject(document, path), 0);
  CanvasCell(document.canvas, 0, 0)[0] = 'q';
  RecordStep(document, EditPlace{}, EditPlace{});
  ASSERT_EQ(SaveProject(document, path), 0);
  CanvasCell(document.canvas, 1, 0)[0] = 'r';
  RecordStep(document, EditPlace{}, EditPlace{});
  StopKeepingSteps(document);
  // The step before the second save is packed, the one after is a row.
  EXPECT_EQ(Count(path, "SELECT count(*) FROM steps"), 1);
  EXPECT_EQ(Count(path, "SELECT count(*) FROM step_packs"), 1);
  // The second save covers step 1, and numbering goes on from there: the row left in steps is
  // number 2, not 1 again.
  EXPECT_EQ(Count(path, "SELECT saved_through FROM facts"), 1);
  EXPECT_EQ(Count(path, "SELECT sequence FROM steps"), 2);
  Document reopened;
  ProjectHistory history;
  ASSERT_EQ(LoadProject(reopened, path, &history), 0);
  EXPECT_EQ(reopened.canvas, document.canvas);
  EXPECT_EQ(history.steps.size(), 2u);
}

// Ways to spoil a saved project. The last three leave its art alone and only add to the schema.
// Failure messages print the number, from 0 for kTruncated to 8 for kTable.
enum class Damage {
  kTruncated,
  kFlipped,
  kForeign,
  kNewer,
  kNotSqlite,
  kEmpty,
  kTrigger,
  kView,
  kTable
};

struct RefusalCase {
  Damage damage;
  int error;
  const char* text;  // what the user is told
};

TEST(ProjectFile, RefusedFilesLeaveTheDocumentAlone) {
  const RefusalCase cases[] = {
      {Damage::kTruncated, EBADMSG, "damaged"},
      {Damage::kFlipped, EBADMSG, "damaged"},
      {Damage::kForeign, kProjectForeign, "not a cellsmith project"},
      {Damage::kNewer, kProjectNewer, "was written by a newer cellsmith"},
      {Damage::kNotSqlite, kProjectForeign, "not a cellsmith project"},
      {Damage::kEmpty, kProjectForeign, "not a cellsmith project"},
      // A project is data: what its schema would run with our own writes
      // (a trigger emptying the cels with every step) makes it no project.
      {Damage::kTrigger, kProjectForeign, "not a cellsmith project"},
      {Damage::kView, kProjectForeign, "not a cellsmith project"},
      {Damage::kTable, kProjectForeign, "not a cellsmith project"},
  };
  for (const RefusalCase& c : cases) {
    testing::TempDir dir;
    std::string path = dir.File("bad.CSM");
    {
      Document saved;
      // 64,000 bytes of varied cells, so that the middle of the file, where bytes are cut or
      // flipped below, falls among cells.
      saved.canvas = Patterned(80, 400, 9);
      ASSERT_EQ(SaveProject(saved, path), 0);
    }
    std::string bytes = testing::ReadBytes(path);
    switch (c.damage) {
      case Damage::kTruncated: testing::WriteBytes(path, bytes.substr(0, bytes.size() / 2)); break;
      case Damage::kFlipped:
        // XOR with a value other than zero changes each of the 16 bytes, while the file keeps its
        // length and its header.
        for (size_t i = 0; i < 16; ++i) bytes[bytes.size() / 2 + i] ^= 0x5A;
        testing::WriteBytes(path, bytes);
        break;
      case Damage::kForeign:
        // The new database has a table named facts, as a project does, but not a project's
        // columns: the name alone must not be enough.
        std::remove(path.c_str());
        RunSql(path, "CREATE TABLE facts (name TEXT); INSERT INTO facts VALUES ('x')");
        break;
      case Damage::kNewer:
        RunSql(path, "PRAGMA user_version = " + std::to_string(kProjectVersion + 1));
        break;
      case Damage::kNotSqlite: testing::WriteBytes(path, "SQLite format 2 and then some"); break;
      // SQLite takes an empty file for an empty database, so opening it is no proof of a project.
      case Damage::kEmpty: testing::WriteBytes(path, ""); break;
      case Damage::kTrigger:
        RunSql(path, "CREATE TRIGGER t AFTER INSERT ON steps BEGIN DELETE FROM cels; END");
        break;
      case Damage::kView: RunSql(path, "CREATE VIEW v AS SELECT * FROM cels"); break;
      case Damage::kTable: RunSql(path, "CREATE TABLE more (x)"); break;
    }
    Document inHand;
    // Values unlike the saved art's, so that a load that fails halfway would show in the checks
    // below.
    inHand.canvas = Patterned(40, 10, 1);
    inHand.fileName = "keep";
    inHand.palette.assign(48, 1);
    std::string notice;
    int error = ReadArtFile(inHand, dir.path().string() + "/", "bad.CSM", notice);
    EXPECT_EQ(error, c.error) << int(c.damage);
    EXPECT_NE(std::string(ReadFailureText(error)).find(c.text), std::string::npos)
        << int(c.damage) << ": " << ReadFailureText(error);
    EXPECT_EQ(inHand.canvas, Patterned(40, 10, 1));
    EXPECT_EQ(inHand.fileName, "keep");
    EXPECT_EQ(inHand.palette, std::vector<uint8_t>(48, 1));
    EXPECT_TRUE(inHand.stack.layers.empty());
  }
}

// A step written by hand with cells that lie outside the canvas is refused,
// not written past the cel.
TEST(ProjectFile, AStepOutsideItsCelIsRefused) {
  testing::TempDir dir;
  std::string path = dir.File("wild.CSM");
  {
    Document document;
    document.canvas = BlankCanvas(10, 2);
    ASSERT_EQ(SaveProject(document, path), 0);
    CanvasCell(document.canvas, 9, 1)[0] = 'z';
    RecordStep(document, EditPlace{}, EditPlace{});
  }
  // The run's first cell (19, the last) becomes 40 000.
  RunSql(path, "UPDATE steps SET cells_after = X'409C00000100' || substr(cells_after, 7)");
  // 40,000 is 9C40 in hex, stored low byte first as 40 9C 00 00, and 01 00 is the count. SQL's
  // substr counts from 1, so 7 keeps the character and attribute as they were.
  Document document;
  EXPECT_EQ(LoadProject(document, path), EBADMSG);
}

}  // namespace
}  // namespace cellsmith

namespace cellsmith {
namespace {

// What a file's bytes claim is never taken on trust: runs and packed cells
// that reach past the cel, or stop short of it, are refused.
TEST(ProjectCodec, BytesThatDoNotFitTheCelAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> runs;
  };
  // A run is a four-byte first cell, a two-byte count, both low byte first, then two bytes a cell.
  // The canvas has cells 0 to 19, so a run at 20 starts outside, and three cells from 18 would
  // reach cell 20.
  const Case runs[] = {
      {"first cell past the end", {20, 0, 0, 0, 1, 0, 'x', 7}},
      {"count past the end", {18, 0, 0, 0, 3, 0, 'x', 7, 'y', 7, 'z', 7}},
      {"cells cut short", {0, 0, 0, 0, 2, 0, 'x', 7}},
      {"header cut short", {0, 0, 0}},
  };
  for (const Case& c : runs) {
    Canvas canvas = BlankCanvas(10, 2);
    EXPECT_FALSE(PutRuns(c.runs.data(), c.runs.size(), canvas)) << c.what;
    // A run must be checked before its cells are put: in the second case the first two would fit.
    EXPECT_EQ(canvas, BlankCanvas(10, 2)) << c.what;
  }
  const Case packed[] = {
      {"a repeat past the end", {255, 'x', 7}},
      {"literal cells past the end", {20, 'x', 7}},
      {"too few cells", {128, 'x', 7}},
      {"a repeat without its cell", {140, 'x'}},
  };
  for (const Case& c : packed) {
    Canvas canvas = BlankCanvas(10, 2);
    // Only the refusal is checked here, not what the canvas holds after it.
    EXPECT_FALSE(UnpackCells(c.runs.data(), c.runs.size(), canvas)) << c.what;
  }
  Canvas canvas = BlankCanvas(10, 2);
  // A first byte of 145 repeats the next cell 145 - 126 = 19 times; a 0 is followed by one cell as
  // it is. Together they fill the 20 cells exactly.
  std::vector<uint8_t> whole = {145, 'x', 7, 0, 'y', 1};  // 19 x's and a y
  EXPECT_TRUE(UnpackCells(whole.data(), whole.size(), canvas));
  // Byte 36 is the character of cell 18, the last of the repeat, and byte 38 that of cell 19.
  EXPECT_EQ(canvas.bytes[36], 'x');
  EXPECT_EQ(canvas.bytes[38], 'y');
  // Packing must give the same bytes again, not just bytes that unpack to the same cells.
  EXPECT_EQ(PackCells(canvas), whole);
}

}  // namespace
}  // namespace cellsmith
