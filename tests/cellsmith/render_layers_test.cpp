// A project's picture, drawn without the editor, is its visible layers
// flattened: --png and --cat show what the screen shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/render/cat_command.h"
#include "cellsmith/render/png_export.h"
#include "platform/picture/console_font.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/png_pixels.h"

namespace cellsmith {
namespace {

using testing::TempDir;

void PutCell(Canvas& canvas, int column, uint8_t character, uint8_t attribute) {
  uint8_t* cell = CanvasCell(canvas, column, 0);
  cell[0] = character;
  cell[1] = attribute;
}

// One line of 80 cells in three layers: the bottom holds "AB" in grey, the
// one above a white "C" over the B, the top one (hidden) a red "D" over the
// A and an "E" beside them.
void ThreeLayers(Document& document) {
  Canvas bottom = BlankCanvas(80, 1);
  for (int c = 0; c < 80; ++c) PutCell(bottom, c, ' ', 0x07);
  PutCell(bottom, 0, 'A', 0x07);
  PutCell(bottom, 1, 'B', 0x07);
  Canvas middle = ClearCanvas(80, 1);
  PutCell(middle, 1, 'C', 0x0F);
  Canvas top = ClearCanvas(80, 1);
  PutCell(top, 0, 'D', 0x04);
  PutCell(top, 2, 'E', 0x04);
  document.stack.layers = {Layer{"Background", true}, Layer{"Ink", true}, Layer{"Notes", false}};
  document.stack.frames = {Frame{{Canvas{}, middle, top}}};
  document.canvas = bottom;
}

// The picture written out by hand: "AC" in grey and white.
std::string Flattened() {
  std::string bytes;
  for (int c = 0; c < 80; ++c) bytes += " \x07";
  bytes[0] = 'A';
  bytes[2] = 'C';
  bytes[3] = '\x0F';
  return bytes;
}

std::string CatOf(const std::string& file) {
  std::vector<std::string> words{file};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  ::testing::internal::CaptureStdout();
  int code = CatCommand(int(argv.size()), argv.data());
  std::string text = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  return text;
}

TEST(LayeredProjectPicture, ShowsTheVisibleLayersFlattened) {
  TempDir dir;
  Document document;
  ThreeLayers(document);
  ASSERT_EQ(SaveProject(document, dir.File("piece.CSM")), 0);
  StopKeepingSteps(document);
  testing::WriteBytes(dir.File("flat.bin"), Flattened());

  std::string cat = CatOf(dir.File("piece.CSM"));
  EXPECT_EQ(cat, CatOf(dir.File("flat.bin")));
  EXPECT_EQ(cat.find('B'), std::string::npos) << cat;
  EXPECT_EQ(cat.find('D'), std::string::npos) << cat;

  if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
  std::string message;
  ASSERT_EQ(ExportPng(dir.File("piece.CSM"), dir.File("piece.png"), {}, message), 0) << message;
  ASSERT_EQ(ExportPng(dir.File("flat.bin"), dir.File("flat.png"), {}, message), 0) << message;
  artkit_test::PngPixels piece, flat;
  ASSERT_TRUE(artkit_test::ReadPng(dir.File("piece.png"), piece));
  ASSERT_TRUE(artkit_test::ReadPng(dir.File("flat.png"), flat));
  EXPECT_EQ(piece.width, flat.width);
  EXPECT_EQ(piece.height, flat.height);
  EXPECT_TRUE(piece.rgb == flat.rgb);
}

}  // namespace
}  // namespace cellsmith
