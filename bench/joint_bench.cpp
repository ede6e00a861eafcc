// Scripted artists against a real server process: each makes a one-cell
// change at a steady rate; one of them also keeps a copy built only from
// what the server sent, in the server's order, and times every other
// artist's change from the moment it was sent to the moment it arrived.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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

// One scripted artist. All of them are driven by the single loop in main, so their times come from
// one clock, in microseconds.
struct Bot {
  Connection connection;
  uint8_t id = 0;
  uint32_t sequence = 0;
  int64_t nextSend = 0;
  // Sequences start at 1, so the change with sequence 1 has its time at index 0. Every change sent
  // must add one entry here, or later latencies are taken from the wrong change.
  std::vector<int64_t> sentAt;  // by sequence - 1
  uint64_t received = 0;        // changes that reached this bot
};

struct ProcessFigures {
  double cpuSeconds;
  long peakKiB;
  long nowKiB;
};

// Reads the figures from /proc, so it must run before the process is reaped; a file that can't be
// read leaves zeros.
ProcessFigures Figures(pid_t pid) {
  ProcessFigures f{0, 0, 0};
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    // Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a second, 250 ticks
    // add 2.5 s. Splitting at blanks counts right only while the process name, field 2, has none.
    if (i == 14 || i == 15) f.cpuSeconds += std::stod(field) / double(sysconf(_SC_CLK_TCK));
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) f.peakKiB = std::atol(line.c_str() + 6);
    if (line.rfind("VmRSS:", 0) == 0) f.nowKiB = std::atol(line.c_str() + 6);
  }
  return f;
}

// Says hello, then reads until the welcome comes, waiting up to 10 ms in each of 500 tries, about
// 5 s in all. Messages after the welcome in the same batch are dropped, so a bot that counts
// changes must join before any are sent.
bool Join(const std::string& socket, Bot& bot, Message& welcome) {
  if (platform::ConnectLocal(socket, bot.connection.fd) != 0) return false;
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = "bot";
  Queue(bot.connection, hello);
  FlushWithin(bot.connection, 5000);
  for (int tries = 0; tries < 500; ++tries) {
    std::vector<Message> got;
    ReadMessages(bot.connection, got);
    for (const Message& m : got) {
      if (m.type == MessageType::kWelcome) {
        bot.id = m.artist;
        welcome = m;
        return true;
      }
    }
    platform::WaitReadable(bot.connection.fd, 10);
  }
  return false;
}

