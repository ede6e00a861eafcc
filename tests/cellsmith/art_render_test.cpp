#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/formats/sauce_fonts.h"
#include "cellsmith/render/pack_render.h"
#include "cellsmith/render/png_export.h"
#include "platform/picture/console_font.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/png_pixels.h"

namespace cellsmith {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// An empty answer means that no font matches. The last rows show that a known start is not enough:
// "IBM VGA 737" names a code page without a font here, and "IBM VGAX" only begins like a known
// name.
TEST(SauceFonts, NamesToFonts) {
  const struct {
    const char* sauce;
    const char* font;
  } cases[] = {
      {"IBM VGA", "80x25"},
      {"IBM VGA 437", "80x25"},
      {"IBM VGA50", "80x50"},
      {"IBM VGA50 437", "80x50"},
      {"IBM EGA", "80x28"},
      {"IBM EGA43", "80x50"},
      {"IBM VGA 850", "cp850"},
      {"IBM VGA 865", "cp865"},
      {"IBM VGA 866", "cp866"},
      {"IBM EGA 850", "cp850-80x28"},
      {"IBM VGA50 865", "cp865-80x50"},
      {"IBM VGA 737", ""},
      {"Amiga Topaz 1", ""},
      {"", ""},
      {"IBM VGAX", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FontForSauceName(c.sauce), c.font) << c.sauce;
}

// A SAUCE record of character art with a font name and flags.
std::string Record(const std::string& fontName, uint8_t flags) {
  std::string record = "SAUCE00";
  // The record must stay exactly 128 bytes, so the replacements below put in as many bytes as they
  // take out.
  record.resize(128, ' ');
  record[94] = 1;  // character
  record[95] = 1;  // ANSI
  // Bytes 96-103 hold sizes as 16-bit binary numbers. Left blank they would read as 0x2020, or
  // 8224; zero means that no size is given.
  record.replace(96, 8, std::string(8, '\0'));
  record[105] = char(flags);
  record.replace(106, 22, std::string(22, '\0'));
  // The name overwrites zeros, and those left behind it end it. It may have at most 22 characters,
  // or the record would grow past 128 bytes.
  record.replace(106, fontName.size(), fontName);
  return record;
}

class ArtRender : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so no test compares sizes against a
  // fallback font.
  void SetUp() override {
    if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
    if (::access("/usr/share/consolefonts/cp865-8x8.psf.gz", R_OK) != 0) {
      GTEST_SKIP() << "no code page fonts";
    }
  }
  // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
  // value. Each call overwrites out.png.
  artkit_test::PngPixels Render(const std::string& name, const std::string& bytes,
                                const PngExportOptions& options = {}) {
    WriteBytes(dir.File(name), bytes);
    std::string message;
    EXPECT_EQ(ExportPng(dir.File(name), dir.File("out.png"), options, message), 0) << message;
    artkit_test::PngPixels png;
    EXPECT_TRUE(artkit_test::ReadPng(dir.File("out.png"), png));
    return png;
  }
  TempDir dir;
};

// Three lines of text: the picture's size follows the font, the spacing,
// the scale and the aspect.
TEST_F(ArtRender, PictureSizes) {
  std::string art = "a\r\nb\r\nc";
  // Each case is checked as it is made: GCC 12 at -O3 takes the strings of
  // a table of these for uninitialized.
  auto expect = [&](const char* what, const PngExportOptions& options, const std::string& record,
                    int width, int height) {
    std::string file = art + (record.empty() ? "" : "\x1a" + record);
    artkit_test::PngPixels png = Render("art.ans", file, options);
    EXPECT_EQ(png.width, width) << what;
    EXPECT_EQ(png.height, height) << what;
  };
  expect("default", {}, "", 640, 48);
  expect("80x50", {.font = "80x50"}, "", 640, 24);
  expect("80x28", {.font = "80x28"}, "", 640, 42);
  expect("scale 3", {.scale = 3}, "", 1920, 144);
  expect("aspect", {.aspect = true}, "", 640, 58);                        // 48 x 1.2 = 57.6
  expect("aspect 9px", {.nineDots = true, .aspect = true}, "", 720, 65);  // 48 x 1.35 = 64.8
  expect("aspect scale 2", {.aspect = true, .scale = 2}, "", 1280, 115);  // 96 x 1.2 = 115.2
  expect("SAUCE VGA50", {}, Record("IBM VGA50", 0), 640, 24);
  expect("SAUCE EGA", {}, Record("IBM EGA", 0), 640, 42);
  expect("option over SAUCE", {.font = "80x25"}, Record("IBM VGA50", 0), 640, 48);
  expect("SAUCE 9px", {}, Record("", 0x04), 720, 48);
  expect("SAUCE 8px", {}, Record("", 0x02), 640, 48);
  expect("--8px over SAUCE", {.eightDots = true}, Record("", 0x04), 640, 48);
  expect("SAUCE aspect", {}, Record("", 0x08), 640, 58);
  expect("SAUCE square", {}, Record("", 0x10), 640, 48);
  expect("--square over SAUCE", {.square = true}, Record("", 0x08), 640, 48);
  expect("unknown SAUCE font", {}, Record("Amiga Topaz 1", 0), 640, 48);
}

// --columns sets the width of a file that does not give its own: 320 bytes
// of BIN are 4 lines of 40 cells, or with a record of 80 columns 2 lines.
TEST_F(ArtRender, ColumnsForFilesWithoutASauceWidth) {
  std::string cells;
  for (int i = 0; i < 160; ++i) cells += "\xDB\x0F";
  EXPECT_EQ(Render("a.bin", cells, {.columns = 40}).width, 320);
  EXPECT_EQ(Render("a.bin", cells, {.columns = 40}).height, 64);
  std::string record = "SAUCE00";
  record.resize(128, ' ');
  // This has to come before the two bytes below, which lie inside the cleared range. For binary
  // text the byte at 95 is half the width, so 40 stands for 80 columns.
  record.replace(90, 16, std::string(16, '\0'));
  record[94] = 5;   // binary text
  record[95] = 40;  // 80 columns
  artkit_test::PngPixels png = Render("b.bin", cells + record, {.columns = 40});
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 32);
}

