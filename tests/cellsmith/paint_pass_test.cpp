#include "cellsmith/screen/paint_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "cellsmith/app/key_table.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith::testing {
namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::ScanCode;

// Every cell tells its line and column apart, so a row left unpainted or
// painted from the wrong line shows.
void FillDistinct(Canvas& canvas) {
  for (int line = 0; line < canvas.lines; ++line) {
    for (int column = 0; column < canvas.columns; ++column) {
      uint8_t* cell = CanvasCell(canvas, column, line);
      cell[0] = uint8_t('a' + (line * 7 + column) % 26);
      cell[1] = uint8_t(1 + line % 15);
    }
  }
}

// The rows in view that differ from the canvas lines they stand for.
std::vector<int> RowsUnlikeCanvas(const Document& document, const EditSession& session) {
  const Viewport& view = session.viewport;
  std::vector<int> unlike;
  for (int row = 0; row <= view.lastRow; ++row) {
    const uint8_t* screen = platform::ScreenMemory() + row * platform::ScreenRowBytes();
    const uint8_t* line = CanvasLine(document.canvas, view.topLine + row);
    if (std::memcmp(screen, line, size_t(document.canvas.columns) * 2) != 0) unlike.push_back(row);
  }
  return unlike;
}

struct PaintCase {
  const char* name;
  std::vector<Key> before;  // pressed as whole passes
  Key key;                  // the pass looked at
  int rowsPainted;          // of the 22 in view
};

void PrintTo(const PaintCase& p, std::ostream* out) { *out << p.name; }

class PaintPassTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintPassTest, ThePassDrawsTheCanvasInViewAndOnlyTheRowsItMarked) {
  const PaintCase& p = GetParam();
  SizedDocument doc(80, 100);
  FillDistinct(doc.document.canvas);
  if (std::string(p.name) == "brush") doc.session.draw.tool = DrawTool::kBrush;
  RepaintViewport(doc.document, doc.session);
  for (const Key& key : p.before) doc.Press(key);
  // While marking the block shows inverted over the canvas.
  if (!doc.session.marking) {
    ASSERT_TRUE(RowsUnlikeCanvas(doc.document, doc.session).empty());
  }
  std::vector<uint8_t> canvasBefore = doc.document.canvas.bytes;

  KeyContext context{doc.document, doc.session, nullptr, nullptr, DefaultKeyMap()};
  CarryOutKey(context, p.key);
  int painted = PaintPass(doc.document, doc.session, nullptr);

  EXPECT_EQ(RowsUnlikeCanvas(doc.document, doc.session), std::vector<int>{});
  EXPECT_EQ(painted, p.rowsPainted);
  // A second paint with nothing marked draws nothing.
  EXPECT_EQ(PaintPass(doc.document, doc.session, nullptr), 0);
  // The key did something to look at, unless it is a plain move.
  if (p.rowsPainted > 0 && p.rowsPainted < 22) {
    EXPECT_NE(doc.document.canvas.bytes, canvasBefore);
  }
}

const Key kDel = ExtendedKey(ScanCode::Del);
const Key kAltY = ExtendedKey(ScanCode::AltY);
const Key kAltI = ExtendedKey(ScanCode::AltI);
const Key kAltZ = ExtendedKey(ScanCode::AltZ);
const Key kAltR = ExtendedKey(ScanCode::AltR);
const Key kAltB = ExtendedKey(ScanCode::AltB);

std::vector<Key> Times(const Key& key, int n) { return std::vector<Key>(size_t(n), key); }

std::vector<Key> Then(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PaintPassTest,
    ::testing::Values(
        PaintCase{"typing", {}, CharKey('x'), 1},
        PaintCase{"typing_lower", Times(kDownKey, 7), CharKey('x'), 1},
        PaintCase{"backspace", Times(kRightKey, 3), kBackspaceKey, 1},
        PaintCase{"del", Then(Times(kDownKey, 2), Times(kRightKey, 3)), kDel, 1},
        // From the cursor's line to the view's end; the rows above stay.
        PaintCase{"delete_line", Times(kDownKey, 5), kAltY, 17},
        PaintCase{"insert_line", Times(kDownKey, 5), kAltI, 17},
        PaintCase{"undo", Then(Times(kDownKey, 4), {CharKey('x')}), kAltZ, 1},
        PaintCase{"redo", Then(Times(kDownKey, 4), {CharKey('x'), kAltZ}), kAltR, 1},
        PaintCase{"block_fill", Then({kAltB}, Then(Times(kRightKey, 3), Times(kDownKey, 2))),
                  CharKey('F'), 22},
        PaintCase{"brush", Times(kDownKey, 3), CharKey(' '), 22},
        PaintCase{"scroll_down", Times(kDownKey, 21), kDownKey, 22},
        PaintCase{"scroll_up", Then(Times(kDownKey, 25), Times(kUpKey, 21)), kUpKey, 22},
        PaintCase{"page_down", {}, ExtendedKey(ScanCode::PgDn), 22},
        PaintCase{"move_only", {}, kRightKey, 0}),
    [](const ::testing::TestParamInfo<PaintCase>& param) { return std::string(param.param.name); });

// A pointer's stroke: each poll draws the cell lines the brush went along,
// the release draws nothing more, and the screen is the canvas throughout.
TEST(PaintPassPointer, ABrushStrokeDrawsTheLinesItWentAlong) {
  SizedDocument doc(80, 100);
  FillDistinct(doc.document.canvas);
  RepaintViewport(doc.document, doc.session);
  doc.session.draw.tool = DrawTool::kBrush;
  EditPlace before = CurrentPlace(doc.session);
  struct Poll {
    PointerSpot spot;
    int buttons;
    int rowsPainted;
  };
  const Poll polls[] = {
      {{5, 3, -1}, 1, 1},   // the press dabs line 3
      {{9, 6, -1}, 1, 4},   // the drag goes over lines 3-6
      {{12, 6, -1}, 1, 1},  // along line 6 only
      {{12, 6, -1}, 0, 0},  // the release
  };
  for (const Poll& poll : polls) {
    DrawWithPointer(doc.document, doc.session, poll.spot, poll.buttons, before);
    EXPECT_EQ(PaintPass(doc.document, doc.session, nullptr), poll.rowsPainted);
    EXPECT_EQ(RowsUnlikeCanvas(doc.document, doc.session), std::vector<int>{});
  }
  EXPECT_EQ(CanvasCell(doc.document.canvas, 9, 6)[0], doc.session.draw.brushCharacter);
}

}  // namespace
}  // namespace cellsmith::testing
