/*
 * Small files are written to a temporary directory, exported as PNG, and read back so that single
 * pixels can be compared with colours written by hand. Most pictures come from one three-line dump
 * whose block characters have known shapes in any font, which keeps the checks independent of the
 * glyphs. The later tests go through PngCommand instead and look at its exit status, the files it
 * leaves and, in a forked child, what it writes to standard output or standard error. Every test
 * uses the fixture, so without the console font they are all skipped.
 */
#include "cellsmith/render/png_export.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/picture/console_font.h"
#include "platform/text/backend.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/png_pixels.h"

namespace cellsmith {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// Colours written out by hand, not taken from the program's palette.
constexpr uint32_t kBlue = 0x0000AA;
// The two colours of attribute 0x4E: background 4 is red, foreground 14 is yellow.
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kLightBlue = 0x5555FF;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kWhite = 0xFFFFFF;

// A binary screen dump: `lines` lines of 80 cells.
std::string Dump(int lines, const std::vector<std::pair<int, std::string>>& cells) {
  // A cell takes two bytes, character then attribute, so a line of 80 cells is 160 bytes. Cells
  // not listed stay light grey spaces on black.
  std::string bytes(size_t(lines) * 160, '\0');
  for (size_t i = 0; i < bytes.size(); i += 2) {
    bytes[i] = ' ';
    bytes[i + 1] = 7;
  }
  for (const auto& [at, cell] : cells) bytes.replace(size_t(at) * 2, 2, cell);
  return bytes;
}

// Line 0: characters 32, 219, 220, 221, 222, 223 in yellow on red in
// columns 0-5; line 2: a space with bit 7 on blue and a white block.
std::string ShapesDump() {
  // Attribute 0x9F on cell 160 is bit 7, background 1 and foreground 15, which makes it blue or
  // light blue depending on how bit 7 is read.
  return Dump(3, {{0, std::string("\x20\x4E", 2)},
                  {1, "\xDB\x4E"},
                  {2, "\xDC\x4E"},
                  {3, "\xDD\x4E"},
                  {4, "\xDE\x4E"},
                  {5, "\xDF\x4E"},
                  {160, "\x20\x9F"},
                  {161, "\xDB\x0F"}});
}

class PngExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and the test body is then not run.
    if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
    platform::ResetPlatformState();
  }
  // Writes the bytes, exports them and returns the decoded picture. The name matters, since its
  // extension chooses the reader. Each call writes the same out.png, but the pixels are returned
  // by value, so a test can hold two exports side by side. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  artkit_test::PngPixels Export(const std::string& name, const std::string& bytes,
                                PngExportOptions options = {}) {
    WriteBytes(dir.File(name), bytes);
    std::string message;
    EXPECT_EQ(ExportPng(dir.File(name), dir.File("out.png"), options, message), 0) << message;
    artkit_test::PngPixels png;
    EXPECT_TRUE(artkit_test::ReadPng(dir.File("out.png"), png));
    return png;
  }
  TempDir dir;
};

// Whether every pixel of cell (column, line) is `colour` where `set` says
// so and `otherwise` elsewhere.
template <typename Set>
void ExpectCell(const artkit_test::PngPixels& png, int column, int line, int width, Set set,
                uint32_t colour, uint32_t otherwise) {
  // Wrong pixels are counted and reported once per cell; a check on each pixel could print 128
  // failures for a single bad cell.
  int wrong = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t want = set(x, y) ? colour : otherwise;
      if (png.At(column * width + x, line * 16 + y) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "cell " << column << "," << line;
}

// The shapes of the blocks do not depend on the font: the half blocks are
// split somewhere in the middle, so their first and last rows (or columns)
// are what they must be, and each pixel is one of the two colours.
void ExpectShapes(const artkit_test::PngPixels& png, int width) {
  auto all = [](int, int) { return true; };
  auto none = [](int, int) { return false; };
  ExpectCell(png, 0, 0, width, none, kYellow, kRed);
  ExpectCell(png, 1, 0, width, all, kYellow, kRed);
  // The split stays at x = 4 for both widths. With nine pixels the left half block is 4 wide and
  // the right one 5, so its last column must be filled too.
  ExpectCell(
      png, 3, 0, width, [](int x, int) { return x < 4; }, kYellow, kRed);
  ExpectCell(
      png, 4, 0, width, [](int x, int) { return x >= 4; }, kYellow, kRed);
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(png.At(2 * width + x, 0), kRed);      // ▄ top row
    EXPECT_EQ(png.At(2 * width + x, 15), kYellow);  // ▄ bottom row
    EXPECT_EQ(png.At(5 * width + x, 0), kYellow);   // ▀ top row
    EXPECT_EQ(png.At(5 * width + x, 15), kRed);     // ▀ bottom row
  }
  // The row where the half blocks change colour is left open; this just rules out a third colour,
  // such as a blended edge.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int column : {2, 5}) {
        uint32_t p = png.At(column * width + x, y);
        EXPECT_TRUE(p == kYellow || p == kRed);
      }
    }
  }
}

