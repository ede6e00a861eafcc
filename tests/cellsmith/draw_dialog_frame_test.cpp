#include <gtest/gtest.h>

#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using testing::Glyphs;
using testing::RunEditorWith;
using testing::Script;

// The Draw dialog's box: 1-based left column 27, top row 4, 22 high.
constexpr int kLeft = 27;
constexpr int kTop = 4;
constexpr int kHeight = 22;
constexpr int kFirstSwitchRow = 15;  // 0-based screen row of H
// H, N and M, then the pen, the brush's size and its glyph.
constexpr int kValueRows = 6;

// The box's width as its top row shows it: its last drawn cell is the
// shadow's.
int BoxWidth() {
  std::string top = RowText(kTop - 1);
  return int(top.find_last_not_of('\0')) - (kLeft - 1) + 1;
}

// The box's three right-hand columns (bevel, frame, shadow) of a row.
std::string RightColumns(int row, int width) {
  return Glyphs(RowText(row).substr(size_t(kLeft - 1 + width - 3), 3));
}

// Both values of every switch and the pen, and the widest size and glyph:
// the frame's right columns on their rows are what the frame alone draws
// there.
TEST(DrawDialogFrame, SwitchValuesStayInsideTheFrame) {
  struct Case {
    Script keys;
    const char* values[kValueRows];
  };
  const Case cases[] = {
      {Script{}.Ext(ScanCode::AltD), {"OFF", "OFF", "OFF", "OFF", "  1", "  \xDB"}},
      {Script{}.Ext(ScanCode::AltD).Keys("d").Ext(ScanCode::AltD).Keys("hnm9"),
       {" ON", " ON", " ON", " ON", "  9", "  \xDB"}},
  };
  for (const Case& c : cases) {
    RunEditorWith(c.keys);
    const int width = BoxWidth();
    std::string shown[kValueRows];
    for (int i = 0; i < kValueRows; ++i) {
      EXPECT_NE(RowText(kFirstSwitchRow + i).find(std::string(": ") + c.values[i]),
                std::string::npos)
          << RowText(kFirstSwitchRow + i);
      shown[i] = RightColumns(kFirstSwitchRow + i, width);
    }
    DrawDialogFrame(kLeft, kTop, "Draw:", "Alt+D", width, kHeight);
    for (int i = 0; i < kValueRows; ++i) {
      EXPECT_EQ(shown[i], RightColumns(kFirstSwitchRow + i, width))
          << "row " << i << " with " << c.values[i];
    }
  }
}

}  // namespace
}  // namespace cellsmith
