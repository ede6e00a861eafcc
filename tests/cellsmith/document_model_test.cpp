// The document apart from the person editing it: canvases of any size, each
// document with its own history, and the session's clipboard carried from one
// document to another.
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/app/key_table.h"
#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/screen/undo_view.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ExtendedKey;
using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using testing::RunEditorWith;
using testing::Script;

using testing::SizedDocument;

// Sizes are clamped to between 1 and 1000 columns and 1 and 10,000 lines, so 0 by 0 becomes 1 by 1
// and 1001 by 10,001 becomes 1000 by 10,000. A cell takes two bytes, the character and then its
// attribute, which makes the largest canvas 20,000,000 bytes. A blank cell is character 0 with
// attribute 7, hence the different first and last bytes.
TEST(Canvas, HoldsExactlyItsOwnCellsWithinTheLimits) {
  struct Case {
    int columns;
    int lines;
    int16_t wantColumns;
    int16_t wantLines;
  };
  const Case cases[] = {
      {80, 400, 80, 400},         {1, 1, 1, 1},       {1000, 10000, 1000, 10000}, {0, 0, 1, 1},
      {1001, 10001, 1000, 10000}, {160, 25, 160, 25},
  };
  for (const Case& c : cases) {
    Canvas canvas = BlankCanvas(c.columns, c.lines);
    EXPECT_EQ(canvas.columns, c.wantColumns);
    EXPECT_EQ(canvas.lines, c.wantLines);
    EXPECT_EQ(canvas.bytes.size(), size_t(c.wantColumns) * size_t(c.wantLines) * 2);
    EXPECT_EQ(canvas.bytes[0], 0);
    EXPECT_EQ(canvas.bytes[canvas.bytes.size() - 1], 7);
  }
}

TEST(Document, ANewOneIsTheBlankCanvasOfToday) {
  Document document;
  EXPECT_EQ(document.canvas.columns, 80);
  EXPECT_EQ(document.canvas.lines, 400);
  // 80 columns by 400 lines at two bytes a cell.
  EXPECT_EQ(document.canvas.bytes.size(), 64000u);
  EXPECT_TRUE(document.fileName.empty());
  EXPECT_FALSE(document.hasSauce);
  EXPECT_TRUE(document.font.empty());
  EXPECT_TRUE(document.palette.empty());
}

// The line and cell operations reach the document's own last line and
// column, whatever its size.
TEST(CanvasOperations, WorkToTheEdgesOfAWideTallDocument) {
  SizedDocument wide(160, 500);
  Canvas& canvas = wide.document.canvas;
  CanvasCell(canvas, 159, 499)[0] = 'z';
  CanvasCell(canvas, 0, 0)[0] = 'a';
  InsertLine(canvas, 0);
  EXPECT_EQ(wide.Char(0, 1), 'a');
  EXPECT_EQ(wide.Char(159, 499), 0) << "the last line is lost";
  DeleteLine(canvas, 0);
  EXPECT_EQ(wide.Char(0, 0), 'a');
  // Deleting pulls the lines back up and leaves a blank last line with attribute 7; the lost 'z'
  // does not return.
  EXPECT_EQ(CanvasCell(canvas, 0, 499)[1], 7);

  CanvasCell(canvas, 159, 3)[0] = 'q';
  ShiftCanvasLeft(canvas);
  EXPECT_EQ(wide.Char(158, 3), 'q');
  // A shift fills the freed column with spaces, not with the 0 of a new canvas, so the two kinds
  // of blank have to be told apart here.
  EXPECT_EQ(wide.Char(159, 3), ' ');
  ShiftCanvasRight(canvas);
  EXPECT_EQ(wide.Char(159, 3), 'q');
  EXPECT_EQ(wide.Char(0, 3), ' ');

  int16_t column = 159;
  // The column is passed as a variable because typing moves it on. At column 159 it has nowhere to
  // go and keeps its value.
  PutCharacter(wide.document, wide.session, column, 3, "x");
  EXPECT_EQ(column, 159) << "no wrap at the last column";
  EXPECT_EQ(wide.Char(159, 3), 'x');
  EXPECT_EQ(LastUsedColumn(canvas, 3), 159);
  EXPECT_EQ(LastUsedLine(canvas), 3);
}

