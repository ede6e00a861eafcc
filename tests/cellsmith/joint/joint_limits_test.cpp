/*
 * Holds a running server to its limits: the time and size a greeting may take, the versions and
 * names it accepts, the number of artists, and a save that fails as it stops. Raw artists bring
 * each case about over the socket, and the tests check what the server answers and what it writes
 * to its log. Each test starts its own server, since the greeting time and the process limits are
 * set at its start.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "cellsmith/joint/server.h"
#include "cellsmith/joint/wire.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint::testing {
namespace {

struct JointLimits : ServedTest {};

// What the server said before it closed the connection; "" when it closed
// it without a word or said nothing within the deadline.
std::string RefusalOf(RawArtist& artist) {
  Message refused;
  if (!ReceiveRaw(artist, MessageType::kRefused, refused)) return "";
  // The prefix makes a refusal that leaves the connection open fail the callers' comparisons.
  return ClosedWithin(artist, 5000) ? refused.text : "(left open) " + refused.text;
}

Message Hello(uint16_t version, const std::string& name) {
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = version;
  hello.text = name;
  return hello;
}

TEST_F(JointLimits, SilentConnectionsAreTurnedAwaySoTheyNeverFillTheJoint) {
  Serve("art.ans", 100);
  RawArtist ann;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  // With ann these take all kMaxArtists places, so bob gets in below only if silent ones gave
  // theirs up.
  std::vector<RawArtist> silent(kMaxArtists - 1);
  for (RawArtist& s : silent) ASSERT_TRUE(ConnectRaw(socket, s));
  for (RawArtist& s : silent) EXPECT_EQ(RefusalOf(s), "no greeting within 100 ms");
  RawArtist bob;
  EXPECT_TRUE(JoinRaw(socket, "bob", bob)) << ReadText(log);
  // Whoever greeted in time stays in.
  Message change;
  change.type = MessageType::kChange;
  change.sequence = 1;
  change.change.columns = 80;
  change.change.lines = 400;
  change.change.runs = {CellRun{0, {'a', 7}}};
  SendRaw(ann, change);
  Message changed;
  EXPECT_TRUE(ReceiveRaw(bob, MessageType::kChanged, changed));
  EXPECT_TRUE(WaitForText(log, "closed a new connection: no greeting within 100 ms"));
}

TEST_F(JointLimits, AGreetingTooLargeIsRefusedFromItsHeaderAlone) {
  Serve();
  RawArtist big;
  ASSERT_TRUE(ConnectRaw(socket, big));
  // Twenty megabytes announced, a canvas's worth, none of them sent.
  uint32_t length = 20u * 1000 * 1000;
  // Under the general limit for a payload, so it is the smaller one for greetings that refuses it.
  ASSERT_LT(length, kMaxPayloadBytes);
  // A header is the type byte, then the payload's length with the low byte first: 20,000,000 is
  // 0x01312D00 and goes out as 00 2D 31 01.
  std::string header = {char(MessageType::kHello), char(length & 0xFF), char((length >> 8) & 0xFF),
                        char((length >> 16) & 0xFF), char(length >> 24)};
  SendBytes(big, header);
  EXPECT_EQ(RefusalOf(big), "greeting larger than a greeting may be");
  EXPECT_TRUE(WaitForText(log, "closed a new connection: greeting larger")) << ReadText(log);
}

struct Refusal {
  const char* what;
  std::string bytes;
  bool shutSending;  // the editor shuts its sending side after the bytes
  const char* told;  // the start of what it is told
};

std::string Encode(const Message& message) {
  std::string bytes;
  EncodeMessage(message, bytes);
  return bytes;
}

TEST_F(JointLimits, ARefusedEditorHearsWhyBeforeItIsClosed) {
  Serve();
  std::string later = Encode(Hello(kProtocolVersion + 1, "ann"));
  // A header alone, of type 0x63 with no payload: the server must answer the version and not judge
  // what follows the greeting by its own format.
  std::string unknownShape = {'\x63', 0, 0, 0, 0};
  std::string longName = Encode(Hello(kProtocolVersion, std::string(kMaxNameBytes + 1, 'n')));
  for (const Refusal& r : {
           Refusal{"a later version, then more of its own", later + unknownShape, false,
                   "this joint speaks protocol"},
           Refusal{"a later version, then its sending side shut", later, true,
                   "this joint speaks protocol"},
           Refusal{"a greeting that breaks the format", longName, false, "malformed greeting"},
       }) {
    RawArtist editor;
    ASSERT_TRUE(ConnectRaw(socket, editor)) << r.what;
    SendBytes(editor, r.bytes);
    // The server meets the end of its input here, yet its answer can still travel the other way.
    if (r.shutSending) ::shutdown(editor.connection.fd, SHUT_WR);
    // rfind from position 0 can match only at the start, so this asks whether the reason begins
    // with told.
    EXPECT_EQ(RefusalOf(editor).rfind(r.told, 0), 0u) << r.what;
    Close(editor.connection);
  }
  RawArtist ann;
  EXPECT_TRUE(JoinRaw(socket, "ann", ann));
}

// How often the log says the line, counting "(repeated N more times)".
int TimesLogged(const std::string& log, const std::string& line, int& written) {
  std::istringstream lines(ReadText(log));
  std::string one;
  int times = 0;
  written = 0;
  // One plain line and one ending in "(repeated 199 more times)" give 1 + 199 = 200 from two
  // written lines; atoi stops at the space after the number.
  const std::string repeated = line + " (repeated ";
  while (std::getline(lines, one)) {
    size_t at = one.find(repeated);
    if (at != std::string::npos) {
      times += std::atoi(one.c_str() + at + repeated.size());
      ++written;
    } else if (one.size() >= line.size() &&
               one.compare(one.size() - line.size(), line.size(), line) == 0) {
      ++times;
      ++written;
    }
  }
  return times;
}

TEST_F(JointLimits, AFullJointSaysSoAndTheLogSaysItOnceWithACount) {
  Serve();
  std::vector<RawArtist> artists(kMaxArtists);
  for (size_t i = 0; i < artists.size(); ++i) {
    ASSERT_TRUE(JoinRaw(socket, "a" + std::to_string(i), artists[i])) << i;
  }
  constexpr int kTries = 200;
  for (int i = 0; i < kTries; ++i) {
    RawArtist late;
    ASSERT_TRUE(ConnectRaw(socket, late));
    ASSERT_EQ(RefusalOf(late), "the joint is full (64 artists)") << i;
    Close(late.connection);
  }
  // Another line brings the count out.
  Close(artists[0].connection);
  ASSERT_TRUE(WaitForText(log, "a0 (artist 1) left")) << ReadText(log);
  int written = 0;
  EXPECT_EQ(TimesLogged(log, "refused a connection: the joint is full", written), kTries);
  EXPECT_LE(written, 3) << ReadText(log);
  EXPECT_LT(ReadText(log).size(), size_t(64 * 1024));
}

TEST_F(JointLimits, ASaveThatFailsAsItStopsIsAnErrorAndLeavesNoTemporaryFile) {
  { std::ofstream(folder / "art.ans") << "old"; }
  // A disk that is full once the log is written: no save of the canvas fits.
  Serve("art.ans", 5000, [] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The canvas needs 80 x 400 x 2 = 64,000 bytes and a file may have 16,384. With SIGXFSZ
    // ignored, a write past the limit fails with an error instead of ending the process.
    rlimit small{16 * 1024, 16 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
  });
  RawArtist ann;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  Message change;
  change.type = MessageType::kChange;
  change.sequence = 1;
  change.change.columns = 80;
  change.change.lines = 400;
  CellRun run{0, {}};
  // No two neighbouring cells are alike, so packing repeated cells would not bring the canvas
  // under the limit.
  for (int i = 0; i < 80 * 400; ++i)
    run.cells.insert(run.cells.end(), {uint8_t('!' + i % 90), uint8_t(i % 128)});
  change.change.runs = {run};
  SendRaw(ann, change);
  Message changed;
  // The server has taken the change once this arrives; a signal sent earlier might find nothing to
  // save.
  ASSERT_TRUE(ReceiveRaw(ann, MessageType::kChanged, changed));
  EXPECT_EQ(StopServer(server, SIGTERM), 1) << ReadText(log);
  EXPECT_NE(ReadText(log).find("could not save"), std::string::npos) << ReadText(log);
  EXPECT_EQ(ReadText(folder / "art.ans"), "old");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    // A half-written file left beside the art would show under one of these names.
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".new"), std::string::npos) << name;
    EXPECT_EQ(name.find(".cellsmith-"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace cellsmith::joint::testing
