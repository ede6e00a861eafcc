#include "cellsmith/joint/client.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/pass_hooks.h"
#include "cellsmith/edit/rescue_dump.h"
#include "cellsmith/joint/connection.h"
#include "cellsmith/joint/joint_view.h"
#include "cellsmith/joint/shared_change.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/undo_view.h"
#include "cellsmith/screen/viewport.h"
#include "platform/files/local_socket.h"
#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"
#include "platform/text/timer.h"

namespace cellsmith::joint {
namespace {

constexpr int kWelcomeWaitMs = 5000;
constexpr size_t kMostOwnSteps = 1000;

// An undo or redo sent and not yet answered.
struct PendingUndo {
  OwnChange change;
  bool redo;
};

}  // namespace

// The process's one joint, reached through the loop's hooks and the key
// map's commands.
struct JointClient {
  Connection connection;
  bool connected = false;
  bool adopted = false;  // the welcomed document is in the editor
  Document welcomed;
  Document* document = nullptr;
  uint8_t artist = 0;
  uint32_t sequence = 0;
  uint64_t version = 0;  // the document's version when its last change was sent
  SharedFacts facts;     // as last shared
  CursorPos cursor{-1, -1};
  std::vector<OwnChange> undo;
  std::vector<OwnChange> redo;
  std::map<uint32_t, PendingUndo> pending;
  JointView view;
  std::vector<Message> early;  // came with the Welcome, taken in the first pass
};

namespace {

JointClient& Client() {
  static JointClient client;
  return client;
}

void Send(const Message& m) { Queue(Client().connection, m); }

uint32_t NextSequence() { return ++Client().sequence; }

void PushOwn(std::vector<OwnChange>& stack, OwnChange change) {
  stack.push_back(std::move(change));
  if (stack.size() > kMostOwnSteps) stack.erase(stack.begin());
}

void SendCommandChange(Document& document) {
  JointClient& c = Client();
  OwnChange own;
  bool cells = TakeNewestStep(document, c.version, own);
  c.version = DocumentVersion(document);
  SharedFacts now = FactsOfDocument(document);
  bool facts = !(now == c.facts);
  if (!cells && !facts) return;
  if (!cells) {
    own.written.columns = own.previous.columns = document.canvas.columns;
    own.written.lines = own.previous.lines = document.canvas.lines;
  }
  if (facts) {
    own.written.hasFacts = own.previous.hasFacts = true;
    own.written.facts = now;
    own.previous.facts = c.facts;
    c.facts = now;
  }
  Message m;
  m.type = MessageType::kChange;
  m.sequence = NextSequence();
  m.change = own.written;
  Send(m);
  PushOwn(c.undo, std::move(own));
  c.redo.clear();
}

void SendCursor(const EditSession& session) {
  JointClient& c = Client();
  if (session.cursor.column == c.cursor.column && session.cursor.line == c.cursor.line) return;
  c.cursor = session.cursor;
  Message m;
  m.type = MessageType::kCursor;
  m.column = session.cursor.column;
  m.line = session.cursor.line;
  Send(m);
}

// Undo and redo ask the server to write one side of an own change where the
// other is still in place; the answer decides which stack it goes to.
void AskUndo(std::vector<OwnChange>& stack, bool redo, const char* none) {
  JointClient& c = Client();
  if (stack.empty()) return ShowNotice(c.view, none);
  OwnChange own = std::move(stack.back());
  stack.pop_back();
  Message m;
  m.type = MessageType::kUndo;
  m.sequence = NextSequence();
  m.change = redo ? own.written : own.previous;
  m.expected = redo ? own.previous : own.written;
  Send(m);
  c.pending[m.sequence] = PendingUndo{std::move(own), redo};
}

void Answered(uint32_t sequence, bool done) {
  JointClient& c = Client();
  auto found = c.pending.find(sequence);
  if (found == c.pending.end()) return;
  PendingUndo p = std::move(found->second);
  c.pending.erase(found);
  if (done) return PushOwn(p.redo ? c.undo : c.redo, std::move(p.change));
  PushOwn(p.redo ? c.redo : c.undo, std::move(p.change));
  ShowNotice(c.view, p.redo ? "Redo: others have drawn there since; nothing redone"
                            : "Undo: others have drawn over it since; nothing undone");
}

// A canvas of another size keeps the session's cursor and view inside it.
void KeepSessionInside(const Document& document, EditSession& session) {
  const Canvas& canvas = document.canvas;
  Viewport& view = session.viewport;
  session.cursor.column = int16_t(std::min(int(session.cursor.column), canvas.LastColumn()));
  session.cursor.line = int16_t(std::min(int(session.cursor.line), canvas.LastLine()));
  view.topLine = TopLineShowing(canvas, view.lastRow, session.cursor.line, view.topLine);
  view.cursorRow = int16_t(session.cursor.line - view.topLine);
  FollowCursorAcross(document, session);
}

// The lines a change wrote are drawn at the end of the pass; a whole canvas,
// one of another width or new facts (a font, iCE colour) take the view.
void MarkChanged(const Document& document, EditSession& session, const Change& change) {
  int columns = document.canvas.columns;
  if (change.whole || change.hasFacts || change.columns != columns || columns <= 0) {
    MarkViewMoved(session.damage);
    return;
  }
  for (const CellRun& run : change.runs) {
    if (run.cells.size() < 2) continue;
    uint32_t last = run.first + uint32_t(run.cells.size() / 2) - 1;
    MarkLines(session.damage, int(run.first / uint32_t(columns)), int(last / uint32_t(columns)));
  }
}

void TakeChanged(Document& document, EditSession& session, const Message& m) {
  JointClient& c = Client();
  ApplyChange(document, m.change);
  MarkChanged(document, session, m.change);
  if (m.change.hasFacts) c.facts = FactsOfDocument(document);
  if (m.change.whole) {
    KeepSessionInside(document, session);
    // Another's load leaves nothing of one's own to undo where it was.
    if (m.artist != c.artist) {
      c.undo.clear();
      c.redo.clear();
    }
  }
  if (m.artist == c.artist) Answered(m.sequence, true);
}

void ServerGone(Document& document, EditSession& session, const std::string& why);

// Returns whether anything on the canvas or among the cursors changed.
bool TakeMessages(Document& document, EditSession& session) {
  JointClient& c = Client();
  std::vector<Message> messages = std::move(c.early);
  c.early.clear();
  ReadOutcome outcome = ReadMessages(c.connection, messages);
  bool changed = false;
  for (const Message& m : messages) {
    switch (m.type) {
      case MessageType::kChanged:
        TakeChanged(document, session, m);
        changed = true;
        break;
      case MessageType::kUndoRefused: Answered(m.sequence, false); break;
      case MessageType::kCursorMoved: MoveMarker(c.view, m.artist, m.column, m.line); break;
      case MessageType::kArtists: TakeRoster(c.view, m.artists, c.artist); break;
      case MessageType::kSaved: ShowNotice(c.view, "Joint: " + m.text); break;
      case MessageType::kChatLine: ShowChatLine(c.view, m.artist, m.text); break;
      case MessageType::kRefused: ServerGone(document, session, m.text); return true;
      default: ServerGone(document, session, "the server sent a message out of place"); return true;
    }
  }
  if (outcome == ReadOutcome::kClosed) {
    ServerGone(document, session, "the joint's server has gone");
    return true;
  }
  if (outcome != ReadOutcome::kOk) {
    ServerGone(document, session, "the server sent a malformed message");
    return true;
  }
  return changed;
}

void ServerGone(Document& document, EditSession& session, const std::string& why) {
  JointClient& c = Client();
  LeaveJoint();
  // The history held only this artist's steps among everyone's; what is on
  // the canvas now is where a local history starts.
  ResetHistory(document);
  MarkUnsaved(document);
  std::string where;
  if (AskRescueSave(document, session, why)) where = RescueCanvas(0);
  MarkViewMoved(session.damage);
  MarkStatusFrame(session.damage);
  ShowNotice(c.view, where.empty() ? "Left the joint: the canvas stays here" : where);
}

void Adopt(Document& document, EditSession& session) {
  JointClient& c = Client();
  c.adopted = true;
  c.document = &document;
  Change whole = WholeDocument(c.welcomed);
  ApplyChange(document, whole);
  document.filePath.clear();
  ResetHistory(document);
  MarkSaved(document);
  c.version = DocumentVersion(document);
  c.facts = FactsOfDocument(document);
  ShowDocumentLook(document);
  KeepSessionInside(document, session);
  MarkViewMoved(session.damage);
  MarkRefresh(session.damage);
}

void AfterCommand(Document& document, EditSession& /*session*/) {
  JointClient& c = Client();
  if (!c.connected || &document != c.document) return;
  SendCommandChange(document);
  // The server holds and saves the art: nothing here is unsaved, so
  // neither Exit nor a load asks about it, and an editor ended from
  // outside writes no rescue of it.
  MarkSaved(document);
  Flush(c.connection);
}

void EachPass(Document& document, EditSession& session) {
  JointClient& c = Client();
  if (!c.adopted) Adopt(document, session);
  if (c.connected && &document == c.document) {
    SendCursor(session);
    if (TakeMessages(document, session) && c.connected) {
      // Another artist may have switched iCE colour or brought a font.
      ShowDocumentLook(document);
    }
    if (c.connected && !Flush(c.connection)) {
      ServerGone(document, session, "the joint's server has gone");
    }
  }
}

// Over whatever the paint step drew: the notice, then the others' cursors.
void PaintOverlays(const Document& document, const EditSession& session) {
  JointClient& c = Client();
  KeepNotice(c.view, document, session);
  DrawMarkers(c.view, document, session);
}

const PassHooks kHooks = {AfterCommand, EachPass, PaintOverlays};

bool AwaitWelcome(JointClient& c, std::string& problem) {
  int64_t until = platform::MonotonicMicros() + int64_t(kWelcomeWaitMs) * 1000;
  for (;;) {
    Flush(c.connection);
    std::vector<Message> messages;
    ReadOutcome outcome = ReadMessages(c.connection, messages);
    for (const Message& m : messages) {
      if (m.type == MessageType::kRefused) {
        problem = m.text;
        return false;
      }
      if (m.type == MessageType::kWelcome && m.version != kProtocolVersion) {
        problem = "the joint speaks protocol " + std::to_string(m.version) + " and this editor " +
                  std::to_string(kProtocolVersion) + ": update cellsmith to join";
        return false;
      }
      if (m.type != MessageType::kWelcome) continue;
      c.artist = m.artist;
      ApplyChange(c.welcomed, m.change);
      c.early.assign(messages.begin() + (&m - messages.data()) + 1, messages.end());
      return true;
    }
    if (outcome != ReadOutcome::kOk) {
      problem = "the joint closed the connection before letting this editor in";
      return false;
    }
    int64_t left = (until - platform::MonotonicMicros()) / 1000;
    if (left <= 0) {
      problem = "the joint did not answer";
      return false;
    }
    platform::WaitReadable(c.connection.fd, int(left));
  }
}

}  // namespace

std::string ArtistName() {
  const char* given = std::getenv("CELLSMITH_ARTIST");
  if (given != nullptr && *given != '\0') return given;
  return platform::UserName();
}

bool JoinJoint(const std::string& socketPath, const std::string& name, std::string& problem) {
  JointClient& c = Client();
  int fd = -1;
  int error = platform::ConnectLocal(socketPath, fd);
  if (error != 0) {
    problem = "no joint answers on " + socketPath;
    return false;
  }
  c = JointClient{};
  c.connection.fd = fd;
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = name.substr(0, kMaxNameBytes);
  Send(hello);
  if (!AwaitWelcome(c, problem)) {
    Close(c.connection);
    return false;
  }
  c.connected = true;
  c.view.self = c.artist;
  return true;
}

void AttachToEditor() {
  platform::WatchDescriptor(Client().connection.fd);
  SetPassHooks(&kHooks);
}

void LeaveJoint() {
  JointClient& c = Client();
  platform::WatchDescriptor(-1);
  Close(c.connection);
  c.connected = false;
}

bool InJoint() { return Client().connected; }

JointClient* JointOf(const Document& document) {
  JointClient& c = Client();
  return c.connected && &document == c.document ? &c : nullptr;
}

void UndoOwn(JointClient& c) { AskUndo(c.undo, false, "Nothing of yours to undo"); }

void RedoOwn(JointClient& c) { AskUndo(c.redo, true, "Nothing of yours to redo"); }

void AskServerSave(JointClient& c) {
  Message save;
  save.type = MessageType::kSave;
  Send(save);
  ShowNotice(c.view, "Joint: the server saves the file");
}

void ShowWhoIsIn(JointClient& c, const Document& document, const EditSession& session) {
  ShowRoster(c.view, document, session);
}

void SayLine(JointClient& c, const Document& document, const EditSession& session) {
  std::string line = AskChatLine(c.view, document, session);
  Message chat;
  chat.type = MessageType::kChat;
  chat.text = line;
  // The server sends the line back with everyone's, in its order, and that
  // copy is the one kept.
  if (!line.empty()) Send(chat);
}

void HoldOneCanvas(JointClient& c) {
  ShowNotice(c.view, "A joined editor holds the joint's canvas only");
}

bool AgreeToReplace(JointClient& /*c*/, const Document& document, const EditSession& session) {
  return AskLoadIntoJoint(document, session);
}

void SendNow(JointClient& c) { Flush(c.connection); }

}  // namespace cellsmith::joint
