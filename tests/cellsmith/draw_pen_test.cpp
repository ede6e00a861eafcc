#include <gtest/gtest.h>

#include <string>

#include "cellsmith/app/key_file.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/half_blocks.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/glyph_table.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using testing::CanvasGlyphs;
using testing::Doc;
using testing::Glyphs;
using testing::RunEditorWith;
using testing::Script;
using testing::Session;

// The top left of the canvas as rows of pixels: '.' for black, else the
// colour in hex.
std::string PixelMap(int columns, int pixelRows) {
  std::string map;
  for (int y = 0; y < pixelRows; ++y) {
    for (int x = 0; x < columns; ++x) {
      int colour = PixelAt(Doc().canvas, x, y, Doc().iceColor != 0);
      map += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
    }
    map += '\n';
  }
  return map;
}

// The top left of the canvas as rows of cells: '#' where the brush put its
// full block, '.' for a blank.
std::string CellMap(int columns, int lines) {
  std::string map;
  for (int line = 0; line < lines; ++line) {
    for (int x = 0; x < columns; ++x) map += testing::DocCell(x, line)[0] == 219 ? '#' : '.';
    map += '\n';
  }
  return map;
}

Script& Arrows(Script& script, const std::string& moves) {
  for (char move : moves) {
    if (move == 'u') script.Ext(ScanCode::Up);
    if (move == 'd') script.Ext(ScanCode::Down);
    if (move == 'l') script.Ext(ScanCode::Left);
    if (move == 'r') script.Ext(ScanCode::Right);
  }
  return script;
}

// With the pen down every step of the cursor keys draws where it arrives,
// the cell or pixel under the cursor when the pen goes down too; D lifts
// it, and the moves after that draw nothing.
TEST(Pen, TheCursorKeysDrawEachCellOrPixelTheyReachUntilDAgain) {
  struct Case {
    const char* name;
    bool pixels;
    const char* dialog;  // the Draw dialog's keys, the pen's D last
    const char* drawn;   // moves with the pen down
    const char* after;   // moves once it is lifted
    const char* map;     // 4 columns, 3 lines or 8 pixel rows
  };
  const Case cases[] = {
      {"cells", false, "D", "rrdl", "rrrd",
       "###.\n"
       ".##.\n"
       "....\n"},
      {"pixels", true, "HD", "drdrru", "dddl",
       "#...\n"
       "##.#\n"
       ".###\n"
       "....\n"
       "....\n"
       "....\n"
       "....\n"
       "....\n"},
      {"pixels, size 5", true, "H5D", "dddd", "dddl",
       "###.\n"
       "###.\n"
       "###.\n"
       "###.\n"
       "###.\n"
       "###.\n"
       "###.\n"
       "....\n"},
  };
  for (const Case& c : cases) {
    Script script;
    // No tool in hand: the pen takes the brush.
    script.Ext(ScanCode::AltD).Keys(c.dialog);
    Arrows(script, c.drawn);
    std::string status;
    // What the pen drew shows while it is still down: each step marked its
    // lines for the pass's paint.
    std::string screenStale;
    script.Call([&] {
      status = Glyphs(RowText(24).substr(2, 7));
      for (int line = 0; line < 4; ++line) {
        for (int x = 0; x < 4; ++x) {
          if (CharAt(line, x) != testing::DocCell(x, line)[0]) {
            screenStale += std::to_string(x) + "," + std::to_string(line) + " ";
          }
        }
      }
    });
    script.Keys("d");
    Arrows(script, c.after);
    RunEditorWith(script);
    std::string map = c.pixels ? PixelMap(4, 8) : CellMap(4, 3);
    for (char& cell : map) {
      if (cell == '7') cell = '#';
    }
    EXPECT_EQ(map, c.map) << c.name;
    EXPECT_EQ(screenStale, "") << c.name;
    EXPECT_EQ(status, c.pixels ? "↓Brus▀▄" : "↓Brush ") << "the pen is down: " << c.name;
    EXPECT_EQ(Glyphs(RowText(24).substr(2, 7)), c.pixels ? "Brush▀▄" : "Brush  ") << c.name;
    EXPECT_EQ(Session().draw.penDown, 0) << c.name;
  }
}

