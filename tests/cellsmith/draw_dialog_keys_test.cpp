// The Draw dialog's lines name the keys the key map gives their commands
// there, a key file's included.
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/app/key_file.h"
#include "cellsmith/app/main_loop.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using platform::headless::Script;

// 0-based: the dialog's first line (T) is on screen row 7, from column 30.
constexpr int kFirstItemRow = 7;
constexpr size_t kItemColumn = 30;
constexpr size_t kLineWidth = 22;

std::string DrawDialogLine(const KeyMap& keys, int item) {
  std::string line;
  Script script;
  script.Ext(ScanCode::AltD).Call([&] { line = RowText(kFirstItemRow + item); });
  platform::headless::Session session(std::move(script), {});
  try {
    RunEditor("", keys);
  } catch (const platform::headless::ScriptExhausted&) {
  }
  return line.substr(kItemColumn, kLineWidth);
}

TEST(DrawDialogKeys, ALineShowsTheKeyTheKeyFileGivesItsCommand) {
  struct Case {
    const char* keyFile;
    int item;  // the dialog's line, from 0
    const char* shown;
  };
  const Case cases[] = {
      {"", 1, "B  Brush"},
      {"F11 brush\n", 1, "F11 Brush"},
      {"F11 brush\n", 0, "T  Type"},
      // The later line takes F11: the brush is B's again.
      {"F11 brush\nF11 shade\n", 1, "B  Brush"},
      {"F11 brush\nF11 shade\n", 2, "F11 Shade"},
      {"Alt+G half-blocks\n", 8, "Alt+G Half block : OFF"},
      // A long name is cut where the value's column begins.
      {"Alt+Backspace half-blocks\n", 8, "Alt+Backspace Ha : OFF"},
      {"F12 pen\n", 11, "F12 Pen down     : OFF"},
      {"Ctrl+Right art-text\n", 14, "Ctrl+Right Art text"},
  };
  for (const Case& c : cases) {
    KeyMap keys = KeyMapFromText(c.keyFile, "keys");
    ASSERT_TRUE(keys.problems.empty()) << c.keyFile << keys.problems.front();
    std::string expected = c.shown;
    expected.resize(kLineWidth, ' ');
    EXPECT_EQ(DrawDialogLine(keys, c.item), expected) << c.keyFile;
  }
}

}  // namespace
}  // namespace cellsmith
