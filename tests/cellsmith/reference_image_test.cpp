#include "cellsmith/app/reference_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/app/run_cellsmith.h"
#include "platform/picture/png_file.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ReferenceShowing;
using platform::ScanCode;
using platform::headless::HeadlessBackend;
using platform::headless::Script;

// A picture of one colour, `width` x `height`, as a PNG file.
void WritePicture(const std::filesystem::path& path, int width, int height) {
  const uint32_t palette[] = {0x3366CC};
  std::vector<uint8_t> pixels(size_t(width) * size_t(height), 0);
  std::string png, error;
  ASSERT_TRUE(platform::EncodePng(pixels.data(), width, height, palette, 1, png, error)) << error;
  testing::WriteBytes(path, png);
}

HeadlessBackend& Display() { return static_cast<HeadlessBackend&>(platform::CurrentBackend()); }

platform::headless::Options Showing(ReferenceShowing showing) {
  platform::headless::Options options;
  options.referenceShowing = showing;
  return options;
}

class ReferenceImage : public ::testing::Test {
 protected:
  void TearDown() override { DropReference(testing::Session()); }
  testing::TempDir dir_;
  testing::InDirectory in_{dir_.path()};
};

int RunCommandLine(std::vector<const char*> args, std::string& said) {
  std::vector<char*> argv;
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  ::testing::internal::CaptureStderr();
  int code = RunCellsmith(int(argv.size()), argv.data());
  said = ::testing::internal::GetCapturedStderr();
  return code;
}

// On the command line a picture that cannot be read ends cellsmith before
// it takes the terminal, saying why.
TEST_F(ReferenceImage, TheCommandLinesPictureMissingOrDamagedIsSaid) {
  testing::WriteBytes(dir_.File("text.png"), "not a picture");
  const struct {
    const char* file;
    std::string said;
  } cases[] = {
      {"missing.png", "cellsmith: --reference missing.png: No such file or directory\n"},
      {"text.png", "cellsmith: --reference text.png: not a PNG file\n"},
  };
  for (const auto& c : cases) {
    std::string said;
    EXPECT_EQ(RunCommandLine({"cellsmith", "--reference", c.file, "art.ans"}, said), 1) << c.file;
    EXPECT_EQ(said, c.said);
  }
}

// Alt+G asks for the picture, shows it scaled to the canvas's width, and
// its keys move it a cell, scale it a step and strengthen it by 10 %; once
// left with Esc the arrows are the cursor's again, and the picture keeps
// its place on the canvas as the view moves.
TEST_F(ReferenceImage, TheKeysChangeWhereThePictureStands) {
  WritePicture(dir_.File("wide.png"), 1280, 32);
  std::vector<platform::ReferencePlacement> seen;
  int width = 0;
  auto note = [&] {
    seen.push_back(Display().referencePlacement);
    width = Display().referenceWidth;
  };
  Script script;
  script.Ext(ScanCode::AltG).Keys("wide.png\r").Call(note);
  script.Ext(ScanCode::Right).Ext(ScanCode::Right).Ext(ScanCode::Down).Call(note);
  script.Keys("+").Call(note).Keys("--").Call(note);
  script.Ext(ScanCode::PgDn).Call(note).Ext(ScanCode::PgUp).Ext(ScanCode::PgUp).Call(note);
  script.Ext(ScanCode::Left).Call(note);
  script.Keys("\x1b").Ext(ScanCode::Right).Call(note);
  script.Ext(ScanCode::PgDn).Call(note);
  testing::RunEditorWith(script, Showing(ReferenceShowing::kBlended));
  EXPECT_EQ(width, 1280);
  ASSERT_EQ(seen.size(), 9u);
  const struct {
    int column, row, scale, strength;
  } expected[] = {
      {0, 0, 50, 50},    // 1280 pixels fit 640 at 50 %
      {2, 1, 50, 50},    // two right, one down
      {2, 1, 67, 50},    // + a step up
      {2, 1, 33, 50},    // - twice
      {2, 1, 33, 40},    // PgDn 10 % weaker
      {2, 1, 33, 60},    // PgUp twice
      {1, 1, 33, 60},    // left
      {1, 1, 33, 60},    // after Esc the cursor moves, not the picture
      {1, -24, 33, 60},  // PgDn: the view 25 lines down
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].column, expected[i].column) << i;
    EXPECT_EQ(seen[i].row, expected[i].row) << i;
    EXPECT_EQ(seen[i].scalePercent, expected[i].scale) << i;
    EXPECT_EQ(seen[i].strengthPercent, expected[i].strength) << i;
    EXPECT_EQ(seen[i].areaColumns, 80) << i;
    EXPECT_EQ(seen[i].areaRows, 22) << i;  // the viewport's rows, not the status line's
  }
  EXPECT_EQ(testing::Session().cursor.column, 1);
}