TEST_F(ArtRender, ScaledPixelsAreRepeated) {
  // A white full block at column 1 of line 0, scaled 2: pixels 16-31 of
  // lines 0-31 white, column 15 and 32 black.
  artkit_test::PngPixels png = Render("block.ans", " \x1b[1;37m\xDB", {.scale = 2});
  // The block's first and last pixels and one pixel beyond each side, so that a scaled cell
  // shifted or stretched by one pixel fails.
  EXPECT_EQ(png.At(16, 0), 0xFFFFFFu);
  EXPECT_EQ(png.At(31, 31), 0xFFFFFFu);
  EXPECT_EQ(png.At(15, 0), 0x000000u);
  EXPECT_EQ(png.At(32, 31), 0x000000u);
}

// An XBin's own font and palette draw it: a 2 x 1 piece whose glyph 1 is
// the top row only, in colour 1 made pure red by the palette.
TEST_F(ArtRender, AnXBinsFontAndPaletteDrawIt) {
  // The length is given because the header contains zero bytes, which would end a plain C string.
  // It says width 2, height 1, glyphs of 4 rows, and flags 3 for a palette and a font.
  std::string file("XBIN\x1a\x02\x00\x01\x00\x04\x03", 11);
  std::string palette(48, '\0');
  palette[3] = 63;  // colour 1: red 63
  // One byte per glyph row, so glyph 1 starts at byte 4 and only its top row is set.
  std::string font(4 * 256, '\0');
  font[1 * 4] = char(0xFF);
  // Both cells show glyph 1. Attribute 0x01 draws it in red on black, and 0x10 in black on red, so
  // below the top row the first cell is black and the second red.
  file += palette + font + std::string("\x01\x01\x01\x10", 4);
  artkit_test::PngPixels png = Render("two.xb", file, {.font = "80x50"});
  EXPECT_EQ(png.width, 16);
  EXPECT_EQ(png.height, 4);  // the file's 4-row glyphs win over the option
  EXPECT_EQ(png.At(0, 0), 0xFF0000u);
  EXPECT_EQ(png.At(0, 1), 0x000000u);
  EXPECT_EQ(png.At(8, 1), 0xFF0000u);  // background colour 1 under the second cell
}

