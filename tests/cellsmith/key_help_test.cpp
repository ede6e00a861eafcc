#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::RunEditorWith;
using testing::ScreenGlyphs;
using testing::Script;

std::vector<uint8_t> ScreenBytes() {
  const uint8_t* memory = platform::ScreenMemory();
  return std::vector<uint8_t>(memory, memory + platform::ScreenBytes());
}

bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

TEST(KeyHelp, AltHListsTheCanvasKeysAndTypesNothing) {
  std::string shown;
  Script script;
  script.Ext(ScanCode::AltH).Call([&] { shown = ScreenGlyphs(0, 24); }).Key("\x1b");
  RunEditorWith(script);
  EXPECT_TRUE(Shows(shown, "Keys:")) << shown;
  EXPECT_TRUE(Shows(shown, "Alt+D")) << shown;
  EXPECT_TRUE(Shows(shown, "draw: the tools and their switches")) << shown;
  EXPECT_TRUE(Shows(shown, "Alt+Z, Alt+Backspace")) << shown;
  // Alt+H used to type character 0 at the cursor, as a key without a row,
  // and move the cursor on.
  EXPECT_EQ(testing::Session().cursor.column, 0);
}

TEST(KeyHelp, WhileMarkingItListsTheBlockKeys) {
  std::string shown;
  Script script;
  script.Ext(ScanCode::AltB).Ext(ScanCode::Right).Ext(ScanCode::AltH);
  script.Call([&] { shown = ScreenGlyphs(0, 24); }).Key("\x1b");
  RunEditorWith(script);
  EXPECT_TRUE(Shows(shown, "Keys while marking a block:")) << shown;
  for (const char* line : {"C             copy the block", "M             cut the block",
                           "Y             flip it top to bottom", "Esc, Alt+B    stop marking"}) {
    EXPECT_TRUE(Shows(shown, line)) << line << "\n" << shown;
  }
  EXPECT_FALSE(Shows(shown, "Alt+D")) << shown;
  // Esc closed the help; the block is still marked until the next Esc.
  EXPECT_TRUE(testing::Session().marking);
}

// The canvas's keys are more than a screen holds: PgDn and Space turn
// forward, PgUp and Up back, and Esc leaves the screen as it was.
TEST(KeyHelp, PagesTurnAndEscGivesTheScreenBack) {
  std::vector<uint8_t> before, after;
  std::string first, second, third, back;
  Script script;
  script.Keys("art").Call([&] { before = ScreenBytes(); });
  script.Ext(ScanCode::AltH).Call([&] { first = ScreenGlyphs(0, 21); });
  script.Ext(ScanCode::PgDn).Call([&] { second = ScreenGlyphs(0, 21); });
  script.Keys(" ").Call([&] { third = ScreenGlyphs(0, 21); });
  script.Ext(ScanCode::PgUp).Ext(ScanCode::Up).Call([&] { back = ScreenGlyphs(0, 21); });
  script.Key("\x1b").Call([&] { after = ScreenBytes(); });
  RunEditorWith(script);
  EXPECT_TRUE(Shows(first, "Page 1 of 4")) << first;
  EXPECT_TRUE(Shows(second, "Page 2 of 4")) << second;
  EXPECT_TRUE(Shows(third, "Page 3 of 4")) << third;
  EXPECT_TRUE(Shows(third, "Ctrl+End")) << third;
  EXPECT_FALSE(Shows(first, "Ctrl+End")) << first;
  EXPECT_EQ(back, first);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after, before);
}

// On a display tall enough for every key there is one page, and no page
// line.
TEST(KeyHelp, ATallScreenShowsEveryKeyOnOnePage) {
  std::string shown;
  Script script;
  script.Ext(ScanCode::AltH).Call([&] { shown = ScreenGlyphs(0, 59); }).Key("\x1b");
  testing::Options tall;
  tall.displayRows = 60;
  RunEditorWith(script, tall);
  EXPECT_FALSE(Shows(shown, "Page ")) << shown;
  EXPECT_TRUE(Shows(shown, "Alt+H")) << shown;
  EXPECT_TRUE(Shows(shown, "Ctrl+End")) << shown;
  EXPECT_TRUE(Shows(shown, "F1-F10")) << shown;
}

}  // namespace
}  // namespace cellsmith
