/*
 * Checks what a failed or replacing save does to the files on disk. Each test paints the shared
 * canvas, passes the shared document to SaveAnsi or SaveBinary, and checks the returned error or
 * the files left in its own temporary directory. The disk-full case paints and saves in a forked
 * child, so neither the size limit nor the painted canvas reaches the other tests.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/binary_format.h"
#include "platform/files/dos_errors.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::FileCount;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Runs body in a child process whose files may grow to at most limit bytes
// (tests run as root, so permissions would stop nothing); returns its exit
// code.
int RunUnderFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    rlimit rl{limit, limit};
    setrlimit(RLIMIT_FSIZE, &rl);
    // Writing past the limit raises a signal that ends the process by default; with it ignored the
    // write fails with EFBIG, which body can test for.
    platform::IgnoreFileSizeSignal();
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SaveFaults, DiskFullKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string target = dir.File("ART.ANS");
  WriteBytes(target, "old art\r\n");
  int code = RunUnderFileSizeLimit(4096, [&] {
    testing::BlankCanvas();
    // 400 lines of 80 characters come to at least 32000 bytes, far past the 4096 allowed, so the
    // save cannot fit.
    for (int line = 0; line < 400; ++line) testing::PutText(0, line, std::string(80, 'x'), 0x1E);
    int error = SaveAnsi(testing::Doc(), target);
    return error == EFBIG && std::string(platform::FileErrorText(error)) == "Disk full" ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(target), "old art\r\n");
  EXPECT_EQ(FileCount(dir.path()), 1);
}

TEST(SaveFaults, MissingDirectoryIsPathNotFound) {
  TempDir dir;
  testing::BlankCanvas();
  testing::SetCell(0, 0, 'A', 7);
  int error = SaveBinary(testing::Doc(), dir.File("missing/ART.BIN"));
  EXPECT_STREQ(platform::FileErrorText(error), "Path not found");
}

TEST(SaveFaults, ReplacingAFileKeepsItsPermissions) {
  TempDir dir;
  std::string target = dir.File("ART.BIN");
  WriteBytes(target, "old");
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  testing::BlankCanvas();
  testing::SetCell(0, 0, 'A', 7);
  ASSERT_EQ(SaveBinary(testing::Doc(), target), 0);
  // One row of 80 cells at two bytes each, 160 bytes, has replaced the three old ones.
  EXPECT_EQ(ReadBytes(target).size(), 160u);
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(FileCount(dir.path()), 1);
}

}  // namespace
}  // namespace cellsmith
