#include "platform/terminal/term_query.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/terminal/term_sequences.h"

namespace platform::term {
namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

size_t FindAttributesAnswer(std::string_view replies) {
  for (size_t at = replies.find("\x1b[?"); at != std::string_view::npos;
       at = replies.find("\x1b[?", at + 1)) {
    size_t end = at + 3;
    while (end < replies.size() &&
           ((replies[end] >= '0' && replies[end] <= '9') || replies[end] == ';')) {
      ++end;
    }
    if (end < replies.size() && replies[end] == 'c' && end > at + 3) return at;
  }
  return std::string_view::npos;
}

bool ReadAnswers(int inputFd, int timeoutMs, std::string& replies) {
  int64_t until = NowMs() + timeoutMs;
  for (;;) {
    int64_t left = until - NowMs();
    if (left <= 0) return false;
    pollfd in{.fd = inputFd, .events = POLLIN, .revents = 0};
    int ready = ::poll(&in, 1, int(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (in.revents & POLLIN) == 0) return false;
    char buffer[256];
    ssize_t n = ::read(inputFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    replies.append(buffer, size_t(n));
    if (FindAttributesAnswer(replies) != std::string::npos) return true;
  }
}

bool AskTerminal(int inputFd, int outputFd, std::string_view query, int timeoutMs,
                 std::string& replies) {
  replies.clear();
  // A program may ask before it has handlers that give the terminal back:
  // Ctrl+C, Ctrl+Backslash, Ctrl+Z or a signal from outside meanwhile would leave
  // it without echo or line editing. They wait until the modes are back,
  // at most the timeout, and then act as they would have.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &before);
  // The answers must neither wait for a line end nor show on the screen;
  // a terminal already in raw mode stays as it is.
  termios found{};
  bool modes = ::tcgetattr(inputFd, &found) == 0;
  if (modes) {
    termios quiet = found;
    quiet.c_lflag &= ~tcflag_t(ICANON | ECHO);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    ::tcsetattr(inputFd, TCSANOW, &quiet);
  }
  bool answered = WriteAll(outputFd, std::string(query) + kAskPrimaryAttributes) &&
                  ReadAnswers(inputFd, timeoutMs, replies);
  if (modes) ::tcsetattr(inputFd, TCSANOW, &found);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return answered;
}

}  // namespace platform::term
