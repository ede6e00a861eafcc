/*
 * Drives the drawing tools through key presses and mouse reports, then compares canvas cells,
 * session state, screen text and the number of undo steps. Tests of a tool's effect mostly use
 * Drawing, a small document with its own session that takes keys directly. Those that need the
 * Draw dialog, the screen or the mouse run the whole editor on a script and read the state it
 * leaves behind. With half blocks on, the cursor and the tools work on pixels, two to a cell, so
 * many expectations are given as pixel maps.
 */
#include "cellsmith/edit/draw_tools.h"

#include <gtest/gtest.h>

#include <string>

#include "cellsmith/app/key_table.h"
#include "cellsmith/art/half_blocks.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ExtendedKey;
using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using testing::RunEditorWith;
using testing::Script;

const Key kSpace = " ";
const Key kEsc = "\x1b";
const Key kUp = ExtendedKey(ScanCode::Up);
const Key kDown = ExtendedKey(ScanCode::Down);
const Key kLeft = ExtendedKey(ScanCode::Left);
const Key kRight = ExtendedKey(ScanCode::Right);

// A small document with a session of its own, as a fresh editor starts one.
struct Drawing : testing::SizedDocument {
  using SizedDocument::SizedDocument;
  // The tool and the half-block switch as the Draw dialog leaves them.
  void Choose(DrawTool tool, bool halfBlocks) {
    ChooseTool(session, tool);
    // The switches of the draw state hold -1 for on and 0 for off, and the tests compare with -1
    // exactly.
    session.draw.halfBlocks = halfBlocks ? -1 : 0;
  }
  const uint8_t* Cell(int column, int line) { return CanvasCell(document.canvas, column, line); }
  // The picture as rows of pixels: '.' for black, else the colour in hex.
  std::string Pixels() {
    std::string map;
    for (int y = 0; y < PixelRows(document.canvas); ++y) {
      for (int x = 0; x < document.canvas.columns; ++x) {
        int colour = PixelAt(document.canvas, x, y, document.iceColor != 0);
        map += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
      }
      map += '\n';
    }
    return map;
  }
  size_t Steps() { return HistorySize(document).undoSteps; }
};

TEST(DrawDialog, LettersChooseAToolAndFlipTheSwitches) {
  // The script ends with the dialog still open, because H flips a switch without closing it. That
  // is why its lines can be read from the screen here.
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("h"));
  EXPECT_NE(RowText(7).find("T  Type"), std::string::npos);
  EXPECT_NE(RowText(14).find("P  Pick colour"), std::string::npos);
  EXPECT_NE(RowText(15).find("H  Half blocks   :  ON"), std::string::npos) << RowText(15);
  EXPECT_NE(RowText(16).find("N  Filled shapes : OFF"), std::string::npos);
  EXPECT_EQ(AttrAt(7, 30), 10) << "the tool in use stands out";

  // Switch letters work in either case and Enter closes the dialog. It is then opened again, and R
  // both chooses the rectangle and closes it.
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("HnMm").Key("\r").Ext(ScanCode::AltD).Keys("r"));
  const DrawState& draw = testing::Session().draw;
  EXPECT_EQ(draw.tool, DrawTool::kRectangle);
  EXPECT_EQ(draw.halfBlocks, -1);
  EXPECT_EQ(draw.filledShapes, -1);
  EXPECT_EQ(draw.mirror, 0) << "flipped twice";
  EXPECT_EQ(testing::Glyphs(RowText(24).substr(2, 7)), "Rect▀▄ ") << "the tool field shows both";
  EXPECT_EQ(RowText(24).substr(16, 8), "        ") << "the file field keeps the file's name";
  EXPECT_EQ(CharAt(7, 30), 0) << "the dialog is gone";

  // Keys keep their commands with any tool: Alt+U, typing, cursor keys.
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("b").Keys("ab").Ext(ScanCode::Left).Keys(" "));
  // Typing leaves the cursor in column 2, Left puts it back on the b, and Space paints over that
  // letter instead of typing a blank.
  EXPECT_EQ(testing::CanvasGlyphs(0), "a█");
  EXPECT_EQ(testing::Glyphs(RowText(24).substr(2, 7)), "Brush  ");
}