TEST(CanvasOperations, KeysMoveWithinTheDocumentsSize) {
  SizedDocument wide(160, 500);
  wide.Press(ExtendedKey(ScanCode::End));
  EXPECT_EQ(wide.session.cursor.column, 159);
  wide.Press(ExtendedKey(ScanCode::Right));
  EXPECT_EQ(wide.session.cursor.column, 159);
  wide.Press(ExtendedKey(ScanCode::CtrlEnd));
  EXPECT_EQ(wide.session.cursor.line, 499);
  // The viewport shows 22 rows, 0 to 21. With the cursor on the bottom row, the top line is 499 -
  // 21 = 478.
  EXPECT_EQ(wide.session.viewport.topLine, 499 - 21);
  wide.Press(ExtendedKey(ScanCode::Down));
  EXPECT_EQ(wide.session.cursor.line, 499);

  // A canvas shorter than the viewport: the cursor stays on its lines.
  SizedDocument shortOne(40, 5);
  for (int i = 0; i < 8; ++i) shortOne.Press(ExtendedKey(ScanCode::Down));
  EXPECT_EQ(shortOne.session.cursor.line, 4);
  EXPECT_EQ(shortOne.session.viewport.cursorRow, 4);
  shortOne.Press(ExtendedKey(ScanCode::CtrlEnd));
  EXPECT_EQ(shortOne.session.cursor.line, 4);
  // The sum used for the tall document would give 4 - 21 = -17 here, so the top line must be held
  // at 0.
  EXPECT_EQ(shortOne.session.viewport.topLine, 0);
  shortOne.Press(ExtendedKey(ScanCode::End));
  shortOne.Press("k");
  EXPECT_EQ(shortOne.Char(39, 4), 'k');
}

// The screen shows what the canvas has of each row; the rest is blank.
TEST(CanvasOperations, ANarrowShortCanvasLeavesTheRestOfTheViewportBlank) {
  SizedDocument narrow(3, 2);
  CanvasCell(narrow.document.canvas, 2, 1)[0] = 'n';
  RepaintViewport(narrow.document, narrow.session);
  EXPECT_EQ(CharAt(1, 2), 'n');
  // Column 3 is the first one past a canvas three wide. It looks like an empty cell, character 0
  // with attribute 7, and so does everything out to the viewport's last corner at row 21, column
  // 79.
  EXPECT_EQ(CharAt(1, 3), 0);
  EXPECT_EQ(AttrAt(1, 3), 7);
  EXPECT_EQ(CharAt(2, 0), 0);
  EXPECT_EQ(AttrAt(21, 79), 7);
}

// On a one-column screen, writing A already wraps to the next line, and the line break then goes
// one line further. The cursor-up sequence before B takes that extra line back, so B lands
// directly under A.
TEST(AnsiWriter, WritesLinesAsWideAsTheCanvas) {
  Canvas canvas = BlankCanvas(1, 2);
  CanvasCell(canvas, 0, 0)[0] = 'A';
  CanvasCell(canvas, 0, 1)[0] = 'B';
  // Each line fills the last column, so the terminal has wrapped already.
  EXPECT_EQ(EncodeAnsi(canvas), "\x1b[0m\x1b[2JA\r\n\x1b[AB\x1b[0m\r\n");
}

// Each document keeps its own history: an edit and its undo in one leave
// the other as it was.
TEST(UndoHistory, BelongsToItsDocument) {
  SizedDocument one(80, 400);
  SizedDocument two(80, 400);
  one.Press("a");
  two.Press("b");
  two.Press("c");
  // Each typed character is a step of its own, so the counts are 1 and 2. Undoing in the first
  // document must use up its single step and leave both letters in the second.
  EXPECT_EQ(HistorySize(one.document).undoSteps, 1u);
  EXPECT_EQ(HistorySize(two.document).undoSteps, 2u);
  EXPECT_TRUE(UndoChange(one.document, one.session));
  EXPECT_EQ(one.Char(0, 0), 0);
  EXPECT_EQ(two.Char(0, 0), 'b');
  EXPECT_EQ(two.Char(1, 0), 'c');
  EXPECT_FALSE(UndoChange(one.document, one.session));
}

