#include "platform/terminal/term_shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::term {
namespace {

// Hands the terminal's foreground to `group`; a background caller would be
// stopped by SIGTTOU without the block.
void GiveTerminal(int fd, pid_t group) {
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &old);
  tcsetpgrp(fd, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

[[noreturn]] void StartChild(const std::string& path, int inputFd, int outputFd, int report) {
  setpgid(0, 0);
  GiveTerminal(inputFd, getpid());
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (inputFd != STDIN_FILENO) dup2(inputFd, STDIN_FILENO);
  if (outputFd != STDOUT_FILENO) {
    dup2(outputFd, STDOUT_FILENO);
    dup2(outputFd, STDERR_FILENO);
  }
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  int error = errno;
  ssize_t ignored = write(report, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

std::string ShellPath(const char* shellVariable) {
  if (shellVariable && shellVariable[0] == '/') return shellVariable;
  return "/bin/sh";
}

ShellOutcome RunInteractive(const std::string& path, int inputFd, int outputFd) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    return errno == ENOMEM ? ShellOutcome::kOutOfMemory : ShellOutcome::kCannotStart;
  }
  pid_t child = fork();
  if (child < 0) {
    int error = errno;
    close(report[0]);
    close(report[1]);
    return error == ENOMEM ? ShellOutcome::kOutOfMemory : ShellOutcome::kCannotStart;
  }
  if (child == 0) StartChild(path, inputFd, outputFd, report[1]);
  close(report[1]);
  setpgid(child, child);  // as the child does, whichever runs first

  int execError = 0;
  ssize_t n;
  do {
    n = read(report[0], &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  close(report[0]);

  int status = 0;
  for (;;) {
    pid_t done = waitpid(child, &status, WUNTRACED);
    if (done < 0 && errno == EINTR) continue;
    if (done == child && WIFSTOPPED(status)) {
      // A shell without job control was stopped: let it go on, it is the
      // one in charge until it ends.
      GiveTerminal(inputFd, child);
      kill(-child, SIGCONT);
      continue;
    }
    break;
  }
  GiveTerminal(inputFd, getpgrp());
  if (n == sizeof execError) {
    return execError == ENOMEM ? ShellOutcome::kOutOfMemory : ShellOutcome::kCannotStart;
  }
  return ShellOutcome::kRan;
}

}  // namespace platform::term