TEST(DrawTools, HalfBlockCursorMovesHalfACellAndTheBrushPaintsPixels) {
  Drawing d(3, 2);
  d.Choose(DrawTool::kBrush, true);
  d.Press(kSpace);
  d.Press(kDown);
  EXPECT_EQ(d.session.cursor.line, 0) << "the lower half of the same cell";
  d.Press(kRight);
  d.Press(kSpace);
  d.Press(kDown);
  EXPECT_EQ(d.session.cursor.line, 1);
  d.Press(kRight);
  d.Press(kSpace);
  // Two lines make four pixel rows. The cursor is on row 2, so the first press reaches row 3 and
  // the other two must leave it there.
  d.Press(kDown, 3);  // past the last pixel row nothing moves
  d.Press(kSpace);
  EXPECT_EQ(d.Pixels(),
            "7..\n"
            ".7.\n"
            "..7\n"
            "..7\n");
  EXPECT_EQ(d.Cell(0, 0)[0], 223);
  EXPECT_EQ(d.Cell(1, 0)[0], 220);
  EXPECT_EQ(d.Cell(1, 0)[1], 0x07);
  // Rows 2 and 3 of column 2 have the same colour, so the cell becomes a full block and not a half
  // block.
  EXPECT_EQ(d.Cell(2, 1)[0], 219);
  d.Press(kUp, 5);
  EXPECT_EQ(d.session.cursor.line, 0);
  EXPECT_EQ(d.session.draw.pixelHalf, 0);
}

TEST(DrawTools, TheCellBrushPaintsTheFunctionKeyCharacterLastTyped) {
  Drawing d(4, 1);
  d.Choose(DrawTool::kBrush, false);
  d.Press(kSpace);
  EXPECT_EQ(d.Cell(0, 0)[0], 219) << "a full block at start";
  d.Press(kRight);
  d.Press(ExtendedKey(ScanCode::F2));  // types 177 and moves on
  d.Press(kSpace);
  // Column 1 got its 177 from the typing itself. Column 2 is the one that shows the brush has
  // taken over the character.
  EXPECT_EQ(d.Cell(2, 0)[0], 177);
  EXPECT_EQ(d.Cell(2, 0)[1], 0x07);
}

TEST(DrawTools, ShadeStepsUpAndDownInTheForegroundKeepingTheBackground) {
  Drawing d(2, 1);
  d.Choose(DrawTool::kShade, false);
  d.session.foreground = 4;
  d.session.bright = 8;
  // The pointer is read again after each key press, so the test relies on the canvas keeping its
  // cells in the same place while the tool changes them.
  uint8_t* cell = CanvasCell(d.document.canvas, 0, 0);
  cell[0] = 'x';  // not a step: counts as the lowest
  cell[1] = 0x91;
  AcceptCanvas(d.document);
  // The last value of each list repeats, since shading stops at the full block going up and at the
  // blank going down.
  const uint8_t up[] = {176, 177, 178, 219, 219};
  for (uint8_t want : up) {
    d.Press(kSpace);
    EXPECT_EQ(cell[0], want);
  }
  // The low half is the foreground, 4 + 8 = 12 or C. The high half keeps the 9 that was there
  // before.
  EXPECT_EQ(cell[1], 0x9C);
  const uint8_t down[] = {178, 177, 176, 32, 32};
  for (uint8_t want : down) {
    d.Press("\b");
    EXPECT_EQ(cell[0], want);
  }
  EXPECT_EQ(d.session.cursor.column, 0) << "Backspace shades instead of moving";
}

TEST(DrawTools, ShapesInPixelsMatchTheirMaps) {
  struct Case {
    DrawTool tool;
    bool filled;
    const char* pixels;
  };
  // From pixel (1, 0) to pixel (4, 4), on a canvas of 6 × 3 cells.
  const Case cases[] = {
      {DrawTool::kLine, false, ".7....\n..7...\n...7..\n...7..\n....7.\n......\n"},
      {DrawTool::kRectangle, false, ".7777.\n.7..7.\n.7..7.\n.7..7.\n.7777.\n......\n"},
      {DrawTool::kRectangle, true, ".7777.\n.7777.\n.7777.\n.7777.\n.7777.\n......\n"},
      {DrawTool::kEllipse, false, "..77..\n.7..7.\n.7..7.\n.7..7.\n..77..\n......\n"},
      {DrawTool::kEllipse, true, "..77..\n.7777.\n.7777.\n.7777.\n..77..\n......\n"},
  };
  for (const Case& c : cases) {
    Drawing d(6, 3);
    d.Choose(c.tool, true);
    d.session.draw.filledShapes = c.filled ? -1 : 0;
    d.Press(kRight);
    d.Press(kSpace);
    d.Press(kDown, 4);
    d.Press(kRight, 3);
    // Moving the cursor must leave the document alone. Only the second Space writes the shape,
    // which also makes it a single undo step.
    EXPECT_EQ(d.Pixels(), "......\n......\n......\n......\n......\n......\n")
        << "the preview is on the screen only";
    d.Press(kSpace);
    EXPECT_EQ(d.Pixels(), c.pixels) << int(c.tool);
    EXPECT_EQ(d.Steps(), 1u) << "one step for the shape";
    EXPECT_FALSE(d.session.draw.shapeStarted);
  }
}