// Cells past index 65,535 and changes longer than one run of 65,535 cells
// come back exactly.
TEST(UndoHistory, RestoresChangesAnywhereOnTheLargestCanvas) {
  SizedDocument large(1000, 10000);
  Canvas& canvas = large.document.canvas;
  // This is a full copy, whereas canvas is a reference to the live one, so it stays as it was for
  // the comparison after both undos.
  Canvas before = canvas;
  EditPlace place = CurrentPlace(large.session);
  CanvasCell(canvas, 999, 9999)[0] = 'e';
  CanvasCell(canvas, 500, 70)[1] = 0x4F;
  RecordChange(large.document, large.session, place);
  // All 10,000,000 characters change, far more than one run holds. The step of 2 skips the
  // attributes, so the 0x4F set above must still be there at the end.
  for (size_t i = 0; i < canvas.bytes.size(); i += 2) canvas.bytes[i] = 'w';
  RecordChange(large.document, large.session, place);
  EXPECT_EQ(HistorySize(large.document).undoSteps, 2u);

  ASSERT_TRUE(UndoChange(large.document, large.session));
  EXPECT_EQ(large.Char(0, 0), 0);
  EXPECT_EQ(large.Char(999, 9999), 'e');
  ASSERT_TRUE(UndoChange(large.document, large.session));
  EXPECT_TRUE(canvas == before);
  ASSERT_TRUE(RedoChange(large.document, large.session));
  ASSERT_TRUE(RedoChange(large.document, large.session));
  EXPECT_EQ(large.Char(999, 9999), 'w');
  EXPECT_EQ(CanvasCell(canvas, 500, 70)[1], 0x4F);
}

TEST(UndoHistory, ASizeChangeIsOneStepBothWays) {
  SizedDocument doc(80, 400);
  CanvasCell(doc.document.canvas, 5, 5)[0] = 's';
  // The 's' was written straight into the canvas without being recorded. Accepting it first makes
  // it part of the state that undo must return to, so the size change is the only step.
  AcceptCanvas(doc.document);
  Canvas before = doc.document.canvas;
  EditPlace place = CurrentPlace(doc.session);
  doc.document.canvas = BlankCanvas(160, 30);
  CanvasCell(doc.document.canvas, 150, 29)[0] = 'w';
  RecordChange(doc.document, doc.session, place);

  ASSERT_TRUE(UndoChange(doc.document, doc.session));
  EXPECT_TRUE(doc.document.canvas == before);
  ASSERT_TRUE(RedoChange(doc.document, doc.session));
  EXPECT_EQ(doc.document.canvas.columns, 160);
  EXPECT_EQ(doc.document.canvas.lines, 30);
  EXPECT_EQ(doc.Char(150, 29), 'w');
}

