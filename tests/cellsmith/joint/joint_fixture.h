#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "cellsmith/joint/connection.h"
#include "cellsmith/joint/server.h"
#include "cellsmith/joint/wire.h"

namespace cellsmith::joint::testing {

// A scratch folder of the test's own, removed with everything in it.
struct ScratchFolder {
  std::string path;
  ScratchFolder();
  ~ScratchFolder();
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// A server in a process of its own, as cellsmith --serve runs it, with its
// standard error in a log file.
struct ServerProcess {
  pid_t pid = -1;
  std::string socket;
  std::string log;
};

// Starts it and waits for its socket; pid stays -1 when it never listened.
ServerProcess StartServer(const std::string& file, const std::string& socket,
                          const std::string& log);
// The same with options of the test's own and, in the child before the
// server runs, whatever it should be under (a file-size limit, say).
ServerProcess StartServerWith(const ServeOptions& options, const std::string& log,
                              const std::function<void()>& before = {});
// Runs a server to its end in the foreground of a child: its exit code.
int RunServerToEnd(const std::string& file, const std::string& socket, const std::string& log);
// Signals it and returns its exit code (-1 when it did not end in time).
int StopServer(ServerProcess& server, int signal);
std::string ReadText(const std::string& path);
// Waits up to millis for the text to appear in the file.
bool WaitForText(const std::string& path, const std::string& text, int millis = 5000);

// A test with a scratch folder and a server of its own in it, killed when
// the test ends if it still runs: Serve starts it on the folder's file.
struct ServedTest : ::testing::Test {
  ScratchFolder folder;
  std::string socket = folder / "art.sock";
  std::string log = folder / "server.log";
  ServerProcess server;
  void Serve(const std::string& file = "art.ans", int greetingMillis = 5000,
             const std::function<void()>& before = {});
  void TearDown() override;
};

// A joint client speaking the wire format directly, for what an editor
// never sends.
struct RawArtist {
  Connection connection;
  Message welcome;
  std::vector<Message> waiting;  // arrived, not yet asked for
};

bool ConnectRaw(const std::string& socket, RawArtist& artist);
// Connects and greets; false when no Welcome came.
bool JoinRaw(const std::string& socket, const std::string& name, RawArtist& artist);
void SendRaw(RawArtist& artist, const Message& message);
void SendBytes(RawArtist& artist, const std::string& bytes);
// The next message of the type, skipping others; false after millis or when
// the server closed the connection.
bool ReceiveRaw(RawArtist& artist, MessageType type, Message& message, int millis = 5000);
// Whether the server closes the connection within millis.
bool ClosedWithin(RawArtist& artist, int millis);

// The messages one after another in bytes the server queued; a test fails
// where they break the format.
std::vector<Message> DecodeAll(const std::string& bytes);

// The canvas's bytes as a newcomer gets them now.
std::vector<uint8_t> CanvasOfJoint(const std::string& socket);

// A child process running body, ended with _exit(body's result).
pid_t Fork(const std::function<int()>& body);
// Its exit code, or -1 when it did not end within millis (it is then killed).
int WaitChild(pid_t pid, int millis = 20000);

}  // namespace cellsmith::joint::testing