TEST(DrawTools, AShapePreviewsWhileTheCursorMovesAndEscDropsIt) {
  RunEditorWith(Script{}
                    .Ext(ScanCode::AltD)
                    .Keys("r ")
                    .Ext(ScanCode::Right)
                    .Ext(ScanCode::Right)
                    .Ext(ScanCode::Down));
  EXPECT_EQ(testing::Glyphs(RowText(0).substr(0, 4)), "███·");
  EXPECT_EQ(testing::Glyphs(RowText(1).substr(0, 4)), "███·");
  EXPECT_EQ(testing::DocCell(0, 0)[0], 0) << "nothing drawn yet";

  RunEditorWith(Script{}
                    .Ext(ScanCode::AltD)
                    .Keys("r ")
                    .Ext(ScanCode::Right)
                    .Ext(ScanCode::Down)
                    .Keys("\x1b "));
  // Had the first corner survived Esc, this Space would have finished the rectangle and put a
  // block at (1, 1).
  EXPECT_EQ(testing::DocCell(1, 1)[0], 0) << "Esc dropped the first corner";
  EXPECT_TRUE(testing::Session().draw.shapeStarted) << "the next Space begins a new one";
  // The first corner's preview must also be cleared from the screen, not just forgotten.
  EXPECT_EQ(CharAt(0, 0), 0);
}

TEST(DrawTools, CellShapesUseTheBrushCharacterAndTheMirror) {
  Drawing d(7, 2);
  d.Choose(DrawTool::kLine, false);
  d.session.draw.mirror = -1;
  d.Press(kSpace);
  d.Press(kRight);
  d.Press(kDown);
  d.Press(kSpace);
  auto row = [&](int line) {
    std::string text;
    for (int x = 0; x < 7; ++x) text += d.Cell(x, line)[0] == 219 ? '#' : '.';
    return text;
  };
  // On 7 columns x is mirrored to 6 - x, so the line from (0, 0) to (1, 1) also appears from (6,
  // 0) to (5, 1).
  EXPECT_EQ(row(0), "#.....#");
  EXPECT_EQ(row(1), ".#...#.");

  Drawing odd(5, 1);
  odd.Choose(DrawTool::kShade, false);
  odd.session.draw.mirror = -1;
  odd.Press(kRight, 2);
  odd.Press(kSpace);
  // Column 2 of 5 is its own mirror image. Shading it a second time would have given 177.
  EXPECT_EQ(odd.Cell(2, 0)[0], 176) << "the middle column is shaded once";
  odd.Press(kLeft, 2);
  odd.Press(kSpace);
  EXPECT_EQ(odd.Cell(4, 0)[0], 176);
}

// The axis is the middle of the canvas in hand, whatever its width.
TEST(DrawTools, TheMirrorsAxisIsTheCanvassMiddleColumn) {
  struct Case {
    int columns;
    int column;
    int mirrored;
  };
  // The mirror column is columns - 1 - column, for example 160 - 1 - 3 = 156. In the last case the
  // column mirrors onto itself, so just one cell is painted.
  for (Case c : {Case{160, 3, 156}, Case{81, 0, 80}, Case{2, 0, 1}, Case{1, 0, 0}}) {
    Drawing d(c.columns, 2);
    d.Choose(DrawTool::kBrush, false);
    d.session.draw.mirror = -1;
    d.Press(kRight, c.column);
    d.Press(kSpace);
    EXPECT_EQ(d.Cell(c.mirrored, 0)[0], 219) << c.columns;
    int painted = 0;
    for (int x = 0; x < c.columns; ++x) painted += d.Cell(x, 0)[0] == 219 ? 1 : 0;
    EXPECT_EQ(painted, c.column == c.mirrored ? 1 : 2) << c.columns;
  }
}