// Takes p from 0 to 1 and rounds the rank down: of 1,000 values, 0.99 picks index 989. It reorders
// the caller's vector and turns microseconds into milliseconds; an empty vector gives 0.
double Percentile(std::vector<int64_t>& values, double p) {
  if (values.empty()) return 0;
  size_t at = size_t(p * double(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
  return double(values[at]) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  int artists = argc > 2 ? std::atoi(argv[2]) : 32;
  int rate = argc > 3 ? std::atoi(argv[3]) : 200;
  std::string folder = (std::filesystem::temp_directory_path() / "joint-bench").string();
  // A socket file left from an earlier run would end the wait for the server before the new one
  // listens.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string socket = folder + "/bench.sock";
  pid_t server = fork();
  if (server == 0) {
    std::freopen((folder + "/server.log").c_str(), "w", stderr);
    // _exit keeps the child from running the parent's exit handlers or flushing its copied output
    // buffers.
    _exit(RunServer(ServeOptions{folder + "/bench.ans", socket}));
  }
  // Waits at most 2 s, 200 sleeps of 10 ms.
  for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i) usleep(10000);
  std::vector<Bot> bots(static_cast<size_t>(artists));
  Message welcome;
  for (Bot& bot : bots) {
    if (!Join(socket, bot, welcome)) {
      std::fprintf(stderr, "joint_bench: cannot join\n");
      kill(server, SIGKILL);
      return 1;
    }
  }
  // No change has been sent yet, so the last bot's welcome serves as the starting canvas for the
  // replay that bot 0 keeps.
  Canvas replay;
  replay.columns = welcome.change.columns;
  replay.lines = welcome.change.lines;
  replay.bytes = welcome.change.canvas;
  ProcessFigures start = Figures(server);
  std::mt19937 random(24);
  // Whole microseconds, so the rate must be from 1 to 1,000,000; 200 a second gives 5,000.
  int64_t period = 1000000 / rate;
  int64_t begin = platform::MonotonicMicros();
  int64_t end = begin + int64_t(seconds) * 1000000;
  // Spreads the artists over one period instead of sending in bursts: with 32 of them and 5,000
  // µs, bot 1 starts at 156 and bot 31 at 4,843.
  for (size_t i = 0; i < bots.size(); ++i) bots[i].nextSend = begin + period * int64_t(i) / artists;
  std::vector<int64_t> latencies;
  uint64_t lastOrder = 0;
  bool inOrder = true;
  uint64_t sent = 0;
  std::vector<pollfd> fds(bots.size());
  // Sending stops at the end; reading goes on until every change is in.
  int64_t drainUntil = end + 10000000;
  for (;;) {
    int64_t now = platform::MonotonicMicros();
    // A change goes back to its author as well, so each one counts once for every artist.
    uint64_t expected = sent * uint64_t(artists);
    uint64_t got = 0;
    for (const Bot& b : bots) got += b.received;
    if ((now >= end && got >= expected) || now >= drainUntil) break;
    int64_t soonest = end;
    for (Bot& bot : bots) {
      while (now < end && bot.nextSend <= now) {
        Message m;
        m.type = MessageType::kChange;
        m.sequence = ++bot.sequence;
        m.change.columns = replay.columns;
        m.change.lines = replay.lines;
        uint32_t cell = uint32_t(random() % uint32_t(replay.columns * replay.lines));
        m.change.runs = {CellRun{cell, {uint8_t('a' + random() % 26), uint8_t(random() % 128)}}};
        bot.sentAt.push_back(platform::MonotonicMicros());
        Queue(bot.connection, m);
        ++sent;
        // Steps from the planned time, not from now, so a late pass sends what it missed and the
        // rate holds.
        bot.nextSend += period;
      }
      Flush(bot.connection);
      soonest = std::min(soonest, bot.nextSend);
    }
    for (size_t i = 0; i < bots.size(); ++i) {
      // Asks for POLLOUT only with bytes waiting; an idle socket is nearly always writable and
      // would make poll return at once.
      short events = Backlog(bots[i].connection) > 0 ? short(POLLIN | POLLOUT) : short(POLLIN);
      fds[i] = pollfd{bots[i].connection.fd, events, 0};
    }
    // Rounds down to whole milliseconds: with 700 µs left it doesn't wait at all, rather than send
    // late.
    int wait = now < end ? int(std::max<int64_t>(0, (soonest - now) / 1000)) : 10;
    poll(fds.data(), fds.size(), wait);
    for (size_t i = 0; i < bots.size(); ++i) {
      if ((fds[i].revents & POLLIN) == 0) continue;
      std::vector<Message> messages;
      ReadMessages(bots[i].connection, messages);
      int64_t arrived = platform::MonotonicMicros();
      for (const Message& m : messages) {
        if (m.type != MessageType::kChanged) continue;
        ++bots[i].received;
        if (i != 0) continue;
        // Orders must run 1, 2, 3 and so on; a 7 after a 5 clears the flag for good.
        inOrder = inOrder && m.order == lastOrder + 1;
        lastOrder = m.order;
        for (const CellRun& run : m.change.runs) {
          // run.first counts cells, two bytes each: cell 170 starts at byte 340.
          std::copy(run.cells.begin(), run.cells.end(), replay.bytes.begin() + run.first * 2);
        }
        for (const Bot& author : bots) {
          // Bot 0's own changes are replayed but not timed.
          if (author.id == m.artist && &author != &bots[0]) {
            latencies.push_back(arrived - author.sentAt[m.sequence - 1]);
          }
        }
      }
    }
  }
  // Taken before the extra join below, so that its cost stays out of the server's figures.
  ProcessFigures stop = Figures(server);
  double ran = double(platform::MonotonicMicros() - begin) / 1e6;
  // A newcomer's welcome carries the server's own canvas, which is what the replay is compared
  // with.
  Bot look;
  Message last;
  bool joined = Join(socket, look, last);
  bool same = joined && last.change.canvas == replay.bytes;
  uint64_t delivered = 0;
  uint64_t fewest = UINT64_MAX;
  for (const Bot& b : bots) {
    delivered += b.received;
    fewest = std::min(fewest, b.received);
  }
  kill(server, SIGTERM);
  int status = 0;
  // Waits for the server to end before its folder is removed.
  waitpid(server, &status, 0);
  std::printf("artists %d, %d changes a second each, %d s\n", artists, rate, seconds);
  std::printf("changes sent %llu, server order %llu (%s), fewest reaching one artist %llu\n",
              (unsigned long long)sent, (unsigned long long)lastOrder,
              inOrder ? "consecutive" : "GAPS", (unsigned long long)fewest);
  std::printf("deliveries %llu of %llu\n", (unsigned long long)delivered,
              (unsigned long long)(sent * uint64_t(artists)));
  std::printf("final canvas %s the replay of the server's order\n",
              same ? "equals" : "DIFFERS FROM");
  std::printf("server CPU %.2f s in %.1f s (%.1f%% of one core)\n",
              stop.cpuSeconds - start.cpuSeconds, ran,
              100.0 * (stop.cpuSeconds - start.cpuSeconds) / ran);
  std::printf("server memory: peak %ld KiB, at the end %ld KiB\n", stop.peakKiB, stop.nowKiB);
  // The three calls may run in any order and each reorders latencies, but the value at a given
  // rank stays the same.
  std::printf(
      "send to another artist's receipt: median %.2f ms, 99th percentile %.2f ms, "
      "most %.2f ms (%zu changes timed)\n",
      Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0),
      latencies.size());
  std::filesystem::remove_all(folder);
  // Succeeds only if the canvases match, the order had no gaps and even the artist who got the
  // fewest changes got as many as were sent.
  return same && inOrder && fewest == sent ? 0 : 1;
}
