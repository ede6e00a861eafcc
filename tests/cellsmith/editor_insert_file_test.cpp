// Alt+M in the editor: a file chosen in the load browser, its art placed at
// the cursor as a pasted block, colours kept, as one undo step; a file that
// cannot be placed leaves the canvas alone and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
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
using platform::headless::Script;

// Two lines of art: "AB" bright yellow on blue, then "C" red on black.
const std::string kSmallArt = "\x1b[1;33;44mAB\x1b[0m\r\n\x1b[31mC\x1b[0m\r\n";

struct Placed {
  int column;
  int line;
  uint8_t character;
  uint8_t attribute;
};

// "Hi" on line 0 and "qqqq" at columns 4-7 of line 3, the cursor then put
// at column, line.
Script ArtThenCursorAt(int column, int line) {
  Script script;
  script.Keys("Hi");
  testing::Repeat(script, ScanCode::Down, 3).Ext(ScanCode::Home);
  testing::Repeat(script, ScanCode::Right, 4).Keys("qqqq");
  script.Ext(ScanCode::CtrlHome).Ext(ScanCode::Home);
  testing::Repeat(script, ScanCode::Down, line);
  testing::Repeat(script, ScanCode::Right, column);
  return script;
}

TEST(InsertFile, TheArtLandsAtTheCursorWithItsColoursAndOneUndoTakesItBack) {
  const struct {
    int column;
    int line;
    std::vector<Placed> placed;  // every cell the insert changes
  } cases[] = {
      // Over "qqqq": the art's blank cell right of "C" comes as a light grey
      // space, as Alt+P pastes it.
      {5, 3, {{5, 3, 'A', 0x1E}, {6, 3, 'B', 0x1E}, {5, 4, 'C', 0x04}, {6, 4, ' ', 0x07}}},
      // At the right edge the block is cut as a paste is.
      {79, 3, {{79, 3, 'A', 0x1E}, {79, 4, 'C', 0x04}}},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    testing::InDirectory in(dir.path());
    testing::WriteBytes(dir.File("INS.ANS"), kSmallArt);
    Canvas before;
    Canvas inserted;
    size_t stepsBefore = 0;
    size_t stepsAfter = 0;
    Script script = ArtThenCursorAt(c.column, c.line);
    script.Call([&] {
      before = testing::Doc().canvas;
      stepsBefore = HistorySize(testing::Doc()).undoSteps;
    });
    script.Ext(ScanCode::AltM).Keys("\r");
    script.Call([&] {
      inserted = testing::Doc().canvas;
      stepsAfter = HistorySize(testing::Doc()).undoSteps;
    });
    script.Ext(ScanCode::AltZ);
    testing::RunEditorWith(script);

    Canvas want = before;
    for (const Placed& p : c.placed) {
      CanvasCell(want, p.column, p.line)[0] = p.character;
      CanvasCell(want, p.column, p.line)[1] = p.attribute;
    }
    ASSERT_EQ(inserted.bytes.size(), want.bytes.size());
    for (int line = 0; line < want.lines; ++line) {
      for (int column = 0; column < want.columns; ++column) {
        const uint8_t* got = CanvasCell(inserted, column, line);
        const uint8_t* wanted = CanvasCell(want, column, line);
        EXPECT_EQ(got[0], wanted[0]) << "character at " << column << "," << line;
        EXPECT_EQ(got[1], wanted[1]) << "attribute at " << column << "," << line;
      }
    }
    EXPECT_EQ(stepsAfter, stepsBefore + 1);
    EXPECT_TRUE(testing::Doc().canvas == before) << "one Alt+Z takes the whole insert back";
    // The document in hand is still its own, and the clipboard untouched.
    EXPECT_EQ(testing::Doc().fileName, "");
    EXPECT_EQ(testing::Session().clipboard.width, 0);
  }
}

TEST(InsertFile, AFileThatIsGoneEmptyOrDamagedLeavesTheCanvasAndSaysWhy) {
  const struct {
    bool gone;             // the file is gone by the time Enter is pressed
    std::string bytes;     //
    const char* shownWhy;  // in the error box
  } cases[] = {
      {true, kSmallArt, "File not found"},
      {false, "", "The file holds no art to insert"},
      // XBin by its magic, but 0 columns wide.
      {false, std::string("XBIN\x1a\x00\x00\x01\x00\x10\x00", 11), "damaged, or not of its format"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    testing::InDirectory in(dir.path());
    testing::WriteBytes(dir.File("GONE.ANS"), c.bytes);
    Canvas before;
    bool said = false;
    size_t stepsBefore = 0;
    Script script = ArtThenCursorAt(5, 3);
    script.Call([&] {
      before = testing::Doc().canvas;
      stepsBefore = HistorySize(testing::Doc()).undoSteps;
    });
    script.Ext(ScanCode::AltM);
    if (c.gone) script.Call([&] { std::filesystem::remove(dir.File("GONE.ANS")); });
    script.Keys("\r").Call([&] { said = testing::ScreenShows(c.shownWhy); }).Keys("x");
    testing::RunEditorWith(script);
    EXPECT_TRUE(said) << c.shownWhy;
    EXPECT_TRUE(testing::Doc().canvas == before) << c.shownWhy;
    EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, stepsBefore) << c.shownWhy;
  }
}

TEST(InsertFile, AltHListsTheKey) {
  std::string shown;
  Script script;
  script.Ext(ScanCode::AltH);
  for (int page = 0; page < 4; ++page) {
    script.Call([&] { shown += testing::ScreenGlyphs(0, 24); }).Ext(ScanCode::PgDn);
  }
  script.Key("\x1b");
  testing::RunEditorWith(script);
  EXPECT_NE(shown.find("Alt+M"), std::string::npos) << shown;
  EXPECT_NE(shown.find("paste a file's art at the cursor, colours kept"), std::string::npos)
      << shown;
}

}  // namespace
}  // namespace cellsmith
