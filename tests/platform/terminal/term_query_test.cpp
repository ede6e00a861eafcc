#include "platform/terminal/term_query.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace {

using platform::term::AskTerminal;
using platform::term::FindAttributesAnswer;

TEST(TermQuery, FindsAWholeAttributesAnswerOnly) {
  struct Case {
    std::string replies;
    size_t at;
  } cases[] = {
      {"\x1b[?62;c", 0},
      {"\x1b_Gi=1;OK\x1b\\\x1b[?63;1;4c", 11},
      {"x\x1b[?1;2c", 1},
      {"\x1b[?62;4", std::string::npos},  // not yet complete
      {"\x1b[?c", std::string::npos},
      {"\x1b[62c", std::string::npos},  // no private marker: not this answer
      {"\x1b[?1;3;0S", std::string::npos},
      {"", std::string::npos},
  };
  for (const Case& c : cases) EXPECT_EQ(FindAttributesAnswer(c.replies), c.at) << c.replies;
}

// A pseudo-terminal whose far end plays the terminal.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    close(master_);
    close(slave_);
  }
  // Reads what the program sent until `until` is in it.
  std::string ReadSent(const std::string& until) {
    std::string sent;
    while (sent.find(until) == std::string::npos) {
      pollfd in{.fd = master_, .events = POLLIN, .revents = 0};
      if (poll(&in, 1, 5000) <= 0) break;
      char buffer[256];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      sent.append(buffer, size_t(n));
    }
    return sent;
  }
  int master_ = -1;
  int slave_ = -1;
};

TEST_F(Pty, TheQueryThenTheAttributesRequestAreSentAndTheAnswersCollected) {
  std::string sent;
  std::thread terminal([&] {
    sent = ReadSent("\x1b[c");
    // Answers in two pieces, the second with bytes after the end.
    std::string first = "\x1b_Gi=9;OK\x1b\\\x1b[?6";
    std::string second = "2;4c";
    (void)!write(master_, first.data(), first.size());
    usleep(20000);
    (void)!write(master_, second.data(), second.size());
  });
  std::string replies;
  bool answered = AskTerminal(slave_, slave_, "\x1b_Gi=9,a=q;AAAA\x1b\\", 5000, replies);
  terminal.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(sent, "\x1b_Gi=9,a=q;AAAA\x1b\\\x1b[c");
  EXPECT_EQ(replies, "\x1b_Gi=9;OK\x1b\\\x1b[?62;4c");
}

TEST_F(Pty, ASilentTerminalEndsTheWaitAtTheTimeoutAndTheModesStayAsFound) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  ASSERT_NE(before.c_lflag & ECHO, 0u);  // a fresh terminal echoes
  std::string replies = "old";
  EXPECT_FALSE(AskTerminal(slave_, slave_, "?", 30, replies));
  EXPECT_EQ(replies, "");
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(ReadSent("\x1b[c"), "?\x1b[c");
}

// Reads from the terminal's side until `wanted` has come, or a second has passed.
bool AwaitOutput(int master, const std::string& wanted) {
  std::string seen;
  while (seen.find(wanted) == std::string::npos) {
    pollfd in{.fd = master, .events = POLLIN, .revents = 0};
    if (poll(&in, 1, 1000) <= 0) return false;
    char buffer[256];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, size_t(n));
  }
  return true;
}

// The keys that end a program, typed while it asks and has no handlers of
// its own yet: it still ends by them, but only once the modes are back.
TEST(TermQuerySignals, AnEndingKeyDuringTheQuestionLeavesTheModesAsFound) {
  const struct {
    const char* what;
    char key;
    int signal;
  } cases[] = {{"Ctrl+C", '\x03', SIGINT}, {"Ctrl+Backslash", '\x1c', SIGQUIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    termios start{};
    cfmakeraw(&start);
    start.c_lflag |= ICANON | ECHO | ISIG;
    start.c_cc[VINTR] = 3;
    start.c_cc[VQUIT] = 0x1c;
    start.c_cc[VMIN] = 0;
    start.c_cc[VTIME] = 7;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, &start, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGQUIT, SIG_DFL);
      signal(SIGINT, SIG_DFL);
      std::string replies;
      AskTerminal(STDIN_FILENO, STDOUT_FILENO, "?", 500, replies);
      _exit(0);
    }
    ASSERT_TRUE(AwaitOutput(master, "\x1b[c"));
    ASSERT_EQ(write(master, &c.key, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    termios after{};
    ASSERT_EQ(tcgetattr(master, &after), 0);
    close(master);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    EXPECT_EQ(after.c_cc[VMIN], 0);
    EXPECT_EQ(after.c_cc[VTIME], 7);
  }
}

}  // namespace
