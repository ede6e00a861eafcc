/*
 * Puts a joint server in a forked child and lets a test work on it from outside, over its socket
 * and through its log file. StartServerWith forks, waits until the log says the server can be
 * joined and hands back the pid; StopServer signals and reaps it. The raw-artist functions send
 * and receive on a Connection with deadlines, so a server that hangs fails the test instead of
 * stalling it.
 */
#include "tests/cellsmith/joint/joint_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cellsmith/joint/server.h"
#include "platform/files/local_socket.h"
#include "platform/text/timer.h"

namespace cellsmith::joint::testing {
namespace {

// Milliseconds on the monotonic clock: a change of the system's time cannot move a deadline.
int64_t Now() { return platform::MonotonicMicros() / 1000; }

void RedirectStandardError(const std::string& log) {
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  if (fd >= 0) {
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "joint-test.XXXXXX").string();
  // mkdtemp fills in the X's in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  path = ::mkdtemp(name.data());
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

pid_t Fork(const std::function<int()>& body) {
  // Text still in stdio's buffers would be copied into the child and could come out twice.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  // _exit keeps the child from returning into the test, where its copy of a ScratchFolder would
  // delete the parent's folder.
  if (pid == 0) ::_exit(body());
  return pid;
}

int WaitChild(pid_t pid, int millis) {
  int64_t until = Now() + millis;
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // Death by a signal is told as a shell tells it: SIGKILL gives 128 + 9 = 137.
      return 128 + WTERMSIG(status);
    }
    if (Now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    ::usleep(2000);
  }
}

int RunServerToEnd(const std::string& file, const std::string& socket, const std::string& log) {
  pid_t pid = Fork([&] {
    RedirectStandardError(log);
    return RunServer(ServeOptions{file, socket});
  });
  return WaitChild(pid);
}

ServerProcess StartServer(const std::string& file, const std::string& socket,
                          const std::string& log) {
  return StartServerWith(ServeOptions{file, socket}, log);
}

ServerProcess StartServerWith(const ServeOptions& options, const std::string& log,
                              const std::function<void()>& before) {
  ServerProcess server;
  server.socket = options.socket;
  server.log = log;
  // The words it waits for must be this server's.
  ::truncate(log.c_str(), 0);
  pid_t pid = Fork([&] {
    RedirectStandardError(log);
    // It runs after the redirection, so the log is already open when a limit is set, and in the
    // child, so the test itself is not under that limit.
    if (before) before();
    return RunServer(options);
  });
  // Listening once it says how to join.
  if (!WaitForText(log, "join with")) {
    ::kill(pid, SIGKILL);
    WaitChild(pid);
    return server;
  }
  // Set once the server listens, so a pid above 0 means a socket that can be joined.
  server.pid = pid;
  return server;
}

void ServedTest::Serve(const std::string& file, int greetingMillis,
                       const std::function<void()>& before) {
  server = StartServerWith(ServeOptions{folder / file, socket, greetingMillis}, log, before);
  ASSERT_GT(server.pid, 0) << ReadText(log);
}

void ServedTest::TearDown() {
  if (server.pid > 0) StopServer(server, SIGKILL);
}

int StopServer(ServerProcess& server, int signal) {
  if (server.pid < 0) return -1;
  ::kill(server.pid, signal);
  int code = WaitChild(server.pid, 10000);
  // With -1 here, TearDown and a second StopServer leave alone a pid the system may have given to
  // another process.
  server.pid = -1;
  return code;
}

std::string ReadText(const std::string& path) {
  // A file that is missing or cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitForText(const std::string& path, const std::string& text, int millis) {
  int64_t until = Now() + millis;
  while (Now() <= until) {
    if (ReadText(path).find(text) != std::string::npos) return true;
    ::usleep(5000);
  }
  return false;
}

bool ConnectRaw(const std::string& socket, RawArtist& artist) {
  return platform::ConnectLocal(socket, artist.connection.fd) == 0;
}

bool JoinRaw(const std::string& socket, const std::string& name, RawArtist& artist) {
  if (!ConnectRaw(socket, artist)) return false;
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = name;
  SendRaw(artist, hello);
  // A refusal is skipped like other messages, so it too ends as false.
  return ReceiveRaw(artist, MessageType::kWelcome, artist.welcome);
}

void SendRaw(RawArtist& artist, const Message& message) {
  Queue(artist.connection, message);
  FlushWithin(artist.connection, 5000);
}

void SendBytes(RawArtist& artist, const std::string& bytes) {
  QueueEncoded(artist.connection, bytes);
  FlushWithin(artist.connection, 5000);
}

bool ReceiveRaw(RawArtist& artist, MessageType type, Message& message, int millis) {
  int64_t until = Now() + millis;
  std::vector<Message>& queued = artist.waiting;
  for (;;) {
    for (size_t i = 0; i < queued.size(); ++i) {
      if (queued[i].type != type) continue;
      message = queued[i];
      // What came before the match goes with it and what came after stays: asking [Artists,
      // CursorMoved, Changed, Artists] for Changed leaves the last Artists. Messages must
      // therefore be asked for in the order they arrive.
      queued.erase(queued.begin(), queued.begin() + std::ptrdiff_t(i) + 1);
      return true;
    }
    queued.clear();
    ReadOutcome outcome = ReadMessages(artist.connection, queued);
    // Messages that came together with the close are looked through before the outcome counts.
    if (!queued.empty()) continue;
    if (outcome != ReadOutcome::kOk || Now() > until) return false;
    platform::WaitReadable(artist.connection.fd, 20);
  }
}

bool ClosedWithin(RawArtist& artist, int millis) {
  int64_t until = Now() + millis;
  while (Now() <= until) {
    std::vector<Message> ignored;
    if (ReadMessages(artist.connection, ignored) == ReadOutcome::kClosed) return true;
    platform::WaitReadable(artist.connection.fd, 20);
  }
  return false;
}

std::vector<Message> DecodeAll(const std::string& bytes) {
  std::vector<Message> all;
  size_t at = 0;
  while (at < bytes.size()) {
    Message m;
    size_t used = 0;
    DecodeStatus status = DecodeMessage(reinterpret_cast<const uint8_t*>(bytes.data()) + at,
                                        bytes.size() - at, m, used);
    // Anything but a whole message ends the loop; what was decoded before it is still returned.
    if (status != DecodeStatus::kOk) {
      ADD_FAILURE() << "the queued bytes break the format at byte " << at;
      break;
    }
    all.push_back(m);
    at += used;
  }
  return all;
}

std::vector<uint8_t> CanvasOfJoint(const std::string& socket) {
  RawArtist look;
  // This joins as an artist, so it needs a free place in the joint; without one the result is
  // empty.
  if (!JoinRaw(socket, "look", look)) return {};
  std::vector<uint8_t> cells = look.welcome.change.canvas;
  Close(look.connection);
  return cells;
}

}  // namespace cellsmith::joint::testing
