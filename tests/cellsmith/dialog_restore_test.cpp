// Nothing under a dialog is saved: closing it repaints the viewport from the
// canvas, and that must give back exactly the screen it was opened over.
#include <gtest/gtest.h>

#include <vector>

#include "platform/text/text_screen.h"
#include "tests/cellsmith/dialog_run.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using namespace cellsmith::testing;

// Every viewport row full to column 79, the upper half in light grey and the
// lower half in blinking red on cyan, so that any cell a box leaves behind
// differs from the canvas.
Keys Art() {
  Keys keys;
  for (int row = 0; row < 22; ++row) {
    if (row == 11) {
      Keys redOnCyan = {kAltC,     kDownKey,  kDownKey,  kLeftKey,  kLeftKey, kLeftKey,
                        kEnterKey, kRightKey, kRightKey, kRightKey, kEnterKey};
      keys.insert(keys.end(), redOnCyan.begin(), redOnCyan.end());
    }
    for (int column = 0; column < 80; ++column)
      keys.push_back(Key(1, char('!' + (row + column) % 90)));
    if (row < 21) keys.push_back(kEnterKey);
  }
  return keys;
}

struct Shown {
  std::vector<uint8_t> screen;
  platform::TextCursor cursor;
};

Shown RunAndLook(const Keys& keys, Options options = {}) {
  RunEditorWith(ScriptOf(keys), options);
  return {std::vector<uint8_t>(platform::ScreenMemory(),
                               platform::ScreenMemory() + platform::kScreenBytes),
          platform::Cursor()};
}

struct RestoreCase {
  const char* name;
  Keys keys;  // open and close one dialog
  platform::ShellOutcome shell = platform::ShellOutcome::kRan;
};

class DialogClosing : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(DialogClosing, GivesBackTheScreenItOpenedOver) {
  const RestoreCase& c = GetParam();
  Shown before = RunAndLook(Art());
  Options options;
  options.shellOutcome = c.shell;
  Shown after = RunAndLook(Join({Art(), c.keys}), options);
  ASSERT_EQ(before.screen.size(), after.screen.size());
  for (size_t i = 0; i < before.screen.size(); i += 2) {
    int row = int(i / platform::kRowBytes);
    int column = int(i % platform::kRowBytes / 2);
    ASSERT_EQ(after.screen[i], before.screen[i])
        << "character at row " << row << " column " << column;
    ASSERT_EQ(after.screen[i + 1], before.screen[i + 1])
        << "attribute at row " << row << " column " << column;
  }
  EXPECT_EQ(after.cursor.row, before.cursor.row);
  EXPECT_EQ(after.cursor.column, before.cursor.column);
  EXPECT_EQ(after.cursor.visible, before.cursor.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogClosing,
    ::testing::Values(
        RestoreCase{"ExitPromptNo", {kAltX, Key("n")}},
        RestoreCase{"ExitPromptEsc", {kAltX, kEscKey}},
        RestoreCase{"ErrorBox", {kAltX, Key("s"), Key(" ")}, platform::ShellOutcome::kCannotStart},
        RestoreCase{"ColourPickerEscEsc", {kAltC, kEscKey, kEscKey}},
        RestoreCase{"ColourPickerEnterEnter", {kAltC, kEnterKey, kEnterKey}},
        RestoreCase{"OptionsEsc", {kAltO, kEscKey}},
        RestoreCase{"OptionsIceColourOnAndOff", {kAltO, kRightKey, kLeftKey, kEnterKey}},
        RestoreCase{"OptionsStatusLineOffAndOn", {kAltO, kDownKey, kRightKey, kRightKey, kEscKey}}),
    [](const ::testing::TestParamInfo<RestoreCase>& test) { return test.param.name; });

}  // namespace
}  // namespace cellsmith
