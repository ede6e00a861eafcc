/*
 * Checks what ReplaceFile does when the target is not a plain file: links are followed and kept,
 * pipes, devices and sockets are written in place, and loops, directories and read-only files give
 * an errno value. Most tests also count the folder's entries afterwards, which would show a
 * temporary file left behind. SameFile is checked last, with different names for one file.
 */
#include "platform/files/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/platform/files/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTarget : public testing::ScratchFolderTest {};

// Reads what arrives on fd until end of file.
std::string Drain(int fd) {
  std::string got;
  char buffer[256];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // A read error ends the loop like end of file does, and what came before it is returned.
    if (n <= 0) return got;
    got.append(buffer, size_t(n));
  }
}

TEST_F(ReplaceFileTarget, ALinkIsFollowedAndStays) {
  Write("art.ans", "old");
  fs::create_symlink("art.ans", Path("link.ans"));
  ASSERT_EQ(ReplaceFile(Path("link.ans"), "new"), 0);
  EXPECT_TRUE(fs::is_symlink(Path("link.ans")));
  EXPECT_EQ(Read("art.ans"), "new");
  // A link to a file not made yet makes it where the link points.
  fs::create_directory(Path("sub"));
  fs::create_symlink("sub/later.ans", Path("later.ans"));
  ASSERT_EQ(ReplaceFile(Path("later.ans"), "made"), 0);
  EXPECT_TRUE(fs::is_symlink(Path("later.ans")));
  EXPECT_EQ(Read("sub/later.ans"), "made");
  // art.ans, link.ans, sub and later.ans; a leftover temporary file would make five.
  EXPECT_EQ(Entries(), 4);
}

TEST_F(ReplaceFileTarget, ALinkLoopIsAnError) {
  fs::create_symlink("b", Path("a"));
  fs::create_symlink("a", Path("b"));
  EXPECT_EQ(ReplaceFile(Path("a"), "x"), ELOOP);
  EXPECT_EQ(Entries(), 2);
}

TEST_F(ReplaceFileTarget, AFifoIsWrittenInPlace) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string got;
  // Opening a pipe for reading normally waits for a writer. O_NONBLOCK lets this single thread
  // hold the reading end before ReplaceFile opens the other.
  int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // Back to blocking reads, so that Drain would wait for data and not take EAGAIN for the end.
  fcntl(reader, F_SETFL, 0);
  // The text fits the pipe's buffer, so the write ends before anything is
  // read; reading first could meet the end of a pipe no writer has opened.
  int error = ReplaceFile(Path("pipe"), "through the pipe");
  got = Drain(reader);
  close(reader);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(got, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ReplaceFileTarget, AFifoNobodyReadsIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // ENXIO is what a non-blocking open for writing gives on a pipe without a reader; a blocking
  // open would hang here.
  EXPECT_EQ(ReplaceFile(Path("pipe"), "x"), ENXIO);
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ReplaceFileTarget, ACharacterDeviceBehindALinkIsWrittenInPlace) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  tcgetattr(slave, &raw);
  // Raw mode stops the terminal from translating output, so the master side receives exactly the
  // bytes written.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  fs::create_symlink(ttyname(slave), Path("screen"));
  EXPECT_EQ(ReplaceFile(Path("screen"), "on the device"), 0);
  char buffer[64] = {};
  // The slave stays open until after this read, because on Linux reading the master can fail with
  // EIO once the last slave is closed.
  ssize_t n = read(master, buffer, sizeof buffer - 1);
  close(slave);
  close(master);
  EXPECT_EQ(std::string(buffer, size_t(n > 0 ? n : 0)), "on the device");
  EXPECT_TRUE(fs::is_symlink(Path("screen")));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ReplaceFileTarget, ASocketIsWrittenInPlace) {
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, Path("socket").c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  std::string got;
  // The peer is accepted and read on a second thread, while ReplaceFile connects and writes on
  // this one. The socket is already listening by then, so a connection made before accept() simply
  // waits in the queue.
  std::thread drain([&] {
    int peer = accept(listener, nullptr, nullptr);
    got = Drain(peer);
    close(peer);
  });
  EXPECT_EQ(ReplaceFile(Path("socket"), "over the socket"), 0);
  // got is written by the thread, so it may be read only after the join.
  drain.join();
  close(listener);
  EXPECT_EQ(got, "over the socket");
  EXPECT_TRUE(fs::is_socket(Path("socket")));
}

TEST_F(ReplaceFileTarget, ADirectoryIsAnError) {
  fs::create_directory(Path("folder"));
  EXPECT_EQ(ReplaceFile(Path("folder"), "x"), EISDIR);
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_EQ(Entries(), 1);
}

// The tests run as the superuser, for whom the rename alone would succeed.
TEST_F(ReplaceFileTarget, AReadOnlyFileIsRefusedAndUntouched) {
  Write("art.ans", "keep me");
  fs::permissions(Path("art.ans"), fs::perms(0444));
  EXPECT_EQ(ReplaceFile(Path("art.ans"), "new"), EACCES);
  EXPECT_EQ(Read("art.ans"), "keep me");
  // A refusal has to leave the mode as well as the contents alone.
  EXPECT_EQ(fs::status(Path("art.ans")).permissions(), fs::perms(0444));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ReplaceFileTarget, TheSameFileByAnyName) {
  Write("a.ans", "x");
  // Both files hold the same byte, so a comparison by content would wrongly call them one file.
  Write("b.ans", "x");
  fs::create_symlink("a.ans", Path("link.ans"));
  fs::create_hard_link(Path("a.ans"), Path("hard.ans"));
  std::string a = Path("a.ans");
  EXPECT_TRUE(SameFile(a, (dir_ / "." / "a.ans").string()));
  EXPECT_TRUE(SameFile(a, Path("link.ans")));
  EXPECT_TRUE(SameFile(a, Path("hard.ans")));
  EXPECT_FALSE(SameFile(a, Path("b.ans")));
  // A name that does not exist is never the same file, and asking about it is no error.
  EXPECT_FALSE(SameFile(a, Path("none.ans")));
}

}  // namespace
}  // namespace platform
