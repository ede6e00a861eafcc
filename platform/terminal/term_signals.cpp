#include "platform/terminal/term_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/text/keyboard.h"

namespace platform::term {
namespace {

// Two copies of the restore bytes, so that a handler never reads one that
// is being rewritten.
struct RestoreData {
  char leave[512];
  size_t length;
};
RestoreData gRestore[2];
volatile std::sig_atomic_t gRestoreIndex = 0;
volatile std::sig_atomic_t gRestoreSet = 0;
int gFd = -1;
termios gOriginal;

volatile std::sig_atomic_t gTermination = 0;
volatile std::sig_atomic_t gTerminationTaken = 0;  // the program acts on it
int64_t gTerminationMs = 0;                        // when it was first asked
volatile std::sig_atomic_t gResumed = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gWoken = 0;  // a byte may wait in the pipe
int gWake[2] = {-1, -1};
bool gInstalled = false;

const int kTerminationSignals[] = {SIGHUP, SIGTERM, SIGINT};
// Fatal ones, and those whose default action ends the program without a
// chance to restore (a crash leaves a usable prompt behind too).
const int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGQUIT, SIGSYS,
                             SIGTRAP, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM};

struct sigaction gSaved[65];
bool gTaken[65];  // handled here; false for those found ignored

// clock_gettime is async-signal-safe.
int64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Wake() {
  if (gWake[1] < 0) return;
  int saved = errno;
  gWoken = 1;
  char byte = 1;
  ssize_t ignored = write(gWake[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= size_t(n);
  }
}

void OnTermination(int signal) {
  if (signal == SIGINT && BreakRequestsEnabled()) {
    RequestBreak();
    Wake();
    return;
  }
  int64_t now = MonotonicMs();
  if (gTermination == 0) {
    gTermination = signal;
    gTerminationMs = now;
    Wake();
    return;
  }
  // Asked again. A closed terminal sends SIGHUP twice (to the shell's jobs,
  // and to the foreground group as the session ends), and the hook may be
  // saving work: neither is a reason to cut it short. A program that has
  // not come round to the first request within a second is stuck, though.
  if (gTerminationTaken || signal == SIGHUP || now - gTerminationMs < 1000) return;
  RestoreTerminalNow();
  _exit(128 + signal);
}

void OnFatal(int signal) {
  RestoreTerminalNow();
  // The handler was reset on entry (SA_RESETHAND) and the signal is not
  // blocked (SA_NODEFER): this takes the default action now.
  raise(signal);
}

void InstallHandler(int signal, void (*handler)(int), int flags);

void OnStop(int) {
  int saved = errno;
  RestoreTerminalNow();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Continued: the program takes the terminal back at its next poll.
  InstallHandler(SIGTSTP, OnStop, SA_RESTART);
  gResumed = 1;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  gResumed = 1;
  Wake();
}

void OnResize(int) {
  gResized = 1;
  Wake();
}

void InstallHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  if (flags & SA_NODEFER) sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

// A signal that the program or its parent ignores (SIGXFSZ so that a write
// past the size limit fails instead; SIGHUP under nohup) stays ignored.
void Take(int signal, void (*handler)(int), int flags) {
  sigaction(signal, nullptr, &gSaved[signal]);
  gTaken[signal] = gSaved[signal].sa_handler != SIG_IGN;
  if (gTaken[signal]) InstallHandler(signal, handler, flags);
}

}  // namespace

void SetRestoreData(int fd, const termios& original, const std::string& leave) {
  int next = 1 - gRestoreIndex;
  size_t length =
      leave.size() < sizeof gRestore[next].leave ? leave.size() : sizeof gRestore[next].leave;
  std::memcpy(gRestore[next].leave, leave.data(), length);
  gRestore[next].length = length;
  gFd = fd;
  gOriginal = original;
  gRestoreIndex = next;
  gRestoreSet = 1;
}

void RestoreTerminalNow() {
  if (!gRestoreSet) return;
  int saved = errno;
  const RestoreData& data = gRestore[gRestoreIndex];
  WriteAll(gFd, data.leave, data.length);
  tcsetattr(gFd, TCSADRAIN, &gOriginal);
  errno = saved;
}

bool InstallSignalHandlers(std::string& error) {
  if (gInstalled) return true;
  if (pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    gWake[0] = gWake[1] = -1;
    return false;
  }
  for (int s : kTerminationSignals) Take(s, OnTermination, SA_RESTART);
  for (int s : kFatalSignals) Take(s, OnFatal, SA_RESETHAND | SA_NODEFER);
  Take(SIGTSTP, OnStop, SA_RESTART);
  Take(SIGCONT, OnContinue, SA_RESTART);
  Take(SIGWINCH, OnResize, SA_RESTART);
  sigaction(SIGPIPE, nullptr, &gSaved[SIGPIPE]);
  gTaken[SIGPIPE] = true;
  signal(SIGPIPE, SIG_IGN);  // a closed terminal shows as a failed write
  gInstalled = true;
  return true;
}

void RemoveSignalHandlers() {
  if (!gInstalled) return;
  for (int s = 0; s < 65; ++s) {
    if (gTaken[s]) sigaction(s, &gSaved[s], nullptr);
    gTaken[s] = false;
  }
  close(gWake[0]);
  close(gWake[1]);
  gWake[0] = gWake[1] = -1;
  gInstalled = false;
  gRestoreSet = 0;
}

int PendingTermination() { return gTermination; }
void TakeTermination() { gTerminationTaken = 1; }

bool TakeResumed() {
  bool resumed = gResumed != 0;
  gResumed = 0;
  return resumed;
}

bool TakeResized() {
  bool resized = gResized != 0;
  gResized = 0;
  return resized;
}

int WakeFd() { return gWake[0]; }

void DrainWake() {
  if (gWake[0] < 0 || !gWoken) return;
  gWoken = 0;
  char buffer[64];
  while (read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

void IgnoreInterrupts(bool ignore) {
  if (!gInstalled) return;
  if (ignore) {
    if (gTaken[SIGINT]) signal(SIGINT, SIG_IGN);
    if (gTaken[SIGQUIT]) signal(SIGQUIT, SIG_IGN);
  } else {
    if (gTaken[SIGINT]) InstallHandler(SIGINT, OnTermination, SA_RESTART);
    if (gTaken[SIGQUIT]) InstallHandler(SIGQUIT, OnFatal, SA_RESETHAND | SA_NODEFER);
  }
}

}  // namespace platform::term