TEST(DrawTools, FillStaysInsideAnOutlineAndCoversAWholeCanvas) {
  Drawing d(6, 4);
  d.Choose(DrawTool::kRectangle, false);
  d.Press(kSpace);
  d.Press(kRight, 3);
  d.Press(kDown, 3);
  d.Press(kSpace);
  d.Choose(DrawTool::kFill, false);
  d.session.foreground = 2;
  // The second corner left the cursor on the outline at (3, 3). Up and Left bring it to (2, 2),
  // inside the rectangle, where the fill has to start.
  d.Press(kUp);
  d.Press(kLeft);
  d.Press(kSpace);
  auto row = [&](int line) {
    std::string text;
    for (int x = 0; x < 6; ++x) {
      const uint8_t* cell = d.Cell(x, line);
      text += cell[0] == 0 ? '.' : (cell[1] == 0x02 ? 'g' : '#');
    }
    return text;
  };
  EXPECT_EQ(row(0), "####..");
  EXPECT_EQ(row(1), "#gg#..");
  EXPECT_EQ(row(2), "#gg#..");
  EXPECT_EQ(row(3), "####..");
  EXPECT_EQ(d.Steps(), 2u);

  // A fill of 80 × 400 cells in pixel mode covers 64,000 pixels. Both halves of a cell end up
  // blue, which makes it a full block with attribute 0x01.
  Drawing whole(80, 400);
  whole.Choose(DrawTool::kFill, true);
  whole.session.foreground = 1;
  whole.Press(kSpace);
  for (int line : {0, 200, 399}) {
    for (int column : {0, 79}) {
      EXPECT_EQ(whole.Cell(column, line)[0], 219);
      EXPECT_EQ(whole.Cell(column, line)[1], 0x01);
    }
  }
  whole.Press(ExtendedKey(ScanCode::AltZ));
  EXPECT_EQ(whole.Cell(79, 399)[0], 0) << "the fill is one step";
}

// In pixels the region is pixels of one colour, half cells apart: the fill
// stops at an outline that runs through the middle of cells.
TEST(DrawTools, APixelFillStopsAtAPixelOutline) {
  Drawing d(6, 3);
  d.Choose(DrawTool::kRectangle, true);
  d.Press(kDown);
  d.Press(kSpace);
  d.Press(kRight, 4);
  d.Press(kDown, 3);
  d.Press(kSpace);
  d.Choose(DrawTool::kFill, true);
  d.session.foreground = 4;
  d.Press(kUp);
  d.Press(kLeft);
  d.Press(kSpace);
  EXPECT_EQ(d.Pixels(),
            "......\n"
            "77777.\n"
            "74447.\n"
            "74447.\n"
            "77777.\n"
            "......\n");
  d.Choose(DrawTool::kFill, true);
  d.session.foreground = 1;
  // From (3, 3) two steps right cross the outline to (5, 3). The black pixels outside hang
  // together through column 5, so one fill reaches the rows above and below.
  d.Press(kRight, 2);
  d.Press(kSpace);
  EXPECT_EQ(d.Pixels(),
            "111111\n"
            "777771\n"
            "744471\n"
            "744471\n"
            "777771\n"
            "111111\n")
      << "the outside, round the outline";
  EXPECT_EQ(d.Steps(), 3u);
}

TEST(DrawTools, MirroredPixelDabs) {
  Drawing d(5, 1);
  d.Choose(DrawTool::kBrush, true);
  d.session.draw.mirror = -1;
  d.Press(kSpace);
  d.Press(kDown);
  d.Press(kRight, 2);
  // The cursor is now on the middle column, whose mirror image is itself, while the dab in column
  // 0 also appeared in column 4.
  d.Press(kSpace);
  EXPECT_EQ(d.Pixels(),
            "7...7\n"
            "..7..\n");
}

TEST(DrawTools, PickTakesTheCellsColoursOrThePixelsColour) {
  Drawing d(2, 1);
  uint8_t* cell = CanvasCell(d.document.canvas, 0, 0);
  cell[0] = 223;
  cell[1] = 0x3C;  // light red over cyan
  // The cell was written straight into the canvas, not by a tool. The count of 0 undo steps at the
  // end expects this preparation not to be a step.
  AcceptCanvas(d.document);
  d.Choose(DrawTool::kPick, false);
  d.Press(kSpace);
  // The colour is kept in two parts, 4 in foreground and 8 in bright, so their sum is compared
  // with the C of 0x3C.
  EXPECT_EQ(d.session.foreground + d.session.bright, 12);
  EXPECT_EQ(d.session.background, 3);
  d.Choose(DrawTool::kPick, true);
  d.Press(kDown);
  d.Press(kSpace);
  EXPECT_EQ(d.session.foreground + d.session.bright, 3) << "the lower pixel is cyan";
  EXPECT_EQ(d.session.background, 3);
  EXPECT_EQ(d.Steps(), 0u) << "picking changes no cell";
}

