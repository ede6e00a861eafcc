#include <gtest/gtest.h>

#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using testing::RunEditorWith;
using testing::Script;

// The Draw dialog's H then B: the brush on half-block pixels.
Script PixelBrush() { return Script{}.Ext(ScanCode::AltD).Keys("H").Keys("b"); }

// The Y label, its field and what stands beside it on the status line.
std::string YField() { return testing::Glyphs(RowText(23).substr(8, 10)); }

TEST(PixelCursor, CtrlHomeAndCtrlEndReachTheFirstAndLastPixelRows) {
  // From the upper half Ctrl+End goes to the lower half of the last line;
  // from there Ctrl+Home to the upper half of the first.
  RunEditorWith(PixelBrush().Ext(ScanCode::CtrlEnd).Keys(" ").Ext(ScanCode::CtrlHome).Keys(" "));
  EXPECT_EQ(testing::DocCell(0, 399)[0], 220) << "the last pixel row: the lower half";
  EXPECT_EQ(testing::DocCell(0, 399)[1], 0x07);
  EXPECT_EQ(testing::DocCell(0, 0)[0], 223) << "pixel (0, 0): the upper half";
  EXPECT_EQ(testing::DocCell(0, 0)[1], 0x07);
  EXPECT_EQ(YField(), " Y:▌  0▐px");

  // A rectangle begun at Ctrl+Home starts on the canvas's first pixel row.
  Script rectangle = Script{}.Ext(ScanCode::AltD).Keys("H").Keys("r");
  rectangle.Ext(ScanCode::Down).Ext(ScanCode::CtrlHome).Keys(" ");
  rectangle.Ext(ScanCode::Down).Ext(ScanCode::Right).Keys(" ");
  RunEditorWith(rectangle);
  EXPECT_EQ(testing::DocCell(0, 0)[0], 219) << "both pixel rows of line 0";
  EXPECT_EQ(testing::DocCell(0, 1)[0], 0) << "nothing below";
}

TEST(PixelCursor, TheStatusLineCountsPixelRowsAndMarksThem) {
  using K = ScanCode;
  struct Case {
    std::vector<K> moves;
    const char* field;
  };
  const Case cases[] = {
      {{}, " Y:▌  0▐px"},
      {{K::Down}, " Y:▌  1▐px"},
      {{K::Down, K::Down}, " Y:▌  2▐px"},
      {{K::CtrlEnd}, " Y:▌799▐px"},
      {{K::CtrlEnd, K::Up}, " Y:▌798▐px"},
      {{K::Down, K::CtrlEnd, K::CtrlHome}, " Y:▌  0▐px"},
      // Across and by pages the half stays.
      {{K::Down, K::Right, K::End, K::Left, K::Home}, " Y:▌  1▐px"},
      {{K::Down, K::PgDn}, " Y:▌ 51▐px"},
      {{K::Down, K::PgDn, K::PgUp}, " Y:▌  1▐px"},
      {{K::Down, K::Down, K::PgDn, K::PgDn, K::PgUp}, " Y:▌ 52▐px"},
  };
  for (const Case& c : cases) {
    Script script = PixelBrush();
    for (K move : c.moves) script.Ext(move);
    RunEditorWith(script);
    EXPECT_EQ(YField(), c.field) << c.moves.size() << " moves";
  }
  // Without pixels the field counts lines and has no mark.
  RunEditorWith(Script{}.Ext(ScanCode::CtrlEnd));
  EXPECT_EQ(YField(), " Y:▌399▐██");
  // Half blocks switched off again: lines once more.
  RunEditorWith(PixelBrush().Ext(ScanCode::Down).Ext(ScanCode::AltD).Keys("H").Key("\x1b"));
  EXPECT_EQ(YField(), " Y:▌  0▐██");
}

}  // namespace
}  // namespace cellsmith
