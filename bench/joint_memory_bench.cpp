// A real server process, artists that greet and then read nothing (a
// stopped editor), and one artist that sends whole canvases of the largest
// size and reads everything back. The server's peak resident memory
// (VmHWM) is what the stalled artists cost it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/joint/connection.h"
#include "cellsmith/joint/server.h"
#include "platform/files/local_socket.h"
#include "platform/text/timer.h"

namespace {

using namespace cellsmith;
using namespace cellsmith::joint;

// Starts the server in a child process, joins the silent artists and one sender to it, and
// measures how its peak memory grows while the sender pushes whole-canvas changes. Join does the
// greeting for both kinds; afterwards only the sender is flushed and read, so whatever the server
// has for the others stays unread. PeakKiB is called once after all have joined and once after the
// last change, both while the server still runs. The server's log is counted only after it has
// been killed and reaped.
long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long peak = 0;
  while (std::getline(status, line)) {
    // rfind from position 0 matches only at the start of the line, and 6 skips the label. atol
    // passes over the blanks and stops at the unit, so "VmHWM:   5120 kB" gives 5120. Without such
    // a line the result stays 0.
    if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
  }
  return peak;
}

// Succeeds once a welcome arrives; a failed connection, a failed read or 20 seconds without a
// welcome gives false. Other messages read on the way are dropped.
bool Join(const std::string& socket, Connection& connection) {
  if (platform::ConnectLocal(socket, connection.fd) != 0) return false;
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = "bench";
  Queue(connection, hello);
  FlushWithin(connection, 5000);
  int64_t until = platform::MonotonicMicros() + 20 * 1000 * 1000;
  while (platform::MonotonicMicros() < until) {
    std::vector<Message> got;
    if (ReadMessages(connection, got) != ReadOutcome::kOk) return false;
    for (const Message& m : got) {
      if (m.type == MessageType::kWelcome) return true;
    }
    platform::WaitReadable(connection.fd, 50);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int stalled = argc > 1 ? std::atoi(argv[1]) : 8;
  int changes = argc > 2 ? std::atoi(argv[2]) : 40;
  int columns = argc > 3 ? std::atoi(argv[3]) : kMaxCanvasColumns;
  int lines = argc > 4 ? std::atoi(argv[4]) : kMaxCanvasLines;
  std::string folder =
      (std::filesystem::temp_directory_path() / ("joint-memory-bench." + std::to_string(getpid())))
          .string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string socket = folder + "/bench.sock";
  std::string log = folder + "/server.log";
  pid_t server = fork();
  if (server == 0) {
    std::freopen(log.c_str(), "w", stderr);
    // _exit keeps the child from running the exit handlers and flushing the stdio buffers it
    // inherited through fork.
    _exit(RunServer(ServeOptions{folder + "/bench.ans", socket}));
  }
  // The socket's file shows that the server has got as far as creating it; the wait is at most 500
  // naps of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) usleep(10000);
  std::vector<Connection> quiet(static_cast<size_t>(stalled));
  Connection sender;
  bool joined = Join(socket, sender);
  // After one failure the && skips the remaining joins.
  for (Connection& c : quiet) joined = joined && Join(socket, c);
  if (!joined) {
    std::fprintf(stderr, "joint_memory_bench: cannot join\n");
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    return 1;
  }
  long before = PeakKiB(server);
  Message big;
  big.type = MessageType::kChange;
  big.change.columns = int16_t(columns);
  big.change.lines = int16_t(lines);
  big.change.whole = true;
  // Two bytes a cell, so 80 by 25 would take 4000 bytes.
  big.change.canvas.assign(size_t(columns) * size_t(lines) * 2, 0);
  int echoed = 0;
  int64_t begin = platform::MonotonicMicros();
  for (int i = 1; i <= changes; ++i) {
    big.sequence = uint32_t(i);
    for (size_t b = 0; b < big.change.canvas.size(); b += 2) {
      // The letter moves on with each change, B for the first and A for the 26th, so successive
      // canvases differ in every cell.
      big.change.canvas[b] = uint8_t('A' + i % 26);
      big.change.canvas[b + 1] = 0x07;
    }
    Queue(sender, big);
    // The sender reads its own changes back before it sends the next, as an
    // editor keeps up, so that only the stalled artists hold anything up.
    int64_t until = platform::MonotonicMicros() + 60 * 1000 * 1000;
    // Flushing and reading take turns, so a canvas too big for one write can go out in parts while
    // replies come in. After 60 seconds without the echo the run ends early.
    while (echoed < i && platform::MonotonicMicros() < until) {
      if (!Flush(sender)) break;
      std::vector<Message> got;
      if (ReadMessages(sender, got) != ReadOutcome::kOk) break;
      for (const Message& m : got) echoed += m.type == MessageType::kChanged ? 1 : 0;
      if (echoed < i) platform::WaitReadable(sender.fd, 1);
    }
    if (echoed < i) break;
  }
  double ran = double(platform::MonotonicMicros() - begin) / 1e6;
  long peak = PeakKiB(server);
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  std::string text;
  {
    std::ifstream in(log);
    std::string line;
    // Counts log lines, so it relies on the server writing one line with these words for each
    // artist it drops.
    int dropped = 0;
    while (std::getline(in, line)) dropped += line.find("read nothing") != std::string::npos;
    text = std::to_string(dropped);
  }
  size_t bytes = big.change.canvas.size();
  std::printf("%d stalled artists, %d whole changes of %dx%d (%zu bytes each), %.1f s\n", stalled,
              changes, columns, lines, bytes, ran);
  std::printf("changes echoed to the sender: %d of %d\n", echoed, changes);
  std::printf("stalled artists let go: %s\n", text.c_str());
  std::printf("server peak RSS: %ld KiB after joining, %ld KiB at the end\n", before, peak);
  std::filesystem::remove_all(folder);
  // Only the echoes decide the exit status; the memory figures are just printed.
  return echoed == changes ? 0 : 1;
}