// A dialog's blank cells are its own: while one is open the picture shows
// nowhere, and once it closes it is back where it was.
TEST_F(ReferenceImage, NoneOfItShowsInADialog) {
  WritePicture(dir_.File("ref.png"), 64, 64);
  int rowsInDialog = -1;
  int rowsAfter = -1;
  bool dialogShown = false;
  Script script;
  // The pass goes on beneath the dialog for a few polls first.
  script.Ext(ScanCode::AltG).Keys("ref.png\r\x1b").Ext(ScanCode::AltC).Idle(3);
  script.Call([&] {
    rowsInDialog = Display().referencePlacement.areaRows;
    dialogShown = testing::ScreenShows("Color");
  });
  script.Keys("\x1b\x1b").Call([&] { rowsAfter = Display().referencePlacement.areaRows; });
  testing::RunEditorWith(script, Showing(ReferenceShowing::kBlended));
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(rowsInDialog, 0);
  EXPECT_EQ(rowsAfter, 22);
}

// A file that is no PNG is said in the dialog, which asks again; Esc gives
// up and nothing is shown.
TEST_F(ReferenceImage, TheDialogSaysWhyAPictureCannotBeRead) {
  testing::WriteBytes(dir_.File("bad.png"), std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  bool said = false;
  int width = -1;
  Script script;
  script.Ext(ScanCode::AltG).Keys("bad.png\r");
  script.Call([&] { said = testing::ScreenShows("a damaged PNG file"); }).Keys("\x1b");
  script.Keys("x").Call([&] { width = Display().referenceWidth; });
  testing::RunEditorWith(script, Showing(ReferenceShowing::kBlended));
  EXPECT_TRUE(said);
  EXPECT_EQ(width, 0);
  EXPECT_FALSE(testing::Session().reference.shown);
  EXPECT_EQ(testing::CanvasGlyphs(0), "x");
}

// A display that cannot show one says what it needs, at Alt+G and for the
// command line's picture, and asks for nothing.
TEST_F(ReferenceImage, ElsewhereItSaysItNeedsTheWindowOrKitty) {
  WritePicture(dir_.File("ref.png"), 8, 8);
  std::string error;
  ASSERT_TRUE(LoadReference("ref.png", error)) << error;
  SetStartReference(true);
  bool atStart = false;
  bool atKey = false;
  Script script;
  script.Call([&] { atStart = testing::ScreenShows("needs the window (--window) or kitty"); });
  script.Ext(ScanCode::AltG);
  script.Call([&] { atKey = testing::ScreenShows("needs the window (--window) or kitty"); });
  script.Keys("x");
  testing::RunEditorWith(script, Showing(ReferenceShowing::kNone));
  EXPECT_TRUE(atStart);
  EXPECT_TRUE(atKey);
  EXPECT_EQ(testing::CanvasGlyphs(0), "x");  // no dialog took the key
}

// What is saved is the art alone: drawn over a picture moved about, the
// file has the bytes of the same art drawn without one.
TEST_F(ReferenceImage, SavingWritesTheSameBytesAsWithoutAPicture) {
  WritePicture(dir_.File("ref.png"), 100, 50);
  Script draw;
  draw.Keys("Hi ").Ext(ScanCode::Down).Keys("there");
  draw.Ext(ScanCode::AltS).Keys("Bart\r\r");  // save as binary, art.BIN
  Script with;
  with.Ext(ScanCode::AltG).Keys("ref.png\r").Ext(ScanCode::Right).Keys("+").Keys("\x1b");
  int width = 0;
  with.Call([&] { width = Display().referenceWidth; });
  for (const auto& event : draw.events) with.events.push_back(event);
  testing::RunEditorWith(with, Showing(ReferenceShowing::kBlended));
  ASSERT_EQ(width, 100);
  std::string drawnOver = testing::ReadBytes(dir_.File("art.BIN"));
  std::filesystem::remove(dir_.File("art.BIN"));
  DropReference(testing::Session());
  testing::RunEditorWith(draw, Showing(ReferenceShowing::kBlended));
  std::string plain = testing::ReadBytes(dir_.File("art.BIN"));
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(drawnOver, plain);
  EXPECT_EQ(plain.substr(0, 6), "H\x07i\x07 \x07");
}

}  // namespace
}  // namespace cellsmith