TEST_F(PngExport, BlocksAndSpacesInTheirCgaColours) {
  artkit_test::PngPixels png = Export("shapes.bin", ShapesDump());
  // 80 columns of 8 pixels, and three lines of 16.
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 3 * 16);
  ExpectShapes(png, 8);
  ExpectCell(
      png, 1, 2, 8, [](int, int) { return true; }, kWhite, 0);
}

TEST_F(PngExport, NinePixelCells) {
  artkit_test::PngPixels png = Export("shapes.bin", ShapesDump(), {.nineDots = true});
  EXPECT_EQ(png.width, 720);
  EXPECT_EQ(png.height, 3 * 16);
  ExpectShapes(png, 9);  // ▌ ends before the ninth column, ▐ and █ fill it
}

TEST_F(PngExport, BitSevenIsBlinkUnlessIceColourIsAskedFor) {
  artkit_test::PngPixels blink = Export("shapes.bin", ShapesDump());
  EXPECT_EQ(blink.At(0, 32), kBlue);
  artkit_test::PngPixels ice = Export("shapes.bin", ShapesDump(), {.iceColour = true});
  EXPECT_EQ(ice.At(0, 32), kLightBlue);
}

// The reader is chosen by the extension: the same bytes as ANSI text.
TEST_F(PngExport, TheExtensionChoosesTheReader) {
  artkit_test::PngPixels png = Export("art.ans", "\x1b[1;33;41m\xDB\xDB\x1b[0m\r\n\r\nX");
  EXPECT_EQ(png.height, 3 * 16);
  EXPECT_EQ(png.At(0, 0), kYellow);
  EXPECT_EQ(png.At(8, 15), kYellow);
  EXPECT_EQ(png.At(16, 0), 0x000000u);
}

// A file with a SAUCE record is drawn as its iCE flag says where no option
// says otherwise; --ice and --blink win over the flag.
TEST_F(PngExport, TheFilesSauceIceFlagCountsWhereNoOptionSaysOtherwise) {
  std::string sauce = "SAUCE00";
  sauce.resize(128, ' ');
  sauce[94] = 5;   // binary text
  // Binary text stores half its width in this byte, so 40 stands for 80 columns.
  sauce[95] = 40;  // 80 columns
  sauce[105] = 1;  // iCE colour
  // The six exports cover the flag on, the flag off and no record at all. In each of the three,
  // the export without an option shows what the file decides, and the other one shows the option
  // winning.
  EXPECT_EQ(Export("ice.bin", ShapesDump() + sauce).At(0, 32), kLightBlue);
  EXPECT_EQ(Export("ice.bin", ShapesDump() + sauce, {.blink = true}).At(0, 32), kBlue);
  sauce[105] = 0;
  EXPECT_EQ(Export("blink.bin", ShapesDump() + sauce).At(0, 32), kBlue);
  EXPECT_EQ(Export("blink.bin", ShapesDump() + sauce, {.iceColour = true}).At(0, 32), kLightBlue);
  EXPECT_EQ(Export("none.bin", ShapesDump(), {.iceColour = true}).At(0, 32), kLightBlue);
  EXPECT_EQ(Export("none.bin", ShapesDump()).At(0, 32), kBlue);
}

