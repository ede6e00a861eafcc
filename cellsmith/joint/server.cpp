#include "cellsmith/joint/server.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/joint/joint_state.h"
#include "cellsmith/joint/socket_path.h"
#include "platform/files/dos_errors.h"
#include "platform/files/local_socket.h"
#include "platform/files/safe_write.h"
#include "platform/text/timer.h"

namespace cellsmith::joint {
namespace {

constexpr int64_t kSaveEveryMicros = int64_t(60) * 1000 * 1000;
// An artist that reads nothing while this much waits for them (a stopped
// editor, say) is let go rather than held in the server's memory. What
// waits is mostly shared with the other artists; the count of messages
// bounds what each waiting message costs this connection of its own.
constexpr size_t kMostBacklog = size_t(256) * 1024 * 1024;
constexpr size_t kMostWaiting = size_t(1024) * 1024;
// A line said again and again (a loop of connections refused) is written
// once, then its count at the next other line or after this long.
constexpr int64_t kRepeatsEveryMicros = int64_t(10) * 1000 * 1000;

volatile sig_atomic_t gStopSignal = 0;

// Does no more than store the number, as little else is allowed in a signal handler; Serve sees it
// at its next loop test and RunServer does the stopping.
void NoteStop(int signal) { gStopSignal = signal; }

// The log's last line and how often it came again unwritten since.
struct LogRepeats {
  std::string last;
  int64_t count = 0;
  int64_t since = 0;  // when the first unwritten one came
};

LogRepeats gRepeats;

void WriteLine(const std::string& line) {
  std::time_t now = std::time(nullptr);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
  std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

void WriteRepeats() {
  if (gRepeats.count == 0) return;
  WriteLine(gRepeats.last + " (repeated " + std::to_string(gRepeats.count) + " more times)");
  gRepeats.count = 0;
}

// Micros until the count of a repeated line is due; -1 when none waits.
int64_t RepeatsDueIn() {
  if (gRepeats.count == 0) return -1;
  return std::max<int64_t>(0, gRepeats.since + kRepeatsEveryMicros - platform::MonotonicMicros());
}

void Log(const std::string& line) {
  if (line == gRepeats.last) {
    if (gRepeats.count++ == 0) gRepeats.since = platform::MonotonicMicros();
    if (RepeatsDueIn() == 0) WriteRepeats();
    return;
  }
  WriteRepeats();
  gRepeats.last = line;
  WriteLine(line);
}

// The joint's functions only gather their lines, so this is called after TakeMessage and
// RemoveArtist to print them in order.
void FlushLog(JointState& joint) {
  for (const std::string& line : joint.log) Log(line);
  joint.log.clear();
}

// The ending signals are held back except while the loop waits, so one
// that arrives between two waits is taken at the next, never lost.
sigset_t TakeStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  // Ctrl+\\ and the signals a script or a timer sends end it as kindly as
  // SIGTERM: none of them may lose the artists' work.
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
    sigaction(s, &action, nullptr);
    sigaddset(&stops, s);
  }
  sigset_t old;
  sigprocmask(SIG_BLOCK, &stops, &old);
  signal(SIGPIPE, SIG_IGN);
  return old;
}

struct Server {
  JointState joint;
  std::string file;
  bool project = false;  // a project file: every change is a step of it at once
  std::string socket;
  int listenFd = -1;
  int64_t lastSave = 0;
  int64_t greetingMicros = 0;  // a connection's time to greet
};

// The previous version is kept as NAME.BAK beside the file.
std::string BackupOf(const std::string& file) {
  return FolderOf(file) + JoinName(BaseOf(NameOf(file)), "BAK");
}

// The save said in the log and to every artist. 0 or the errno value.
int Saved(Server& server, const char* why, int error, int kept) {
  std::string text = error == 0 ? "saved " + server.file + " (" + why + ")"
                                : "could not save " + server.file + ": " + ArtworkErrorText(error);
  if (error == 0 && kept != 0 && kept != ENOENT) {
    text += std::string("; no backup kept: ") + platform::FileErrorText(kept);
  }
  Log(text);
  server.lastSave = platform::MonotonicMicros();
  if (error == 0) server.joint.changed = false;
  Message saved;
  saved.type = MessageType::kSaved;
  saved.text = CleanText(error == 0 ? "saved " + NameOf(server.file) : text, kMaxTextBytes);
  QueueToAll(server.joint, saved);
  return error;
}

// A copy is cleaned and written, so the joint's cells stay exactly as every
// artist has them. 0 or the errno value of the failed write.
int Save(Server& server, const char* why) {
  // A project is written whole with its steps; they are its backup.
  if (server.project) {
    int error = SaveProject(server.joint.document, server.file);
    if (error == 0) error = StepsFailure(server.joint.document);
    return Saved(server, why, error, 0);
  }
  Document copy;
  copy.canvas = server.joint.document.canvas;
  copy.sauce = server.joint.document.sauce;
  copy.hasSauce = server.joint.document.hasSauce;
  copy.font = server.joint.document.font;
  copy.fontHeight = server.joint.document.fontHeight;
  copy.palette = server.joint.document.palette;
  copy.iceColor = server.joint.document.iceColor;
  NormalizeCells(copy.canvas);
  int kept = platform::KeepAsBackup(server.file, BackupOf(server.file));
  int error = SaveArtwork(copy, FormatForExtension(ExtensionOf(NameOf(server.file))), server.file);
  return Saved(server, why, error, kept);
}

bool Load(Server& server) {
  Document& document = server.joint.document;
  ResetDocument(document);
  document.fileName = BaseOf(NameOf(server.file));
  std::string notice;
  server.project =
      FormatForFile(server.file, ExtensionOf(NameOf(server.file))) == FileFormat::Project;
  int error = ReadArtFile(document, FolderOf(server.file), NameOf(server.file), notice);
  if (error == ENOENT) {
    Log("no " + server.file + " yet: serving a blank canvas");
    // A new project is written at once, so that its first step is kept.
    AcceptCanvas(document);
    if (server.project && (error = SaveProject(document, server.file)) != 0) {
      std::fprintf(stderr, "cellsmith: %s: %s\n", server.file.c_str(),
                   ArtworkErrorText(error).c_str());
      return false;
    }
    return true;
  }
  if (error != 0) {
    std::fprintf(stderr, "cellsmith: %s: %s\n", server.file.c_str(), ReadFailureText(error));
    return false;
  }
  // The file as it was read is the saved art the joint starts from.
  ResetHistory(document);
  MarkSaved(document);
  if (server.project && (error = KeepStepsIn(document, server.file)) != 0) {
    std::fprintf(stderr, "cellsmith: %s: its steps cannot be kept: %s\n", server.file.c_str(),
                 ArtworkErrorText(error).c_str());
    return false;
  }
  return true;
}

bool Listen(Server& server) {
  std::string problem;
  if (server.socket.empty()) {
    std::string folder = JointFolder(problem);
    int error = folder.empty() ? 0 : platform::MakePrivateFolder(folder);
    if (error != 0) {
      problem =
          folder + ": " +
          (error == EPERM ? "not a private folder of this user" : platform::FileErrorText(error));
    }
    if (!problem.empty()) {
      std::fprintf(stderr, "cellsmith: %s\n", problem.c_str());
      return false;
    }
    server.socket = folder + "/" + JoinName(JointName(server.file), "sock");
  }
  int error = platform::ListenLocal(server.socket, server.listenFd);
  if (error == EADDRINUSE) {
    std::fprintf(stderr, "cellsmith: a joint is already served on %s\n", server.socket.c_str());
    return false;
  }
  if (error == EEXIST) {
    std::fprintf(
        stderr,
        "cellsmith: %s is already there and is not a joint's socket: give --socket a new path\n",
        server.socket.c_str());
    return false;
  }
  if (error != 0) {
    std::fprintf(stderr, "cellsmith: cannot listen on %s: %s\n", server.socket.c_str(),
                 std::strerror(error));
    return false;
  }
  return true;
}

// A connection that never becomes an artist still hears why, as an editor
// that is refused shows it; so small a message fits a new socket at once.
void RefuseAtOnce(int fd, const std::string& why) {
  Artist stranger;
  stranger.connection.fd = fd;
  RefuseArtist(stranger, why);
  Flush(stranger.connection);
  Close(stranger.connection);
}

void Accept(Server& server) {
  for (;;) {
    int fd = -1;
    uid_t user = 0;
    int error = platform::AcceptLocal(server.listenFd, fd, user);
    if (error != 0) return;
    // The socket's mode already keeps others out; the kernel's word on who
    // connected holds even if that mode were changed.
    if (user != ::geteuid()) {
      Log("refused a connection from user " + std::to_string(user));
      platform::CloseDescriptor(fd);
      continue;
    }
    Artist* artist = AddArtist(server.joint, fd);
    if (artist == nullptr) {
      Log("refused a connection: the joint is full");
      RefuseAtOnce(fd, "the joint is full (" + std::to_string(kMaxArtists) + " artists)");
      continue;
    }
    artist->connectedAt = platform::MonotonicMicros();
  }
}

// The artist is gone once RemoveArtist returns, so its name and greeted flag are read before that
// and callers must not touch the reference afterwards. With two greeted artists, the first to
// leave saves nothing and the second triggers the save; a connection that never greeted triggers
// none.
void Drop(Server& server, Artist& artist, const std::string& why) {
  if (!why.empty()) {
    std::string who = artist.greeted ? artist.name : "a new connection";
    Log("closed " + who + ": " + why);
  }
  Close(artist.connection);
  bool wasLast = artist.greeted;
  RemoveArtist(server.joint, artist);
  FlushLog(server.joint);
  bool anyone = false;
  for (const auto& a : server.joint.artists) anyone = anyone || a->greeted;
  if (wasLast && !anyone && server.joint.changed) Save(server, "the last artist left");
}

// A connection that is not yet an artist is told why it is turned away,
// then closed once that is sent.
void Turn(Artist& artist, const std::string& why) {
  Log("closed a new connection: " + why);
  RefuseArtist(artist, why);
}

void Receive(Server& server, Artist& artist) {
  // A refused connection is not read again: its refusal is on its way, and
  // it closes once that is sent.
  if (artist.leaving) return;
  std::vector<Message> messages;
  ReadOutcome outcome = ReadMessages(artist.connection, messages);
  for (const Message& m : messages) {
    std::string problem;
    if (!TakeMessage(server.joint, artist, m, problem)) {
      FlushLog(server.joint);
      if (!artist.greeted) return Turn(artist, problem);
      return Drop(server, artist, problem);
    }
  }
  FlushLog(server.joint);
  if (artist.leaving) return;
  if (outcome == ReadOutcome::kClosed) return Drop(server, artist, "");
  const char* problem = outcome == ReadOutcome::kMalformed   ? "malformed message"
                        : outcome == ReadOutcome::kOversized ? "oversized message"
                                                             : nullptr;
  if (problem == nullptr) return;
  if (!artist.greeted) {
    return Turn(artist, outcome == ReadOutcome::kOversized
                            ? "greeting larger than a greeting may be"
                            : "malformed greeting");
  }
  Drop(server, artist, problem);
}

// Micros until the first connection that has not greeted is due to; -1
// when none waits.
int64_t GreetingDueIn(const Server& server) {
  int64_t soonest = -1;
  for (const auto& a : server.joint.artists) {
    if (a->greeted || a->leaving) continue;
    int64_t due =
        std::max<int64_t>(0, a->connectedAt + server.greetingMicros - platform::MonotonicMicros());
    if (soonest < 0 || due < soonest) soonest = due;
  }
  return soonest;
}

void TurnSilent(Server& server) {
  int64_t now = platform::MonotonicMicros();
  for (const auto& a : server.joint.artists) {
    if (a->greeted || a->leaving || now - a->connectedAt < server.greetingMicros) continue;
    Turn(*a, "no greeting within " + std::to_string(server.greetingMicros / 1000) + " ms");
  }
}

bool TooSlow(const Connection& connection) {
  return Backlog(connection) > kMostBacklog || connection.out.size() > kMostWaiting;
}

void SendAll(Server& server) {
  std::vector<Artist*> gone;
  for (const auto& a : server.joint.artists) {
    if (!Flush(a->connection))
      gone.push_back(a.get());
    else if (a->leaving && Backlog(a->connection) == 0)
      gone.push_back(a.get());
    else if (TooSlow(a->connection))
      gone.push_back(a.get());
  }
  for (Artist* a : gone) {
    bool slow = TooSlow(a->connection);
    Drop(server, *a, slow ? "it read nothing for too long" : "");
  }
}

void Serve(Server& server, const sigset_t& waitMask) {
  while (gStopSignal == 0) {
    std::vector<pollfd> fds;
    fds.push_back(pollfd{server.listenFd, POLLIN, 0});
    for (const auto& a : server.joint.artists) {
      short events = a->leaving ? 0 : short(POLLIN);
      if (Backlog(a->connection) > 0) events = short(events | POLLOUT);
      fds.push_back(pollfd{a->connection.fd, events, 0});
    }
    int64_t until =
        std::max<int64_t>(0, server.lastSave + kSaveEveryMicros - platform::MonotonicMicros());
    for (int64_t due : {GreetingDueIn(server), RepeatsDueIn()}) {
      if (due >= 0) until = std::min(until, due);
    }
    timespec wait{until / 1000000, (until % 1000000) * 1000};
    int ready = ::ppoll(fds.data(), fds.size(), &wait, &waitMask);
    if (ready < 0 && errno != EINTR) break;
    if (RepeatsDueIn() == 0) WriteRepeats();
    TurnSilent(server);
    // A project's every change is already in its file.
    if (server.joint.changed && !server.project &&
        platform::MonotonicMicros() - server.lastSave >= kSaveEveryMicros) {
      Save(server, "every minute");
    } else if (platform::MonotonicMicros() - server.lastSave >= kSaveEveryMicros) {
      server.lastSave = platform::MonotonicMicros();
    }
    if (ready <= 0) {
      SendAll(server);
      continue;
    }
    // Artists by id: one that leaves during the pass is not touched again.
    std::vector<uint8_t> readable;
    for (size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents != 0) readable.push_back(server.joint.artists[i - 1]->id);
    }
    for (uint8_t id : readable) {
      for (const auto& a : server.joint.artists) {
        if (a->id == id) {
          Receive(server, *a);
          break;
        }
      }
    }
    if (fds[0].revents != 0) Accept(server);
    if (server.joint.saveRequested) {
      server.joint.saveRequested = false;
      Save(server, "asked by an artist");
    }
    SendAll(server);
  }
}

}  // namespace