// The clipboard is the person's: a block copied from one document pastes
// into another of another size, cut at its edges.
// The history never draws: a step taken back or again tells the editor
// where the cursor goes and which cells to show, and nothing else.
TEST(UndoHistory, AStepTellsItsPlaceAndTheCellsItChanged) {
  // The numbers are the inclusive box around the changed cells, in the canvas as it is after redo.
  // The change is a plain function pointer, so the lambdas in the table can't capture anything.
  struct Case {
    const char* what;
    void (*change)(Canvas&);
    int firstLine, lastLine, firstColumn, lastColumn;
    bool resized;
  };
  const Case cases[] = {
      {"one cell", [](Canvas& c) { CanvasCell(c, 7, 3)[0] = 'x'; }, 3, 3, 7, 7, false},
      {"cells on two lines",
       [](Canvas& c) {
         CanvasCell(c, 2, 5)[0] = 'x';
         CanvasCell(c, 9, 8)[1] = 0x1E;
       },
       5, 8, 2, 9, false},
      {"a run over a line's end",
       [](Canvas& c) {
         // These two cells are neighbours in memory, indexes 159 and 160, but lie at opposite ends
         // of two lines. The box must therefore span columns 0 to 79, not run from 79 back to 0.
         CanvasCell(c, 79, 1)[0] = 'x';
         CanvasCell(c, 0, 2)[0] = 'y';
       },
       1, 2, 0, 79, false},
      {"a new size", [](Canvas& c) { c = BlankCanvas(40, 30); }, 0, 29, 0, 39, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document document;
    ResetHistory(document);
    EditPlace before{CursorPos{1, 2}, 0, 2};
    EditPlace after{CursorPos{3, 4}, 0, 4};
    c.change(document.canvas);
    RecordStep(document, before, after);
    StepShown undone = TakeUndoStep(document);
    ASSERT_TRUE(undone.taken);
    EXPECT_EQ(undone.place.cursor.line, 2);
    EXPECT_EQ(undone.resized, c.resized);
    EXPECT_EQ(undone.firstLine, c.firstLine);
    EXPECT_EQ(undone.lastLine, c.resized ? kCanvasLines - 1 : c.lastLine);
    EXPECT_EQ(undone.firstColumn, c.firstColumn);
    EXPECT_EQ(undone.lastColumn, c.resized ? kCanvasColumns - 1 : c.lastColumn);
    StepShown redone = TakeRedoStep(document);
    ASSERT_TRUE(redone.taken);
    EXPECT_EQ(redone.place.cursor.line, 4);
    EXPECT_EQ(redone.lastLine, c.lastLine);
    EXPECT_EQ(redone.lastColumn, c.lastColumn);
    EXPECT_FALSE(TakeRedoStep(document).taken);
  }
}

TEST(Blocks, TheClipboardCarriesBetweenDocuments) {
  SizedDocument from(80, 400);
  SizedDocument to(3, 2);
  CanvasCell(from.document.canvas, 0, 0)[0] = 'p';
  CanvasCell(from.document.canvas, 3, 2)[0] = 'q';
  from.Press(ExtendedKey(ScanCode::AltB));
  for (int i = 0; i < 3; ++i) from.Press(ExtendedKey(ScanCode::Right));
  for (int i = 0; i < 2; ++i) from.Press(ExtendedKey(ScanCode::Down));
  from.Press("c");
  // The block includes both corners: three steps right and two down from the first cell make it 4
  // by 3.
  EXPECT_EQ(from.session.clipboard.width, 4);
  EXPECT_EQ(from.session.clipboard.height, 3);

  from.session.cursor = CursorPos{1, 0};
  from.session.viewport = Viewport{0, 0, 21};
  PasteClipboard(to.document, from.session);
  EXPECT_EQ(to.Char(1, 0), 'p');
  EXPECT_EQ(to.document.canvas.bytes.size(), 12u) << "nothing lands past the edges";
  EXPECT_EQ(from.Char(0, 0), 'p');
}

// Unsaved means away from the version last loaded or saved, whichever way
// the history went there.
TEST(UndoHistory, TellsWhetherTheDocumentHasUnsavedChanges) {
  SizedDocument doc(80, 400);
  EXPECT_FALSE(HasUnsavedChanges(doc.document)) << "a blank new document";
  doc.Press("a");
  EXPECT_TRUE(HasUnsavedChanges(doc.document));
  ASSERT_TRUE(UndoChange(doc.document, doc.session));
  EXPECT_FALSE(HasUnsavedChanges(doc.document));
  ASSERT_TRUE(RedoChange(doc.document, doc.session));
  EXPECT_TRUE(HasUnsavedChanges(doc.document));
  MarkSaved(doc.document);
  EXPECT_FALSE(HasUnsavedChanges(doc.document));
  ASSERT_TRUE(UndoChange(doc.document, doc.session));
  EXPECT_TRUE(HasUnsavedChanges(doc.document)) << "back before the save";
  // Typing after an undo starts a new branch. The document is again one step from blank, just as
  // when it was saved, so comparing step counts alone would wrongly call it saved.
  doc.Press("b");
  EXPECT_TRUE(HasUnsavedChanges(doc.document)) << "a new branch is never the saved one";
  ResetHistory(doc.document);
  EXPECT_TRUE(HasUnsavedChanges(doc.document)) << "a fresh history keeps the art unsaved";
}

}  // namespace
}  // namespace cellsmith
