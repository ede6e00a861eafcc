/*
 * Draws dialog frames straight onto the screen of a finished editor run and compares them cell by
 * cell with pictures in text. Glyphs and colours are read by two helpers that turn a box's rows
 * into strings with one line a row, so a failure shows where the drawing differs. The frame's
 * position is counted from 1, while the screen is read from 0. What the frame leaves behind for
 * later drawing is checked too: text colour, cursor and mouse pointer.
 */
#include "cellsmith/dialogs/dialog_frame.h"

#include <gtest/gtest.h>

#include "cellsmith/screen/console.h"
#include "platform/text/mouse.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::RowText;
using testing::Glyphs;
using testing::RunEditorWith;
using testing::Script;

// The box's own columns of screen rows first..last (0-based), as glyphs.
std::string BoxGlyphs(int x, int w, int first, int last) {
  // x is the box's column counted from 1, hence the x - 1 when cutting the row.
  std::string text;
  for (int row = first; row <= last; ++row) {
    text += Glyphs(RowText(row).substr(size_t(x - 1), size_t(w))) + "\n";
  }
  return text;
}

// One letter per attribute: a 8 on 7, w 15 on 7, W 15 on 0, g 7 on 0,
// d 8 on 0, t 2 on 0.
std::string BoxColours(int x, int w, int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) {
    for (int column = x - 1; column < x - 1 + w; ++column) {
      // The high digit is the background and the low one the foreground, so 0x78 is 8 on 7.
      switch (AttrAt(row, column)) {
        case 0x78: text += 'a'; break;
        case 0x7F: text += 'w'; break;
        case 0x0F: text += 'W'; break;
        case 0x07: text += 'g'; break;
        case 0x08: text += 'd'; break;
        case 0x02: text += 't'; break;
        // An unexpected attribute still yields one letter, which keeps the columns lined up and
        // cannot match a wanted picture.
        default: text += '?';
      }
    }
    text += "\n";
  }
  return text;
}

TEST(DialogFrame, FileMenuBoxMatchesTheExampleCellByCell) {
  // The empty script leaves a screen of zero bytes, which the checks outside the box rely on.
  RunEditorWith(Script{});
  DrawDialogFrame(1, 1, "File Menu", "Alt+F", 25, 10);
  EXPECT_EQ(BoxGlyphs(1, 25, 0, 9),
            "░▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█\n"
            "▒█░ File Menu  [Alt+F]███\n"
            "▓█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄██\n"
            "██▓                   ███\n"
            "███                   ███\n"
            "███                   ███\n"
            "███                   ▓██\n"
            "███                   ▒█▓\n"
            "███▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄░█▒\n"
            "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄░\n");
  // In the second row the nine t are the title and the seven further on are [Alt+F]; the two cells
  // between them keep the colour 7 on 0.
  EXPECT_EQ(BoxColours(1, 25, 0, 9),
            "awwwwwwwwwwwwwwwwwwwwwwwW\n"
            "agwgtttttttttggtttttttdgW\n"
            "agaaaaaaaaaaaaaaaaaaaaagW\n"
            "dgwgggggggggggggggggggdgW\n"
            "dgWgggggggggggggggggggdgW\n"
            "dgWgggggggggggggggggggdgW\n"
            "dgWgggggggggggggggggggagW\n"
            "dgWgggggggggggggggggggagw\n"
            "dgWWWWWWWWWWWWWWWWWWWWagw\n"
            "daaaaaaaaaaaaaaaaaaaaaaaw\n");
  // Nothing outside the box is touched.
  EXPECT_EQ(RowText(0).substr(25), std::string(55, '\0'));
  // The box is 10 rows high from row 0, so row 10 is the first one below it.
  EXPECT_EQ(RowText(10), std::string(80, '\0'));
}

TEST(DialogFrame, LeavesGreenOnBlackCursorHiddenPointerShown) {
  RunEditorWith(Script{});
  DrawDialogFrame(23, 4, "Exit:", "Alt+X", 39, 6);
  EXPECT_FALSE(platform::CursorShown());
  EXPECT_TRUE(platform::MousePointerShown());
  // Row 20, column 1 is well below the box and is read back as 19 and 0. PrintText is given no
  // colour, so it shows the one the frame left set.
  PlaceTextCursor(20, 1);
  PrintText("x");
  EXPECT_EQ(AttrAt(19, 0), 0x02);
}

TEST(DialogFrame, ExitPromptSizedBoxHasOneContentRow) {
  RunEditorWith(Script{});
  // Three rows go to the top and two to the bottom, so a height of 6 leaves one for content, where
  // 10 left five. The shading at the left top and the right bottom then shares that single row.
  DrawDialogFrame(23, 4, "Exit:", "Alt+X", 39, 6);
  EXPECT_EQ(BoxGlyphs(23, 39, 3, 8),
            "░▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█\n"
            "▒█░ Exit:                    [Alt+X]███\n"
            "▓█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄██\n"
            "██▓                                 ▒█▓\n"
            "███▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄░█▒\n"
            "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄░\n");
}

}  // namespace
}  // namespace cellsmith