// The stroke is one undo step, whichever way the pen is lifted, and a key
// that is not the pen's between two strokes keeps them apart.
TEST(Pen, AStrokeIsOneUndoStep) {
  struct Case {
    const char* name;
    Script lift;
  };
  const Case cases[] = {
      {"D", Script{}.Keys("D")},
      {"Esc", Script{}.Key("\x1b")},
      {"the Draw dialog's D", Script{}.Ext(ScanCode::AltD).Keys("D")},
      {"typing taken", Script{}.Ext(ScanCode::AltD).Keys("T")},
  };
  for (const Case& c : cases) {
    Script script;
    script.Ext(ScanCode::AltD).Keys("D");
    Arrows(script, "rrrd");
    script = testing::Join({script, c.lift});
    RunEditorWith(script);
    EXPECT_EQ(CellMap(4, 2), "####\n...#\n") << c.name;
    EXPECT_EQ(HistorySize(Doc()).undoSteps, 1u) << c.name;
    EXPECT_EQ(Session().draw.penDown, 0) << c.name;

    script.Ext(ScanCode::AltZ);
    RunEditorWith(script);
    EXPECT_EQ(CellMap(4, 2), "....\n....\n") << c.name;
    EXPECT_EQ(Session().cursor.column, 0) << "undo goes back to where the stroke began";
    EXPECT_EQ(Session().cursor.line, 0);
  }

  // A colour step in the middle: two strokes, two steps.
  Script script;
  script.Ext(ScanCode::AltD).Keys("D");
  Arrows(script, "rr").Ext(ScanCode::AltRight);
  Arrows(script, "dd").Keys("D");
  RunEditorWith(script);
  EXPECT_EQ(HistorySize(Doc()).undoSteps, 2u);
  EXPECT_EQ(testing::DocCell(2, 2)[1], 0x08) << "the second stroke in the next colour";
  script.Ext(ScanCode::AltZ);
  RunEditorWith(script);
  EXPECT_EQ(CellMap(3, 3), "###\n...\n...\n");
}

// Size 3 paints the 3 × 3 square about the cursor's cell or pixel, and the
// Draw dialog says which size is set.
TEST(BrushSize, ThreePaintsAThreeByThreeSquare) {
  struct Case {
    const char* name;
    bool pixels;
    const char* map;
  };
  const Case cases[] = {
      {"cells", false,
       ".###.\n"
       ".###.\n"
       ".###.\n"
       ".....\n"},
      {"pixels", true,
       ".###.\n"
       ".###.\n"
       ".###.\n"
       ".....\n"},
  };
  for (const Case& c : cases) {
    Script script;
    script.Ext(ScanCode::AltD);
    if (c.pixels) script.Keys("H");
    std::string sizeRow;
    script.Keys("3").Call([&] { sizeRow = RowText(19); });
    script.Keys("B").Ext(ScanCode::Right).Ext(ScanCode::Right).Ext(ScanCode::Down).Keys(" ");
    RunEditorWith(script);
    std::string map = c.pixels ? PixelMap(5, 4) : CellMap(5, 4);
    for (char& cell : map) {
      if (cell == '7') cell = '#';
    }
    EXPECT_EQ(map, c.map) << c.name;
    EXPECT_NE(sizeRow.find("1-9 Brush size   :   3"), std::string::npos) << sizeRow;
  }
}

// The shade's square shades each cell once, also where the mirror's square
// overlaps it about the middle column.
TEST(BrushSize, TheShadeSquareShadesEachCellOnceWithTheMirror) {
  testing::SizedDocument d(4, 3);
  ChooseTool(d.session, DrawTool::kShade);
  d.session.draw.brushSize = 3;
  d.session.draw.mirror = -1;
  d.Press(platform::ExtendedKey(ScanCode::Down));
  d.Press(platform::ExtendedKey(ScanCode::Right));
  d.Press(" ");
  std::string map;
  for (int line = 0; line < 3; ++line) {
    for (int x = 0; x < 4; ++x) map += d.Char(x, line) == 176 ? '1' : '?';
    map += '\n';
  }
  EXPECT_EQ(map, "1111\n1111\n1111\n");
}