// A drag is one stroke from press to release: every cell on the way is
// painted, even where the pointer jumped, and one undo takes it all back.
TEST(DrawTools, AMouseStrokePaintsEveryCellOnTheWayAsOneStep) {
  Script script;
  script.Ext(ScanCode::AltD).Keys("b");
  script.Mouse(2, 3, true).Mouse(9, 3, true).Mouse(9, 5, true).Mouse(9, 5, false);
  RunEditorWith(script);
  for (int column = 2; column <= 9; ++column) EXPECT_EQ(testing::DocCell(column, 3)[0], 219);
  EXPECT_EQ(testing::DocCell(9, 4)[0], 219);
  EXPECT_EQ(testing::DocCell(9, 5)[0], 219);
  EXPECT_EQ(testing::DocCell(10, 3)[0], 0);
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 1u);

  // The script is copied before Alt+Z is added, and the editor runs the whole stroke afresh before
  // undoing it.
  RunEditorWith(Script(script).Ext(ScanCode::AltZ));
  EXPECT_EQ(testing::DocCell(5, 3)[0], 0);
  EXPECT_EQ(testing::DocCell(9, 5)[0], 0);
  EXPECT_EQ(testing::Session().cursor.column, 0) << "back where the cursor was before the press";
  EXPECT_EQ(testing::Session().cursor.line, 0);
}

TEST(DrawTools, PixelReportsPaintHalfCellsAndTheRightButtonTheBackground) {
  Script script;
  script.Ext(ScanCode::AltC).Key("\r").Ext(ScanCode::Right).Key("\r");  // background blue
  script.Ext(ScanCode::AltD).Keys("h").Keys("b");
  script.Pointer(4, 2, 1, 1).Pointer(4, 2, 1, 0);  // left, lower half of line 2
  script.Pointer(6, 2, 0, 2).Pointer(6, 2, 0, 0);  // right, upper half
  script.Mouse(8, 2, true).Mouse(8, 2, false);     // no half reported: the whole cell
  RunEditorWith(script);
  // The right button paints in the background colour, so the checks below mean something only if
  // the picker really set it to 1. Hence the test stops here if it did not.
  ASSERT_EQ(testing::Session().background, 1) << "the colour picker's background";
  EXPECT_EQ(testing::DocCell(4, 2)[0], 220);
  EXPECT_EQ(testing::DocCell(4, 2)[1], 0x07);
  EXPECT_EQ(testing::DocCell(6, 2)[0], 223);
  // The painted half shows the background colour as the cell's foreground: blue in front, black
  // behind.
  EXPECT_EQ(testing::DocCell(6, 2)[1], 0x01);
  EXPECT_EQ(testing::DocCell(8, 2)[0], 219);
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 3u);
}

TEST(DrawTools, TheRightButtonShadesDown) {
  Script script;
  script.Ext(ScanCode::AltD).Keys("s");
  script.Keys(" ").Keys(" ").Keys(" ");  // 178 at (0, 0)
  script.Pointer(0, 0, -1, 2).Pointer(1, 0, -1, 2).Pointer(1, 0, -1, 0);
  RunEditorWith(script);
  // The drag passes on from this cell to the next, and the cell where it began must not be shaded
  // again, which would give 176.
  EXPECT_EQ(testing::DocCell(0, 0)[0], 177);
  EXPECT_EQ(testing::DocCell(1, 0)[0], ' ') << "stepped down from nothing";
}

TEST(DrawTools, AMouseShapeGoesFromPressToRelease) {
  Script script;
  script.Ext(ScanCode::AltD).Keys("l");
  script.Mouse(1, 1, true).Mouse(3, 1, true).Mouse(5, 1, true);
  RunEditorWith(script);
  EXPECT_EQ(testing::DocCell(3, 1)[0], 0) << "still a preview";
  EXPECT_EQ(CharAt(1, 3), 219);
  RunEditorWith(Script(script).Mouse(5, 1, false));
  for (int column = 1; column <= 5; ++column) EXPECT_EQ(testing::DocCell(column, 1)[0], 219);
  EXPECT_EQ(testing::DocCell(6, 1)[0], 0);
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 1u);
}

}  // namespace
}  // namespace cellsmith
