/*
 * Tests a joint server from outside, as a process of its own, through its socket, its log, its
 * exit status and the files it leaves. A test first puts the files it needs into the fixture's
 * folder, then starts the server, lets raw artists join and sends messages by hand. The server
 * works on its own time, so a test waits for a reply or a log line before it looks at a file.
 * Servers expected to refuse are run to their end instead, and judged by exit status 1 and what
 * they logged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "cellsmith/joint/wire.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint::testing {
namespace {

// The stream is a temporary, so the file is flushed and closed by the end of the statement and a
// server started next reads all the bytes. Whatever the file held before is replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a change of one run, two bytes to a cell: the character, then attribute 0x07. The cell is
// an index over the whole canvas, so with 80 columns cell 80 is the first of the second line. The
// default size, 80 × 400, gives cells 0 to 31999.
Message Write(uint32_t sequence, uint32_t cell, const std::string& text, int16_t columns = 80,
              int16_t lines = 400) {
  Message m;
  m.type = MessageType::kChange;
  m.sequence = sequence;
  m.change.columns = columns;
  m.change.lines = lines;
  CellRun run{cell, {}};
  for (char c : text) run.cells.insert(run.cells.end(), {uint8_t(c), 0x07});
  m.change.runs.push_back(run);
  return m;
}

// Cells are character and attribute pairs, so cell i has its character at byte i * 2. A zero
// character shows as a dot, and a canvas that ends early gives a shorter string, which fails the
// comparison instead of reading past the end.
std::string Characters(const std::vector<uint8_t>& cells, size_t first, size_t count) {
  std::string text;
  for (size_t i = first; i < first + count && i * 2 < cells.size(); ++i) {
    text += cells[i * 2] == 0 ? '.' : char(cells[i * 2]);
  }
  return text;
}

struct Joint : ServedTest {};

TEST_F(Joint, ASecondServerOnTheSameSocketIsRefusedClearly) {
  Serve();
  std::string secondLog = folder / "second.log";
  // The second server gets art of its own, so the socket is the only thing the two can collide
  // over.
  EXPECT_EQ(RunServerToEnd(folder / "other.ans", socket, secondLog), 1);
  EXPECT_NE(ReadText(secondLog).find("a joint is already served on " + socket), std::string::npos)
      << ReadText(secondLog);
  // The first one serves on.
  RawArtist ann;
  EXPECT_TRUE(JoinRaw(socket, "ann", ann));
}

TEST_F(Joint, TheSocketAndItsFolderAdmitOnlyTheOwner) {
  std::string runtime = folder / "run";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // With no socket path given the server picks its own: under XDG_RUNTIME_DIR, in a folder
  // cellsmith, art.ans becomes art.sock. The variable has to be set before the start for the
  // server to inherit it.
  server = StartServer(folder / "art.ans", "", log);
  ASSERT_GT(server.pid, 0) << ReadText(log);
  struct stat info {};
  ASSERT_EQ(::stat((runtime + "/cellsmith").c_str(), &info), 0);
  // st_mode also holds the file's type, so only the permission bits are compared.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((runtime + "/cellsmith/art.sock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(ReadText(log).find("join with: cellsmith --join art"), std::string::npos);
}

TEST_F(Joint, AnotherUsersConnectionIsRefusedEvenThroughAnOpenedMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "switching user needs root";
  Serve();
  // As if someone had opened the modes up: the kernel's word on the peer
  // still keeps the other user out.
  ::chmod(folder.path.c_str(), 0777);
  ::chmod(socket.c_str(), 0777);
  // The child can't report through the test's own assertions, so its exit status speaks for it: 3
  // and 4 mean the attempt never got as far as a greeting, 1 that the server welcomed it, and 0
  // that no welcome came within two seconds.
  pid_t other = Fork([&] {
    if (::setuid(65534) != 0) return 3;
    RawArtist intruder;
    if (!ConnectRaw(socket, intruder)) return 4;
    Message hello;
    hello.type = MessageType::kHello;
    hello.version = kProtocolVersion;
    SendRaw(intruder, hello);
    Message welcome;
    if (ReceiveRaw(intruder, MessageType::kWelcome, welcome, 2000)) return 1;
    return 0;
  });
  EXPECT_EQ(WaitChild(other), 0);
  EXPECT_TRUE(WaitForText(log, "refused a connection from user 65534")) << ReadText(log);
}

// The logged text is what must follow "closed mallory: " in the log. The bytes are a std::string
// because they may contain zeros.
struct BadInput {
  const char* what;
  std::string bytes;
  const char* logged;
};

TEST_F(Joint, ABrokenMessageClosesOnlyItsOwnConnectionAndIsLogged) {
  Serve();
  // A type byte and then the length, low byte first: FF FF FF 7F is 2147483647. No payload
  // follows, so the server has to refuse on the header alone.
  std::string oversized = {char(MessageType::kChange), '\xFF', '\xFF', '\xFF', '\x7F'};
  // The length is zero, so the message is complete and the server has no reason to wait for more
  // before judging the type.
  std::string unknown = {'\x63', 0, 0, 0, 0};
  // The canvas has 80 × 400 = 32000 cells, the last being 31999: x would still fit, y would land
  // on 32000.
  Message outside = Write(1, 31999, "xy");
  std::string pastTheEnd;
  EncodeMessage(outside, pastTheEnd);
  for (const BadInput& bad : {BadInput{"oversized", oversized, "oversized message"},
                              BadInput{"unknown type", unknown, "malformed message"},
                              BadInput{"past the canvas", pastTheEnd, "malformed message"}}) {
    RawArtist ann, mallory;
    ASSERT_TRUE(JoinRaw(socket, "ann", ann));
    ASSERT_TRUE(JoinRaw(socket, "mallory", mallory));
    SendBytes(mallory, bad.bytes);
    EXPECT_TRUE(ClosedWithin(mallory, 3000)) << bad.what;
    // Two of the cases log the same words, so the log is emptied at the end of each round.
    // Otherwise the third case would be satisfied by the second one's line.
    EXPECT_TRUE(WaitForText(log, std::string("closed mallory: ") + bad.logged)) << ReadText(log);
    // A sender gets its own change back as kChanged, which shows that ann's connection still works
    // and the canvas still takes changes.
    SendRaw(ann, Write(1, 0, "ok"));
    Message changed;
    EXPECT_TRUE(ReceiveRaw(ann, MessageType::kChanged, changed)) << bad.what;
    Close(ann.connection);
    Close(mallory.connection);
    ::truncate(log.c_str(), 0);
  }
}

TEST_F(Joint, ABrokenConnectionLeavesAndAReturnGetsTheCanvasAsItIs) {
  Serve();
  RawArtist ann, bob;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  SendRaw(ann, Write(1, 0, "ann"));
  Message changed;
  // Once bob has the change the server has applied it, so closing ann's connection now can't lose
  // it.
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kChanged, changed));
  Close(ann.connection);
  EXPECT_TRUE(WaitForText(log, "ann (artist 1) left (1 in the joint)")) << ReadText(log);
  // Cell 80 starts the second line, clear of ann's cells 0 to 2, so the returning artist must find
  // both texts.
  SendRaw(bob, Write(1, 80, "bob"));
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kChanged, changed));
  RawArtist again;
  ASSERT_TRUE(JoinRaw(socket, "ann", again));
  EXPECT_EQ(Characters(again.welcome.change.canvas, 0, 3), "ann");
  EXPECT_EQ(Characters(again.welcome.change.canvas, 80, 3), "bob");
}

// The name is the signal's description as the server logs it after "stopping on ".
struct StopCase {
  int signal;
  const char* name;
};

TEST_F(Joint, EachEndingSignalSavesAndKeepsTheVersionBefore) {
  for (StopCase stop :
       {StopCase{SIGTERM, "Terminated"}, StopCase{SIGINT, "Interrupt"}, StopCase{SIGHUP, "Hangup"},
        StopCase{SIGQUIT, "Quit"}, StopCase{SIGUSR1, "User defined signal 1"},
        StopCase{SIGUSR2, "User defined signal 2"}, StopCase{SIGALRM, "Alarm clock"}}) {
    // Each round starts from "old" again, or the next server would load the "Nld" saved by the
    // last one.
    WriteFile(folder / "art.ans", "old");
    Serve();
    RawArtist ann;
    ASSERT_TRUE(JoinRaw(socket, "ann", ann));
    EXPECT_EQ(Characters(ann.welcome.change.canvas, 0, 4), "old ");
    SendRaw(ann, Write(1, 0, "N"));
    Message changed;
    // The signal is sent only after the change has come back, so the save must contain it.
    ASSERT_TRUE(ReceiveRaw(ann, MessageType::kChanged, changed));
    EXPECT_EQ(StopServer(server, stop.signal), 0) << stop.name;
    std::string saved = ReadText(folder / "art.ans");
    // N replaces the o in cell 0, giving "Nld". The text is searched for because a saved file may
    // hold more than the characters.
    EXPECT_NE(saved.find("Nld"), std::string::npos) << stop.name << ": " << saved;
    EXPECT_EQ(ReadText(folder / "art.BAK"), "old") << stop.name;
    EXPECT_NE(ReadText(log).find(std::string("stopping on ") + stop.name), std::string::npos);
    EXPECT_TRUE(ClosedWithin(ann, 1000));
  }
}

TEST_F(Joint, TheLastArtistLeavingSavesWhatChanged) {
  Serve();
  RawArtist ann;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  SendRaw(ann, Write(1, 0, "kept"));
  Message changed;
  ASSERT_TRUE(ReceiveRaw(ann, MessageType::kChanged, changed));
  Close(ann.connection);
  // Nobody asked for a save here. The file is read as soon as this line appears, so the server has
  // to log it after the save is done, not before.
  ASSERT_TRUE(WaitForText(log, "(the last artist left)")) << ReadText(log);
  EXPECT_NE(ReadText(folder / "art.ans").find("kept"), std::string::npos);
}

TEST_F(Joint, TheLastArtistLeavingAJointNobodyChangedWritesNothing) {
  WriteFile(folder / "art.ans", "old");
  // Long ago, so that any rewrite shows.
  timespec past[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "art.ans").c_str(), past, 0), 0);
  Serve();
  RawArtist ann;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  // Moving the cursor is traffic but no change to the canvas, so it must not make the joint count
  // as changed.
  Message at;
  at.type = MessageType::kCursor;
  at.column = 5;
  SendRaw(ann, at);
  Close(ann.connection);
  ASSERT_TRUE(WaitForText(log, "ann (artist 1) left (0 in the joint)")) << ReadText(log);
  // The server takes one thing at a time: once a newcomer is in, whatever
  // the leaving set off is done.
  RawArtist look;
  ASSERT_TRUE(JoinRaw(socket, "look", look));
  struct stat info {};
  ASSERT_EQ(::stat((folder / "art.ans").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 946684800);
  EXPECT_EQ(ReadText(folder / "art.ans"), "old");
  EXPECT_FALSE(std::filesystem::exists(folder / "art.BAK"));
  EXPECT_EQ(ReadText(log).find("saved"), std::string::npos) << ReadText(log);
}

TEST_F(Joint, ASocketPathThatIsTakenIsRefusedAndLeftAsItWas) {
  WriteFile(folder / "art.ans", "the art itself");
  std::string art = folder / "art.ans";
  // A program of another kind listening there, with no lock of ours beside
  // it.
  int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string live = folder / "live.sock";
  // The path is copied without its terminator, which the zeroed address supplies. It has to be
  // shorter than sun_path.
  std::memcpy(address.sun_path, live.c_str(), live.size());
  ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The kernel completes connections up to the backlog by itself, so connecting to this socket
  // succeeds though the test never accepts.
  ASSERT_EQ(::listen(other, 4), 0);
  ASSERT_EQ(::mkdir((folder / "place").c_str(), 0700), 0);
  // Three things that can occupy the path: an ordinary file, a directory and a socket somebody
  // listens on. Each must be refused with its own words and survive.
  for (const auto& [path, told] : {std::pair{art, "is already there and is not a joint's socket"},
                                   std::pair{folder / "place", "is already there"},
                                   std::pair{live, "a joint is already served on"}}) {
    std::string serverLog = folder / "refused.log";
    EXPECT_EQ(RunServerToEnd(art, path, serverLog), 1) << path;
    EXPECT_NE(ReadText(serverLog).find(told), std::string::npos) << ReadText(serverLog);
  }
  EXPECT_EQ(ReadText(art), "the art itself");
  // Art not yet written is no different.
  std::string unwritten = folder / "new.ans";
  // Nothing exists at this path yet, so a check for an existing file can't catch it; the server
  // has to compare the two names.
  EXPECT_EQ(RunServerToEnd(unwritten, unwritten, log), 1);
  EXPECT_NE(ReadText(log).find("is the art's own name"), std::string::npos) << ReadText(log);
  EXPECT_FALSE(std::filesystem::exists(unwritten));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "place"));
  RawArtist probe;
  EXPECT_TRUE(ConnectRaw(live, probe)) << "the other program's socket went";
  ::close(other);
}

TEST_F(Joint, AStaleSocketLeftByAServerThatDiedIsTakenOver) {
  int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.size());
  // Binding creates the socket's file and closing doesn't remove it. What remains is a path nobody
  // listens on, as after a server that was killed.
  ASSERT_EQ(::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(dead);
  Serve();
  RawArtist ann;
  EXPECT_TRUE(JoinRaw(socket, "ann", ann));
}

TEST_F(Joint, ADamagedFileIsSaidToBeSoAndLeavesNothingBehind) {
  WriteFile(folder / "art.adf", "x");
  EXPECT_EQ(RunServerToEnd(folder / "art.adf", socket, log), 1);
  EXPECT_NE(ReadText(log).find("art.adf: damaged, or not of its format"), std::string::npos)
      << ReadText(log);
  // The refusal comes from the art, not the socket, yet neither the socket nor its lock may stay
  // behind.
  EXPECT_FALSE(std::filesystem::exists(socket));
  EXPECT_FALSE(std::filesystem::exists(socket + ".lock"));
  EXPECT_EQ(ReadText(folder / "art.adf"), "x");
}

TEST_F(Joint, WhatASaveCutOffByAKillLeftIsClearedAtTheNextStart) {
  WriteFile(folder / "art.ans", "old");
  // The backup in progress is a hard link to the art, so clearing it must remove just that name
  // and leave art.ans with its contents.
  ASSERT_EQ(::link((folder / "art.ans").c_str(), (folder / "art.BAK.new").c_str()), 0);
  WriteFile(folder / ".art.ans.cellsmith-Ab12Cd", "half a sav");
  // Another file's save, under way or not, is not this joint's to touch.
  WriteFile(folder / ".other.ans.cellsmith-Ab12Cd", "someone's");
  Serve();
  // Nothing is waited for here, so the clearing has to be finished by the time Serve returns.
  EXPECT_FALSE(std::filesystem::exists(folder / "art.BAK.new"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".art.ans.cellsmith-Ab12Cd"));
  EXPECT_EQ(ReadText(folder / ".other.ans.cellsmith-Ab12Cd"), "someone's");
  EXPECT_EQ(ReadText(folder / "art.ans"), "old");
}

TEST_F(Joint, ASaveAskedForIsTheServersAndEveryoneHearsOfIt) {
  Serve("art.bin");
  RawArtist ann, bob;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  SendRaw(ann, Write(1, 0, "AB"));
  Message save;
  save.type = MessageType::kSave;
  // Messages on one connection are handled in order, so ann needn't wait for her change to come
  // back before asking for the save.
  SendRaw(ann, save);
  Message saved;
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kSaved, saved));
  EXPECT_EQ(saved.text, "saved art.bin");
  std::string bytes = ReadText(folder / "art.bin");
  // This format is plain character and attribute pairs. The literal is split because B is a hex
  // digit and would otherwise be read as part of \x07.
  EXPECT_EQ(bytes.substr(0, 4), std::string("A\x07"
                                            "B\x07",
                                            4));
}

}  // namespace
}  // namespace cellsmith::joint::testing
