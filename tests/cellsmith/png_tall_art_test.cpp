// Pictures of any height: written a line at a time, their height the art's
// or its SAUCE record's, and a folder of them summed up.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cellsmith/render/png_export.h"
#include "platform/picture/console_font.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/png_pixels.h"
#include "tests/sanitizers.h"

namespace cellsmith {
namespace {

using testing::TempDir;
using testing::WriteBytes;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// A PNG too large to decode whole: its size and the pixels of a few of its
// lines, read one line at a time.
struct SampledPng {
  int width = 0;
  int height = 0;
  std::vector<std::pair<int, std::vector<uint32_t>>> lines;  // line number, 0xRRGGBB each
  uint32_t At(int x, int y) const {
    for (const auto& [at, line] : lines)
      if (at == y) return line[size_t(x)];
    return 0xDEADBEEF;
  }
};

void ReadFrom(png_structp png, png_bytep data, size_t size) {
  if (std::fread(data, 1, size, static_cast<std::FILE*>(png_get_io_ptr(png))) != size)
    png_error(png, "short file");
}

// Lines of `wanted` must be in order.
bool ReadSomeLines(png_structp png, png_infop info, const std::vector<int>& wanted,
                   SampledPng& out) {
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  png_set_palette_to_rgb(png);
  png_set_packing(png);
  png_read_update_info(png, info);
  std::vector<png_byte> row(png_get_rowbytes(png, info));
  size_t next = 0;
  for (int y = 0; y < out.height && next < wanted.size(); ++y) {
    png_read_row(png, row.data(), nullptr);
    if (y != wanted[next]) continue;
    std::vector<uint32_t> line(size_t(out.width));
    for (size_t x = 0; x < line.size(); ++x)
      line[x] = uint32_t(row[x * 3]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
    out.lines.emplace_back(y, std::move(line));
    ++next;
  }
  return next == wanted.size();
}

bool SamplePng(const std::string& path, const std::vector<int>& wanted, SampledPng& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool read = false;
  if (!setjmp(png_jmpbuf(png))) {
    png_set_read_fn(png, file, ReadFrom);
    read = ReadSomeLines(png, info, wanted, out);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return read;
}

// A binary screen dump of `columns` x `lines` blank cells with some set.
std::string Cells(int columns, int lines, const std::vector<std::pair<int, std::string>>& set) {
  std::string bytes(size_t(columns) * size_t(lines) * 2, '\0');
  for (size_t i = 0; i < bytes.size(); i += 2) bytes[i] = ' ', bytes[i + 1] = 7;
  for (const auto& [cell, value] : set) bytes.replace(size_t(cell) * 2, 2, value);
  return bytes;
}

class TallArt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
  }
  TempDir dir;
};

// A one-column piece of 8,000 lines at scale 8 is 1,024,000 pixel lines,
// past the million that libpng allows unless told otherwise.
TEST_F(TallArt, APictureOfMoreThanAMillionLinesIsWritten) {
  WriteBytes(
      dir.File("tall.bin"),
      Cells(1, 8000, {{0, "\xDB\x0F"}, {4000, std::string("\x20\x10", 2)}, {7999, "\xDB\x04"}}));
  std::string message;
  ASSERT_EQ(
      ExportPng(dir.File("tall.bin"), dir.File("tall.png"), {.scale = 8, .columns = 1}, message), 0)
      << message;
  SampledPng png;
  ASSERT_TRUE(SamplePng(dir.File("tall.png"), {0, 127, 128, 4000 * 128 + 5, 1023999}, png));
  EXPECT_EQ(png.width, 64);
  EXPECT_EQ(png.height, 8000 * 16 * 8);
  EXPECT_EQ(png.At(0, 0), kWhite);
  EXPECT_EQ(png.At(63, 127), kWhite);
  EXPECT_EQ(png.At(0, 128), kBlack);
  EXPECT_EQ(png.At(30, 4000 * 128 + 5), kBlue);
  EXPECT_EQ(png.At(63, 1023999), kRed);
}

// What drawing a picture costs at most, in a process of its own: a piece
// of 1,000 x 1,000 cells is 128 million pixels, which held whole would be
// 128 MB at one byte each.
TEST_F(TallArt, MemoryStaysSmallWhateverThePicturesSize) {
  WriteBytes(dir.File("big.bin"), Cells(1000, 1000, {{0, "\xDB\x0F"}, {999999, "\xDB\x04"}}));
  pid_t pid = ::fork();
  if (pid == 0) {
    std::string message;
    ::_exit(ExportPng(dir.File("big.bin"), dir.File("big.png"), {.columns = 1000}, message));
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Well below the picture's 125,000 KB; the sanitizer's own memory is no
  // measure of it (bench/ has the figures).
  if (!kAddressSanitizer) {
    EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak KB";
  }
  SampledPng png;
  ASSERT_TRUE(SamplePng(dir.File("big.png"), {0, 15999}, png));
  EXPECT_EQ(png.width, 8000);
  EXPECT_EQ(png.height, 16000);
  EXPECT_EQ(png.At(7, 0), kWhite);
  EXPECT_EQ(png.At(8, 0), kBlack);
  EXPECT_EQ(png.At(7999, 15999), kRed);
}

// A SAUCE record of ANSI art (or another data type) saying `lines` lines.
std::string Record(int lines, uint8_t dataType = 1, uint8_t fileType = 1) {
  std::string record = "SAUCE00";
  record.resize(128, ' ');
  record.replace(90, 16, std::string(16, '\0'));
  record[94] = char(dataType);
  record[95] = char(fileType);
  record[96] = 80;
  record[98] = char(lines & 0xFF);
  record[99] = char(lines >> 8);
  record.replace(104, 24, std::string(24, '\0'));
  return record;
}

// Three lines of art, the last one's "c" its last used cell: the picture is
// as tall as the record says when that is more, never cut when it is less,
// and never taller than a canvas can be.
TEST_F(TallArt, TheSauceLineCountSetsTheHeightWhenItIsMore) {
  const std::string art = "a\r\nb\r\nc";
  const struct {
    const char* what;
    std::string file;
    int lines;
  } cases[] = {
      {"no record", art, 3},
      {"record above", art + "\x1a" + Record(5), 5},
      {"record equal", art + "\x1a" + Record(3), 3},
      {"record below", art + "\x1a" + Record(2), 3},
      {"record of no count", art + "\x1a" + Record(0), 3},
      {"below the canvas", art + "\x1a" + Record(500), 500},
      {"past the canvas limit", art + "\x1a" + Record(65535), 10000},
      {"binary text has no count", Cells(80, 3, {{162, "c\x07"}}) + Record(9, 5, 40), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool binary = c.file.compare(0, 3, "a\r\n") != 0;
    std::string name = dir.File(binary ? "art.bin" : "art.ans");
    WriteBytes(name, c.file);
    std::string message;
    ASSERT_EQ(ExportPng(name, dir.File("out.png"), {}, message), 0) << message;
    int height = c.lines * 16;
    SampledPng png;
    bool sampled = SamplePng(dir.File("out.png"), {40, height - 1}, png);
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, height);
    if (!sampled) {
      ADD_FAILURE() << "lines 40 and " << height - 1 << " not read";
      continue;
    }
    int lit = 0;  // the middle of the "c" on line 2, in column 0 or 2
    for (int x = 0; x < 24; ++x) lit += png.At(x, 40) != kBlack;
    EXPECT_GT(lit, 0);
    int lastLit = 0;  // whatever is below the art is blank
    for (int x = 0; x < 640; ++x) lastLit += height > 48 && png.At(x, height - 1) != kBlack;
    EXPECT_EQ(lastLit, 0);
  }
}

// What the --png command line writes to standard error, and its exit code,
// run in a child process with standard error a pipe (so no progress line).
std::string CommandMessages(std::vector<std::string> words, int& code) {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::_exit(PngCommand(int(argv.size()), argv.data()));
  }
  ::close(ends[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return said;
}

std::string LastLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return "(not a whole line) " + text;
  size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

TEST_F(TallArt, AnOutFolderIsMadeAndTheRunSummedUpLast) {
  WriteBytes(dir.File("a.ans"), "\x1b[31ma");
  WriteBytes(dir.File("b.ans"), "b");
  const std::regex summary(R"(\d+ pictures?, \d+ failed, \d+\.\d\d s\n)");
  int code = -1;
  std::string said = CommandMessages(
      {"--out", dir.File("new"), dir.File("a.ans"), dir.File("none.ans"), dir.File("b.ans")}, code);
  EXPECT_EQ(code, 1);
  std::string last = LastLine(said);
  EXPECT_TRUE(std::regex_match(last, summary)) << said;
  EXPECT_EQ(last.compare(0, 23, "3 pictures, 1 failed, 0"), 0) << said;
  EXPECT_NE(said.find(dir.File("none.ans") + ": File not found"), std::string::npos) << said;
  artkit_test::PngPixels png;
  EXPECT_TRUE(artkit_test::ReadPng(dir.File("new/a.ans.png"), png));
  EXPECT_TRUE(artkit_test::ReadPng(dir.File("new/b.ans.png"), png));

  said = CommandMessages({"--out", dir.File("new"), dir.File("a.ans")}, code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::regex_match(said, summary)) << said;  // the one line
  EXPECT_EQ(said.compare(0, 21, "1 picture, 0 failed, "), 0) << said;

  // One level is made, not a folder's missing parents.
  said = CommandMessages({"--out", dir.File("no/such"), dir.File("a.ans")}, code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find(dir.File("no/such") + ": "), std::string::npos) << said;
  EXPECT_EQ(LastLine(said).compare(0, 21, "1 picture, 1 failed, "), 0) << said;
  EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

}  // namespace
}  // namespace cellsmith
