/*
 * Runs the editor on the same typed text with and without a file dialog opened and dismissed, then
 * compares the text screen's memory byte for byte. The run without a dialog is the reference, so
 * each case starts from the same Art() keys and differs only in what follows them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/text/headless_backend.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::Script;

std::vector<uint8_t> ScreenAfter(Script script) {
  testing::RunEditorWith(std::move(script));
  // Copied out, so that a later run cannot change the bytes kept for the comparison.
  return std::vector<uint8_t>(platform::ScreenMemory(),
                              platform::ScreenMemory() + platform::kScreenBytes);
}

Script Art() { return Script{}.Keys("Hi there"); }

TEST(FileDialogsClosing, GiveBackTheScreenTheyOpenedOver) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  testing::WriteBytes(dir.File("one.ans"), "x");
  std::vector<uint8_t> before = ScreenAfter(Art());
  // Each opens one dialog and closes it without an action.
  const Script cases[] = {
      Art().Ext(ScanCode::AltF).Keys("\x1b"),
      Art().Ext(ScanCode::AltF).Ext(ScanCode::Up).Keys("\r"),
      Art().Ext(ScanCode::AltS).Keys("\x1b"),
      Art().Ext(ScanCode::AltS).Keys("A\x1b\x1b"),
      Art().Ext(ScanCode::AltL).Keys("\x1b"),
      Art().Ext(ScanCode::AltL).Keys("P\x1b\x1b"),
      Art().Ext(ScanCode::AltL).Keys("M\x1b\x1b"),
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    std::vector<uint8_t> after = ScreenAfter(cases[k]);
    // The assertion leaves the test at the first differing byte, so a leftover box does not report
    // thousands.
    for (size_t i = 0; i < before.size(); ++i) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i << " after case " << k;
    }
  }
  // one.ans alone: no dialog wrote a file.
  EXPECT_EQ(testing::FileCount(dir.path()), 1);
}

}  // namespace
}  // namespace cellsmith
