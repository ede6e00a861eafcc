// What the status line tells the user in the running editor: every way of
// saving says which file it wrote, a copy says how big the block is and how
// far it went, a load that gave a blank canvas says why, and a tool in hand
// has a field of its own beside the file's name. A message lasts until the
// next key.
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/clipboard.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ClipboardReach;
using platform::ScanCode;
using platform::headless::RowText;
using testing::InDirectory;
using testing::Options;
using testing::RunEditorWith;
using testing::Script;
using testing::TempDir;
using testing::WriteBytes;

// The status line's last row without the frame's edge and the blanks after.
std::string LastRow() {
  std::string row = RowText(24).substr(1);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}
std::string FileField() { return RowText(24).substr(16, 8); }
std::string ToolField() { return testing::Glyphs(RowText(24).substr(2, 7)); }

// The save dialog's steps for "demo" as ANSI, from its format box.
Script& SaveAsDemo(Script& script) { return script.Keys("A").Keys("demo").Keys("\r\r"); }

struct SaveCase {
  const char* name;
  Script keys;
};

class SaveMessage : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveMessage, NamesTheFileWritten) {
  TempDir dir;
  InDirectory in(dir.path());
  Script script = GetParam().keys;
  RunEditorWith(SaveAsDemo(script));
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "demo.ANS"));
  EXPECT_EQ(LastRow(), "Saved demo.ANS");

  // The next key gives the row back to the status line.
  script = GetParam().keys;
  RunEditorWith(SaveAsDemo(script).Ext(ScanCode::Right));
  EXPECT_EQ(LastRow().find("Saved"), std::string::npos) << LastRow();
  EXPECT_EQ(RowText(24).substr(10, 5), "File:");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveMessage,
    ::testing::Values(SaveCase{"AltS", Script().Keys("x").Ext(ScanCode::AltS)},
                      // Save... is the File menu's third item.
                      SaveCase{"FileMenu", Script()
                                               .Keys("x")
                                               .Ext(ScanCode::AltF)
                                               .Ext(ScanCode::Down)
                                               .Ext(ScanCode::Down)
                                               .Keys("\r")},
                      SaveCase{"CloseSavesFirst",
                               Script().Keys("x").Ext(ScanCode::AltW).Keys("S")}),
    [](const ::testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });

TEST(SaveMessage, AFailedSaveSaysNothingOfSaving) {
  TempDir dir;
  InDirectory in(dir.path());
  // A name in a folder that is not there.
  RunEditorWith(Script().Keys("x").Ext(ScanCode::AltS).Keys("A").Keys("no/demo\r\r\r"));
  EXPECT_EQ(LastRow().find("Saved"), std::string::npos) << LastRow();
}

struct CopyCase {
  ClipboardReach reach;
  const char* message;
};

class CopyMessage : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyMessage, GivesTheSizeAndWhereTheBlockWent) {
  Options options;
  options.clipboardReach = GetParam().reach;
  // A block of 3 columns and 2 lines, copied.
  Script script = Script().Ext(ScanCode::AltB).Ext(ScanCode::Right).Ext(ScanCode::Right);
  RunEditorWith(script.Ext(ScanCode::Down).Keys("c"), options);
  EXPECT_EQ(LastRow(), GetParam().message);
  EXPECT_EQ(testing::Session().clipboard.width, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Reaches, CopyMessage,
    ::testing::Values(CopyCase{ClipboardReach::kDesktop, "Copied 3 x 2 to the desktop clipboard"},
                      CopyCase{
                          ClipboardReach::kTerminal,
                          "Copied 3 x 2 inside the editor and offered to the terminal (OSC 52)"},
                      CopyCase{ClipboardReach::kNowhere, "Copied 3 x 2, kept inside the editor"}));

TEST(CopyMessage, ACutSaysItToo) {
  Script script = Script().Keys("ab").Ext(ScanCode::Home).Ext(ScanCode::AltB);
  RunEditorWith(script.Ext(ScanCode::Right).Keys("m"));
  EXPECT_EQ(LastRow(), "Copied 2 x 1 to the desktop clipboard");
  EXPECT_EQ(testing::CanvasGlyphs(0), "") << "cut";
}

struct EmptyLoadCase {
  const char* name;
  const char* file;
  const char* bytes;
  const char* message;
};

class EmptyLoad : public ::testing::TestWithParam<EmptyLoadCase> {};

TEST_P(EmptyLoad, SaysWhyTheCanvasIsBlank) {
  const EmptyLoadCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir.File(c.file), c.bytes);
  RunEditorWith(Script(), {}, dir.File(c.file));
  EXPECT_EQ(LastRow(), c.message) << "from the command line";

  InDirectory in(dir.path());
  RunEditorWith(Script().Ext(ScanCode::AltL).Keys("\r"));
  ASSERT_EQ(testing::Doc().fileName, std::string(c.file).substr(0, std::string(c.file).find('.')));
  EXPECT_EQ(LastRow(), c.message) << "from the load dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Files, EmptyLoad,
    ::testing::Values(EmptyLoadCase{"EmptyFile", "NONE.ANS", "",
                                    "NONE.ANS is empty: there was nothing to load"},
                      EmptyLoadCase{"OnlyCodes", "CODES.ANS", "\x1b[0m\x1b[2J\r\n",
                                    "Nothing to show in CODES.ANS: no ANSI art in it"}),
    [](const ::testing::TestParamInfo<EmptyLoadCase>& param) {
      return std::string(param.param.name);
    });

TEST(EmptyLoad, ArtLoadedSaysNothing) {
  TempDir dir;
  WriteBytes(dir.File("HI.ANS"), "Hi");
  RunEditorWith(Script(), {}, dir.File("HI.ANS"));
  EXPECT_EQ(FileField(), "HI      ");
  EXPECT_EQ(testing::Session().statusMessage, "");
}

TEST(ToolField, TheToolHasItsOwnPlaceAndTheFileKeepsItsName) {
  TempDir dir;
  WriteBytes(dir.File("ART.ANS"), "Hi");
  RunEditorWith(Script().Ext(ScanCode::AltD).Keys("e"), {}, dir.File("ART.ANS"));
  EXPECT_EQ(ToolField(), "Ellipse");
  EXPECT_EQ(FileField(), "ART     ");
  RunEditorWith(Script().Ext(ScanCode::AltD).Keys("h").Ext(ScanCode::AltD).Keys("b"), {},
                dir.File("ART.ANS"));
  EXPECT_EQ(ToolField(), "Brush▀▄");
  EXPECT_EQ(FileField(), "ART     ");
  // Typing again: the field is the frame's once more.
  RunEditorWith(Script().Ext(ScanCode::AltD).Keys("b").Ext(ScanCode::AltD).Keys("t"), {},
                dir.File("ART.ANS"));
  EXPECT_EQ(RowText(24).substr(1, 9), std::string(9, char(219)));
  EXPECT_EQ(FileField(), "ART     ");
}

}  // namespace
}  // namespace cellsmith
