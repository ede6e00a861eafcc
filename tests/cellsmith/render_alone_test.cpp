// The renderer reads many files in one process (--cat's list, a pack's
// worker); each comes out as it does when it is read alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/render/cat_command.h"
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

// a.ans saves the cursor on line 10; b.ans restores a position and writes
// there, which alone is the top left.
constexpr char kSaving[] = "A\x1b[10;1H\x1b[s";
constexpr char kRestoring[] = "\x1b[uB";

// What --cat with these words writes to standard output, run in a child
// process as the command line runs it; its exit code must be 0.
std::string CatOutput(std::vector<std::string> words) {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  std::fflush(stdout);  // the child's stdout must start empty
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::_exit(CatCommand(int(argv.size()), argv.data()));
  }
  ::close(ends[1]);
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return got;
}

TEST(CatCommand, EachFileIsWrittenAsItIsAlone) {
  TempDir dir;
  WriteBytes(dir.File("a.ans"), kSaving);
  WriteBytes(dir.File("b.ans"), kRestoring);
  std::string a = CatOutput({dir.File("a.ans")});
  std::string b = CatOutput({dir.File("b.ans")});
  ASSERT_NE(b.find('B'), std::string::npos) << b;
  EXPECT_EQ(CatOutput({dir.File("a.ans"), dir.File("b.ans")}), a + b);
}

// Draws the file's picture in a process of its own, which reads nothing
// else; true when it was drawn.
bool DrawnAlone(const std::string& file, const std::string& out) {
  pid_t pid = ::fork();
  if (pid == 0) {
    std::string message;
    ::_exit(ExportPng(file, out, {}, message));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PackAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
  }
  TempDir dir;
};

// One worker takes every file in turn, so each b follows an a in its process.
TEST_F(PackAlone, EveryPictureIsTheOneItsFileDrawsAlone) {
  PackRender pack;
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i);
    WriteBytes(dir.File("a" + n + ".ans"), kSaving);
    WriteBytes(dir.File("b" + n + ".ans"), kRestoring);
    pack.files.push_back(dir.File("a" + n + ".ans"));
    pack.files.push_back(dir.File("b" + n + ".ans"));
  }
  pack.folder = dir.File("pack");
  pack.workers = 1;
  std::FILE* messages = std::tmpfile();
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(RenderPack(pack, messages), 0);
  std::fclose(messages);
  ASSERT_TRUE(DrawnAlone(pack.files[0], dir.File("a.png")));
  ASSERT_TRUE(DrawnAlone(pack.files[1], dir.File("b.png")));
  // b alone is one line of art: one row of 16-pixel glyphs.
  artkit_test::PngPixels png;
  ASSERT_TRUE(artkit_test::ReadPng(dir.File("b.png"), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 16);
  for (size_t i = 0; i < pack.files.size(); ++i) {
    SCOPED_TRACE(pack.files[i]);
    // Compared whole; PNG bytes printed would say nothing.
    EXPECT_TRUE(ReadBytes(PackPngName(pack.folder, pack.files[i])) ==
                ReadBytes(dir.File(i % 2 == 0 ? "a.png" : "b.png")));
  }
}

}  // namespace
}  // namespace cellsmith