std::string Messages(std::FILE* f) {
  // The stream was last written to, and C requires a flush or a reposition before it is read. It
  // stays open for the caller to close.
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f) != nullptr) text += buffer;
  return text;
}

TEST_F(ArtRender, APackWithAnUnreadableFileDrawsTheOthers) {
  WriteBytes(dir.File("one.ans"), "\x1b[31mone");
  std::string line(160, '\0');
  line.replace(0, 2, "\xDB\x1E");  // a yellow block, then blank cells
  WriteBytes(dir.File("two.bin"), line);
  std::filesystem::create_directory(dir.File("folder.ans"));
  PackRender pack;
  pack.files = {dir.File("one.ans"), dir.File("missing.ans"), dir.File("two.bin"),
                dir.File("folder.ans")};
  pack.folder = dir.File("out");
  pack.workers = 2;
  std::FILE* messages = std::tmpfile();
  ASSERT_NE(messages, nullptr);
  // Two files fail and the answer is still 1, so it is not a count of failures.
  EXPECT_EQ(RenderPack(pack, messages), 1);
  std::string text = Messages(messages);
  std::fclose(messages);
  EXPECT_NE(text.find(dir.File("missing.ans") + ": File not found"), std::string::npos) << text;
  EXPECT_NE(text.find(dir.File("folder.ans") + ": "), std::string::npos) << text;
  EXPECT_EQ(text.find("one.ans"), std::string::npos) << text;
  artkit_test::PngPixels png;
  EXPECT_TRUE(artkit_test::ReadPng(dir.File("out/one.ans.png"), png));
  EXPECT_TRUE(artkit_test::ReadPng(dir.File("out/two.bin.png"), png));
  // The second ReadPng replaced the first picture, so this pixel belongs to two.bin.
  EXPECT_EQ(png.At(0, 0), 0xFFFF55u);
  EXPECT_FALSE(std::filesystem::exists(dir.File("out/missing.ans.png")));
}

TEST_F(ArtRender, TwoFilesOfOneNameAreNotDrawnOverEachOther) {
  std::filesystem::create_directory(dir.File("a"));
  std::filesystem::create_directory(dir.File("b"));
  WriteBytes(dir.File("a/x.ans"), "first");
  WriteBytes(dir.File("b/x.ans"), "second");
  // Both files would be drawn to out/x.ans.png. Their texts differ, so the picture tells which one
  // was kept.
  PackRender pack{{dir.File("a/x.ans"), dir.File("b/x.ans")}, dir.File("out"), {}, 2, false};
  std::FILE* messages = std::tmpfile();
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(RenderPack(pack, messages), 1);
  std::string text = Messages(messages);
  std::fclose(messages);
  EXPECT_NE(text.find(dir.File("b/x.ans")), std::string::npos) << text;
  std::string message;
  ASSERT_EQ(ExportPng(dir.File("a/x.ans"), dir.File("first.png"), {}, message), 0);
  // The file listed first keeps the name, and the second is reported instead of drawn.
  EXPECT_EQ(ReadBytes(dir.File("out/x.ans.png")), ReadBytes(dir.File("first.png")));
}

// The shared sample art, where it is present: each batch picture is byte
// for byte the one a single run draws.
TEST_F(ArtRender, BatchAndSingleRunsDrawTheSameSamples) {
  const std::filesystem::path samples = "/work/shared/testdata/ansi";
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no sample art";
  PackRender pack;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    pack.files.push_back(entry.path().string());
  }
  pack.folder = dir.File("batch");
  std::FILE* messages = std::tmpfile();
  ASSERT_NE(messages, nullptr);
  // The messages are only read if the check fails, which is why the stream is closed afterwards.
  EXPECT_EQ(RenderPack(pack, messages), 0) << Messages(messages);
  std::fclose(messages);
  for (const std::string& file : pack.files) {
    std::string message;
    ASSERT_EQ(ExportPng(file, dir.File("single.png"), {}, message), 0) << message;
    EXPECT_EQ(ReadBytes(PackPngName(pack.folder, file)), ReadBytes(dir.File("single.png"))) << file;
  }
}

}  // namespace
}  // namespace cellsmith
