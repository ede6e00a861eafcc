#include "cellsmith/render/fli_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"
#include "platform/picture/console_font.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/fli_read.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::TempDir;

// A binary screen dump: 80 cells a line, light grey spaces but for `cells`
// (line, column, character, attribute).
struct DumpCell {
  int line, column;
  char character;
  uint8_t attribute;
};
std::string Dump(int lines, const std::vector<DumpCell>& cells) {
  std::string bytes(size_t(lines) * 160, '\0');
  for (size_t i = 0; i < bytes.size(); i += 2) {
    bytes[i] = ' ';
    bytes[i + 1] = 7;
  }
  for (const DumpCell& c : cells) {
    size_t at = size_t(c.line * 80 + c.column) * 2;
    bytes[at] = c.character;
    bytes[at + 1] = char(c.attribute);
  }
  return bytes;
}

// A block in light red at (0, 0), a space on blue at column 2 of line 1,
// "Hi" in white at the start of line 2.
std::string ThreeLines() {
  return Dump(3, {{0, 0, '\xDB', 0x0C}, {1, 2, ' ', 0x17}, {2, 0, 'H', 0x0F}, {2, 1, 'i', 0x0F}});
}

// Line l holds a white block at column l % 80: one step a line.
std::string ManyLines(int lines) {
  std::vector<DumpCell> cells;
  for (int l = 0; l < lines; ++l) cells.push_back({l, l % 80, '\xDB', 0x0F});
  return Dump(lines, cells);
}

using Rgb = std::array<int, 3>;

Rgb ColourAt(const testing::FliShown& shown, size_t frame, int x, int y) {
  const uint8_t* e = shown.dacs[frame].data() + shown.pictures[frame][size_t(y) * 320 + x] * 3;
  return {e[0], e[1], e[2]};
}

// Whether every pixel of the 4 x 8 cell (column, line) of a frame is colour.
bool CellIs(const testing::FliShown& shown, size_t frame, int column, int line, Rgb colour) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (ColourAt(shown, frame, column * 4 + x, line * 8 + y) != colour) return false;
    }
  }
  return true;
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightRed{63, 21, 21};
constexpr Rgb kBlue{0, 0, 42};
constexpr Rgb kRed{42, 0, 0};
constexpr Rgb kLightGreen{21, 63, 21};
constexpr Rgb kYellow{63, 63, 21};

// Whether the cell's upper three rows of pixels are one colour and its lower
// four another: a lower half block over the pixel below (the font's half
// block starts a row short of the middle, so the fourth row is their mix).
bool HalvesAre(const testing::FliShown& shown, size_t frame, int column, int line, Rgb upper,
               Rgb lower) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) {
      Rgb is = ColourAt(shown, frame, column * 4 + x, line * 8 + y);
      if ((y < 3 && is != upper) || (y > 3 && is != lower)) return false;
    }
  }
  return true;
}

void PutCell(Canvas& canvas, int column, int line, uint8_t character, uint8_t attribute) {
  uint8_t* cell = CanvasCell(canvas, column, line);
  cell[0] = character;
  cell[1] = attribute;
}

// Two layers and three frames, 80 x 3, at 35 frames a second. The bottom
// layer has a block at column f of line 0 in frame f (light red, and red in
// frame 2: a half block's background is no bright colour without iCE colour)
// and a space on blue at (5, 1) in each; the one above is clear but for a
// light green block over that space and, in frame 2, a yellow lower half
// block (its upper half unpainted) over frame 2's red block.
void TwoLayersThreeFrames(Document& document, bool upperShown) {
  document.stack.layers = {Layer{"Background", true}, Layer{"Ink", upperShown}};
  document.stack.frameRate = 35;
  for (int f = 0; f < 3; ++f) {
    Frame frame;
    Canvas bottom = BlankCanvas(80, 3);
    PutCell(bottom, f, 0, 0xDB, f == 2 ? 0x04 : 0x0C);
    PutCell(bottom, 5, 1, ' ', 0x17);
    Canvas upper = ClearCanvas(80, 3);
    PutCell(upper, 5, 1, 0xDB, 0x0A);
    if (f == 2) PutCell(upper, 2, 0, 220, 0x0E);
    frame.cels = {bottom, upper};
    document.stack.frames.push_back(frame);
  }
  document.stack.layerInHand = 1;
  document.stack.frameInHand = 0;
  document.canvas = std::move(document.stack.frames[0].cels[1]);
  document.stack.frames[0].cels[1] = Canvas{};
}

class FliCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
  }
  int Run(int (*command)(int, char**), std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    int code = command(int(argv.size()), argv.data());
    said = ::testing::internal::GetCapturedStderr();
    return code;
  }
  testing::FliShown Read(const std::string& name) {
    testing::FliShown shown;
    std::string why;
    EXPECT_TRUE(testing::DecodeFli(testing::ReadBytes(dir.File(name)), shown, why)) << why;
    return shown;
  }
  TempDir dir;
  std::string said;
};

TEST_F(FliCommands, AFlatFileIsOneFrameOfItsCells) {
  testing::WriteBytes(dir.File("art.bin"), ThreeLines());
  ASSERT_EQ(Run(FliCommand, {dir.File("art.bin"), dir.File("art.fli")}), 0) << said;
  testing::FliShown shown = Read("art.fli");
  EXPECT_EQ(shown.header.frame_count, 1);
  EXPECT_EQ(shown.header.speed, 7);  // 10 a second
  ASSERT_EQ(shown.pictures.size(), 2u);
  EXPECT_TRUE(CellIs(shown, 0, 0, 0, kLightRed));
  EXPECT_TRUE(CellIs(shown, 0, 2, 1, kBlue));
  EXPECT_TRUE(CellIs(shown, 0, 1, 0, kBlack));
  EXPECT_TRUE(CellIs(shown, 0, 0, 3, kBlack));
  EXPECT_FALSE(CellIs(shown, 0, 0, 2, kBlack));  // the H

  ASSERT_EQ(Run(FliCommand, {"--rate", "35", dir.File("art.bin"), dir.File("fast.fli")}), 0);
  EXPECT_EQ(Read("fast.fli").header.speed, 2);
}

TEST_F(FliCommands, TheMakingGoesFromABlankCanvasToTheFinishedPiece) {
  testing::WriteBytes(dir.File("art.bin"), ThreeLines());
  ASSERT_EQ(Run(FliCommand, {dir.File("art.bin"), dir.File("art.fli")}), 0) << said;
  ASSERT_EQ(
      Run(TimelapseCommand, {dir.File("art.bin"), "--out", dir.File("making.fli"), "--steps", "2"}),
      0)
      << said;
  testing::FliShown making = Read("making.fli");
  // The blank canvas, after lines 0 and 1, after line 2.
  ASSERT_EQ(making.header.frame_count, 3);
  EXPECT_TRUE(making.pictures[0] == std::vector<uint8_t>(64000, 0));
  EXPECT_TRUE(CellIs(making, 1, 0, 0, kLightRed));
  EXPECT_TRUE(CellIs(making, 1, 2, 1, kBlue));
  EXPECT_TRUE(CellIs(making, 1, 0, 2, kBlack));
  EXPECT_TRUE(making.pictures[2] == Read("art.fli").pictures[0]);
}