TEST_F(PngExport, MissingAndUnreadableFilesFailWithTheirReason) {
  std::string message;
  EXPECT_NE(ExportPng(dir.File("none.ans"), dir.File("out.png"), {}, message), 0);
  EXPECT_EQ(message, dir.File("none.ans") + ": File not found");
  std::filesystem::create_directory(dir.File("folder.ans"));
  // A directory exists but cannot be read as a file. The wording of the reason is left open, and
  // just the name in front of it is checked.
  EXPECT_NE(ExportPng(dir.File("folder.ans"), dir.File("out.png"), {}, message), 0);
  EXPECT_NE(message.find(dir.File("folder.ans") + ": "), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.png")));
  WriteBytes(dir.File("ok.bin"), ShapesDump());
  // When writing fails, the message names the output file, not the input.
  EXPECT_NE(ExportPng(dir.File("ok.bin"), dir.File("no/such/out.png"), {}, message), 0);
  EXPECT_NE(message.find("no/such/out.png: "), std::string::npos) << message;
}

TEST_F(PngExport, CommandLine) {
  WriteBytes(dir.File("art.bin"), ShapesDump());
  std::string art = dir.File("art.bin");
  std::string png = dir.File("art.png");
  // The words are taken by value because argv needs writable strings that live until the call
  // returns. No program name is put in front: argv starts with the first option or file.
  auto run = [](std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return PngCommand(int(argv.size()), argv.data());
  };
  EXPECT_EQ(run({"--9px", art}), 0);  // OUT defaults to the name with .png
  artkit_test::PngPixels pixels;
  ASSERT_TRUE(artkit_test::ReadPng(png, pixels));
  EXPECT_EQ(pixels.width, 720);
  EXPECT_EQ(run({"--ice", art, dir.File("x.png")}), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("x.png")));
  // Status 2 means the command line was refused, and 1 further down means that the export itself
  // failed.
  EXPECT_EQ(run({}), 2);
  EXPECT_EQ(run({"--bogus", art}), 2);
  EXPECT_EQ(run({art, "a.png", "b.png"}), 2);
  WriteBytes(png, "not a picture");
  // The default output for art.png is art.png again.
  EXPECT_EQ(run({png}), 2);  // would write over its own input
  EXPECT_EQ(testing::ReadBytes(png), "not a picture");
  EXPECT_EQ(run({dir.File("none.bin")}), 1);
  // The dot belongs to the directory, so the name counts as having no extension and .png is added.
  // In the next case just the last extension is replaced.
  EXPECT_EQ(PngNameFor("dir.v2/ART"), "dir.v2/ART.png");
  EXPECT_EQ(PngNameFor("a/b.c.ans"), "a/b.c.png");
}

int RunPng(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  return PngCommand(int(argv.size()), argv.data());
}

TEST_F(PngExport, DashWritesThePictureToStandardOutput) {
  WriteBytes(dir.File("art.bin"), ShapesDump());
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // _exit leaves the child without running exit handlers or destructors, so the copied test
    // program does not carry on. It does not flush stdio either: what the command has not flushed
    // itself is lost.
    _exit(RunPng({dir.File("art.bin"), "-"}));
  }
  // The parent has to close its copy of the write end, or the read loop would wait forever for the
  // end of the data.
  close(pipeEnds[1]);
  std::string got;
  char buffer[4096];
  // The pipe is emptied before waiting for the child. In the other order, a picture larger than
  // the pipe's buffer would block the child in its write and the parent in waitpid.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    got.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  WriteBytes(dir.File("piped.png"), got);
  artkit_test::PngPixels png;
  ASSERT_TRUE(artkit_test::ReadPng(dir.File("piped.png"), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 3 * 16);
  EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
}

TEST_F(PngExport, TheInputIsNeverItsOwnOutputByAnyName) {
  WriteBytes(dir.File("art.bin"), ShapesDump());
  // A relative link target is resolved from the directory the link is in, so this works whatever
  // the current directory is.
  std::filesystem::create_symlink("art.bin", dir.File("link.png"));
  std::filesystem::create_hard_link(dir.File("art.bin"), dir.File("hard.png"));
  // One path with an extra dot, one symbolic link and one hard link. None of them equals the
  // input's name as text, so the files themselves have to be compared.
  const char* spellings[] = {"/./art.bin", "/link.png", "/hard.png"};
  for (const char* spelling : spellings) {
    EXPECT_EQ(RunPng({dir.File("art.bin"), dir.path().string() + spelling}), 2) << spelling;
    EXPECT_EQ(testing::ReadBytes(dir.File("art.bin")), ShapesDump()) << spelling;
  }
}

TEST_F(PngExport, ALinkedOutputReplacesTheFileItNames) {
  WriteBytes(dir.File("art.bin"), ShapesDump());
  WriteBytes(dir.File("real.png"), "old");
  std::filesystem::create_symlink("real.png", dir.File("out.png"));
  EXPECT_EQ(RunPng({dir.File("art.bin"), dir.File("out.png")}), 0);
  // The link must still be a link: putting a new file in its place would leave real.png with its
  // old text, which the last check would refuse as a PNG.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("out.png")));
  artkit_test::PngPixels png;
  EXPECT_TRUE(artkit_test::ReadPng(dir.File("real.png"), png));
}

TEST_F(PngExport, ANameWithControlBytesIsShownEscaped) {
  // 0x1b starts a terminal sequence, and 0x9b alone does the same on terminals with 8-bit
  // controls. The file is not created, so the name comes back in the error message.
  std::string name = dir.File("\x1b[31mred\x9b.bin");
  std::string said;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    _exit(RunPng({name}));
  }
  close(pipeEnds[1]);
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, size_t(n));
  close(pipeEnds[0]);
  waitpid(pid, nullptr, 0);
  // Escape is shown as \e and the other byte in hexadecimal, while the printable characters
  // between them stay as they are.
  EXPECT_EQ(said, "cellsmith: " + dir.path().string() + "/\\e[31mred\\x9b.bin: File not found\n");
}

}  // namespace
}  // namespace cellsmith