// G's table starts at the brush's character; the arrows walk to 0xB1,
// Enter takes it and the brush draws it. Esc leaves the character alone.
TEST(GlyphTable, ChoosesTheBrushCharacter) {
  Script script;
  script.Ext(ScanCode::AltD).Keys("G");
  // From 219 (row 13, column 11) to 177 (row 11, column 1).
  script.Ext(ScanCode::Up).Ext(ScanCode::Up);
  for (int i = 0; i < 10; ++i) script.Ext(ScanCode::Left);
  int row = kGlyphTableTop + 4 + 11 - 1;  // 0-based screen row and column
  int column = kGlyphTableLeft + 4 + 2 - 1;
  std::string shown;
  std::string number;
  int bracket = 0;
  script.Call([&] {
    bracket = AttrAt(row, column - 1);
    shown = Glyphs(RowText(row).substr(size_t(column - 1), 3));
    number = RowText(kGlyphTableTop + 4 + 16 - 1);
  });
  script.Key("\r").Ext(ScanCode::AltD).Keys("B").Keys(" ");
  RunEditorWith(script);
  EXPECT_EQ(shown, "[▒]");
  EXPECT_NE(number.find("Character 177 (B1h)"), std::string::npos) << number;
  EXPECT_EQ(bracket, 10) << "the brackets stand out";
  EXPECT_EQ(testing::DocCell(0, 0)[0], 0xB1);
  EXPECT_EQ(CharAt(row, column), 0) << "the table is gone";

  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("G").Ext(ScanCode::Left).Key("\x1b"));
  EXPECT_EQ(Session().draw.brushCharacter, 219);
}

// Alt+Left/Right step the foreground through 16 colours, Ctrl+Up/Down the
// background through 8, or 16 with iCE colour; each wraps. What is typed
// then has that colour.
TEST(ColourSteps, StepAndWrap) {
  struct Case {
    const char* name;
    bool ice;
    ScanCode key;
    int times;
    int attribute;  // of a character typed afterwards
  };
  const Case cases[] = {
      {"foreground on", false, ScanCode::AltRight, 2, 0x09},
      {"foreground past 15", false, ScanCode::AltRight, 9, 0x00},
      {"foreground below 0", false, ScanCode::AltLeft, 8, 0x0F},
      {"background past 7", false, ScanCode::CtrlUp, 8, 0x07},
      {"background below 0", false, ScanCode::CtrlDown, 1, 0x77},
      {"bright background", true, ScanCode::CtrlUp, 9, 0x97},
      {"iCE background past 15", true, ScanCode::CtrlUp, 16, 0x07},
      {"iCE background below 0", true, ScanCode::CtrlDown, 1, 0xF7},
  };
  for (const Case& c : cases) {
    Script script;
    if (c.ice) script.Ext(ScanCode::AltO).Ext(ScanCode::Right).Key("\x1b");
    for (int i = 0; i < c.times; ++i) script.Ext(c.key);
    script.Keys("x");
    RunEditorWith(script);
    EXPECT_EQ(Doc().iceColor != 0, c.ice) << c.name;
    EXPECT_EQ(testing::DocCell(0, 0)[0], 'x') << c.name;
    EXPECT_EQ(testing::DocCell(0, 0)[1], c.attribute) << c.name;
  }
}

// The key file reaches the tools and the new switches from the canvas in
// one key each.
TEST(PenKeys, AKeyFileBindsToolsAndSwitches) {
  KeyMap keys = KeyMapFromText(
      "F11 brush\n"
      "F12 pen\n"
      "Alt+A brush-size-2\n"
      "Alt+G glyphs\n",
      "keys");
  ASSERT_TRUE(keys.problems.empty()) << keys.problems.front();
  Script script;
  script.Ext(ScanCode::F11);
  std::string tool;
  script.Call([&] { tool = Glyphs(RowText(24).substr(2, 7)); });
  script.Ext(ScanCode::AltG).Ext(ScanCode::Up).Key("\r");  // 203, one row up
  script.Ext(ScanCode::AltA).Ext(ScanCode::F12).Ext(ScanCode::Right).Ext(ScanCode::F12);
  script.Ext(ScanCode::Right);
  platform::headless::Session session(std::move(script), {});
  try {
    RunEditor("", keys);
  } catch (const platform::headless::ScriptExhausted&) {
  }
  EXPECT_EQ(tool, "Brush  ");
  EXPECT_EQ(Session().draw.brushCharacter, 203);
  std::string line0, line1;
  for (int x = 0; x < 5; ++x) {
    line0 += testing::DocCell(x, 0)[0] == 203 ? '#' : '.';
    line1 += testing::DocCell(x, 1)[0] == 203 ? '#' : '.';
  }
  EXPECT_EQ(line0 + "\n" + line1, "###..\n###..") << "a 2 × 2 brush at (0, 0) and at (1, 0)";
  EXPECT_EQ(Session().draw.penDown, 0);
}

}  // namespace
}  // namespace cellsmith