int RunServer(const ServeOptions& options) {
  Server server;
  server.file = options.file;
  server.socket = options.socket;
  server.greetingMicros = int64_t(options.greetingMillis) * 1000;
  sigset_t waitMask = TakeStopSignals();
  // The art is read before anything is made beside it: a file that cannot
  // be served leaves no lock or socket behind.
  if (!Load(server)) return 1;
  if (!Listen(server)) return 1;
  // Art not yet written may not be given the socket's name: its saves would
  // go into the socket.
  if (platform::SameFile(server.file, server.socket)) {
    std::fprintf(stderr, "cellsmith: %s is the art's own name: give --socket a path of its own\n",
                 server.socket.c_str());
    platform::StopListening(server.socket, server.listenFd);
    return 1;
  }
  // With the socket's lock held no other server of this joint saves now,
  // so what a save cut off by a kill left is only litter.
  platform::RemoveSaveLeftovers(server.file, BackupOf(server.file));
  server.lastSave = platform::MonotonicMicros();
  bool named = options.socket.empty();
  std::string join = named ? JointName(server.file) : server.socket;
  Log("serving " + server.file + " on " + server.socket);
  Log("join with: cellsmith --join " + join + "   (from elsewhere: ssh -t HOST cellsmith --join " +
      join + ")");
  Serve(server, waitMask);
  if (gStopSignal != 0) Log(std::string("stopping on ") + strsignal(gStopSignal));
  // Work that could not be saved is a failure, whatever else went well.
  int failed = server.joint.changed ? Save(server, "stopping") : 0;
  WriteRepeats();
  for (const auto& a : server.joint.artists) Flush(a->connection);
  platform::StopListening(server.socket, server.listenFd);
  return failed == 0 ? 0 : 1;
}

}  // namespace cellsmith::joint