TEST_F(FliCommands, TheMakingHasAFrameEveryNStepsAndAboutTwoHundredByDefault) {
  testing::WriteBytes(dir.File("art.bin"), ManyLines(450));
  ASSERT_EQ(Run(FliCommand, {dir.File("art.bin"), dir.File("art.fli")}), 0) << said;
  std::vector<uint8_t> finished = Read("art.fli").pictures[0];
  const struct {
    std::vector<std::string> steps;
    int frames;
  } cases[] = {
      {{}, 151},                    // a frame every 3 steps of 450
      {{"--steps", "100"}, 6},      // 0, 100, 200, 300, 400, 450
      {{"--steps", "450"}, 2},      // the blank canvas and the piece
      {{"--steps", "1000000"}, 2},  // more than there are
      {{"--steps", "1"}, 451},      // each step
      {{"--steps=7", "--rate", "1"}, 66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    std::vector<std::string> args{dir.File("art.bin"), "--out", dir.File("making.fli")};
    args.insert(args.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(Run(TimelapseCommand, args), 0) << said;
    testing::FliShown making = Read("making.fli");
    EXPECT_EQ(making.header.frame_count, c.frames);
    ASSERT_EQ(making.pictures.size(), size_t(c.frames) + 1);
    EXPECT_TRUE(making.pictures[size_t(c.frames) - 1] == finished) << "the last frame";
    EXPECT_TRUE(making.pictures[0] == std::vector<uint8_t>(64000, 0)) << "the first frame";
  }
}

TEST_F(FliCommands, AProjectGivesEachFrameFlattenedAtItsOwnRate) {
  for (bool upperShown : {true, false}) {
    SCOPED_TRACE(upperShown ? "both layers shown" : "the upper layer hidden");
    Document document;
    TwoLayersThreeFrames(document, upperShown);
    ASSERT_EQ(SaveProject(document, dir.File("piece.CSM")), 0);
    StopKeepingSteps(document);
    ASSERT_EQ(Run(FliCommand, {dir.File("piece.CSM"), dir.File("piece.fli")}), 0) << said;
    testing::FliShown shown = Read("piece.fli");
    EXPECT_EQ(shown.header.frame_count, 3);
    EXPECT_EQ(shown.header.speed, 2);  // 35 a second
    ASSERT_EQ(shown.pictures.size(), 4u);
    for (size_t f = 0; f < 3; ++f) {
      SCOPED_TRACE(f);
      for (int c = 0; c < 2; ++c) {
        if (c != int(f)) {
          EXPECT_TRUE(CellIs(shown, f, c, 0, kBlack)) << c;
        }
      }
      EXPECT_TRUE(CellIs(shown, f, 5, 1, upperShown ? kLightGreen : kBlue));
      EXPECT_TRUE(CellIs(shown, f, 0, 2, kBlack));
    }
    EXPECT_TRUE(CellIs(shown, 0, 0, 0, kLightRed));
    EXPECT_TRUE(CellIs(shown, 1, 1, 0, kLightRed));
    if (upperShown) {
      EXPECT_TRUE(HalvesAre(shown, 2, 2, 0, kRed, kYellow));
    } else {
      EXPECT_TRUE(CellIs(shown, 2, 2, 0, kRed));
    }

    // The making ends on the frame its last cel went to, as --fli shows it.
    ASSERT_EQ(Run(TimelapseCommand, {dir.File("piece.CSM"), "--out", dir.File("making.fli")}), 0)
        << said;
    testing::FliShown making = Read("making.fli");
    EXPECT_EQ(making.header.speed, 2);
    ASSERT_GE(making.header.frame_count, 2);
    EXPECT_TRUE(making.pictures[0] == std::vector<uint8_t>(64000, 0));
    EXPECT_TRUE(making.pictures[size_t(making.header.frame_count) - 1] == shown.pictures[2]);
  }
  ASSERT_EQ(Run(FliCommand, {"--rate", "10", dir.File("piece.CSM"), dir.File("slow.fli")}), 0);
  EXPECT_EQ(Read("slow.fli").header.speed, 7);
}

// Whether line 0 of a frame shows `typed` cells with a glyph (anything but
// black), then black ones.
bool ShowsTyped(const testing::FliShown& shown, size_t frame, int typed) {
  for (int c = 0; c < 40; ++c) {
    if (CellIs(shown, frame, c, 0, kBlack) == (c < typed)) return false;
  }
  return true;
}

// Alt+S, P, the name: the keys after it are steps of the project's log.
platform::headless::Script SaveAsProject(const std::string& name) {
  platform::headless::Script script;
  script.Ext(platform::ScanCode::AltS).Keys("P" + name + "\r\r");
  return script;
}

TEST_F(FliCommands, AProjectsMakingPlaysItsSteps) {
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  ASSERT_EQ(typed.size(), 30u);
  {
    testing::InDirectory in(dir.path());
    testing::RunEditorWith(SaveAsProject("typed").Keys(typed));
  }
  ASSERT_EQ(Run(FliCommand, {dir.File("typed.CSM"), dir.File("typed.fli")}), 0) << said;
  std::vector<uint8_t> finished = Read("typed.fli").pictures[0];
  ASSERT_EQ(Run(TimelapseCommand,
                {dir.File("typed.CSM"), "--out", dir.File("making.fli"), "--steps", "10"}),
            0)
      << said;
  testing::FliShown making = Read("making.fli");
  ASSERT_EQ(making.header.frame_count, 4);
  EXPECT_EQ(making.header.speed, 7);  // the project's own 10 a second
  for (size_t f = 0; f < 4; ++f) EXPECT_TRUE(ShowsTyped(making, f, int(f) * 10)) << f;
  EXPECT_TRUE(making.pictures[0] == std::vector<uint8_t>(64000, 0));
  EXPECT_TRUE(making.pictures[3] == finished);
}

// Undo and redo are steps too: the making shows them take cells back and
// put them again.
TEST_F(FliCommands, AProjectsMakingPlaysItsUndoneAndRedoneSteps) {
  {
    testing::InDirectory in(dir.path());
    testing::RunEditorWith(SaveAsProject("undone")
                               .Keys("ABCD")
                               .Ext(platform::ScanCode::AltZ)
                               .Ext(platform::ScanCode::AltZ)
                               .Ext(platform::ScanCode::AltR));
  }
  ASSERT_EQ(Run(TimelapseCommand,
                {dir.File("undone.CSM"), "--out", dir.File("making.fli"), "--steps", "1"}),
            0)
      << said;
  testing::FliShown making = Read("making.fli");
  ASSERT_EQ(making.header.frame_count, 8);
  const int shown[] = {0, 1, 2, 3, 4, 3, 2, 3};
  for (size_t f = 0; f < 8; ++f) EXPECT_TRUE(ShowsTyped(making, f, shown[f])) << f;
}

// A save packs the steps before it; the making plays those and the ones
// after alike.
TEST_F(FliCommands, AProjectsMakingPlaysThePackedStepsAndTheNewOnes) {
  {
    testing::InDirectory in(dir.path());
    testing::RunEditorWith(
        SaveAsProject("packed")
            .Keys("AB")
            .Call([&] { ASSERT_EQ(SaveProject(testing::Doc(), dir.File("packed.CSM")), 0); })
            .Keys("CD"));
  }
  ASSERT_EQ(Run(TimelapseCommand,
                {dir.File("packed.CSM"), "--out", dir.File("making.fli"), "--steps", "1"}),
            0)
      << said;
  testing::FliShown making = Read("making.fli");
  ASSERT_EQ(making.header.frame_count, 5);
  for (size_t f = 0; f < 5; ++f) EXPECT_TRUE(ShowsTyped(making, f, int(f))) << f;
}

// What cannot be done says why on standard error; a command line that is
// not one shows the usage too. Nothing is written either way.
TEST_F(FliCommands, FailuresAndUsageErrorsSayWhyAndWriteNothing) {
  testing::WriteBytes(dir.File("art.bin"), ThreeLines());
  std::filesystem::create_directory(dir.File("folder"));
  const std::string art = dir.File("art.bin");
  const std::string out = dir.File("out.fli");
  const struct {
    int (*command)(int, char**);
    std::vector<std::string> args;
    int code;
    std::string says;
  } cases[] = {
      {FliCommand, {dir.File("missing.bin"), out}, 1, "missing.bin: File not found"},
      {FliCommand, {art, dir.File("none/out.fli")}, 1, "none/out.fli: "},
      {FliCommand, {art, dir.File("folder")}, 1, "folder: "},
      {FliCommand, {art, art}, 1, "would replace the file itself"},
      {FliCommand, {art}, 2, "Usage: cellsmith --fli"},
      {FliCommand, {art, out, out}, 2, "Usage: cellsmith --fli"},
      {FliCommand, {"--rate", "0", art, out}, 2, "--rate takes a number 1-70"},
      {FliCommand, {"--rate", "ten", art, out}, 2, "--rate takes a number 1-70"},
      {FliCommand, {"--speed", art, out}, 2, "Usage: cellsmith --fli"},
      {TimelapseCommand, {art}, 2, "Usage: cellsmith --timelapse"},
      {TimelapseCommand, {"--out", out}, 2, "Usage: cellsmith --timelapse"},
      {TimelapseCommand, {art, "--out", out, "--steps", "0"}, 2, "--steps takes a number"},
      {TimelapseCommand, {dir.File("missing.bin"), "--out", out}, 1, "File not found"},
      {TimelapseCommand, {art, "--out", dir.File("none/out.fli")}, 1, "none/out.fli: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(Run(c.command, c.args), c.code);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  EXPECT_EQ(testing::ReadBytes(art), ThreeLines());
}

}  // namespace
}  // namespace cellsmith
