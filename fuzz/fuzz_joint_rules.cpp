// The joint's rules with two artists and no sockets. The input is a stream
// of a control byte then a message in wire bytes, again and again:
//   bit 0  which artist sends it
//   bit 1  that artist first takes in everything the server sent it so far
//   bit 2  its sequence number is made the next one (else taken as written)
//   bit 3  the artist does not show this change on its canvas before the
//          server sends it back (a peer speaking the wire directly)
// An editor shows its own change at once and then applies whatever the
// server sends, in order; once everything sent has been taken, every
// editor's canvas and facts must be the server's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/joint/joint_state.h"
#include "cellsmith/joint/shared_change.h"

namespace {

using namespace cellsmith;
using namespace cellsmith::joint;

constexpr int kMostMessages = 64;

// One artist's editor as far as the joint sees it.
struct Editor {
  uint8_t id = 0;
  bool in = false;
  bool welcomed = false;
  uint64_t order = 0;  // of the last change taken from the server
  Document shown;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

Artist* Find(JointState& joint, uint8_t id) {
  for (auto& a : joint.artists) {
    if (a->id == id) return a.get();
  }
  return nullptr;
}

// What the server queued for the artist, taken as its editor takes it.
void TakeIn(JointState& joint, Editor& editor) {
  Artist* artist = Find(joint, editor.id);
  if (artist == nullptr) return;
  const std::string out = TakeQueued(artist->connection);
  const auto* bytes = reinterpret_cast<const uint8_t*>(out.data());
  size_t at = 0;
  while (at < out.size()) {
    Message m;
    size_t used = 0;
    if (DecodeMessage(bytes + at, out.size() - at, m, used) != DecodeStatus::kOk) {
      Fail("the server sent what no editor can read");
    }
    at += used;
    switch (m.type) {
      case MessageType::kWelcome:
        if (editor.welcomed) Fail("a second welcome");
        editor.welcomed = true;
        editor.order = m.order;
        ApplyChange(editor.shown, m.change);
        break;
      case MessageType::kChanged:
        if (!editor.welcomed || m.order != editor.order + 1) Fail("a change out of order");
        editor.order = m.order;
        ApplyChange(editor.shown, m.change);
        break;
      case MessageType::kCursorMoved:
        if (m.column < 0 || m.line < 0) Fail("a cursor before the canvas");
        break;
      default: break;
    }
  }
}

bool SameFacts(const Document& a, const Document& b) {
  SharedFacts x = FactsOfDocument(a);
  SharedFacts y = FactsOfDocument(b);
  // iCE colour is shared as on or off.
  x.iceColor = x.iceColor != 0;
  y.iceColor = y.iceColor != 0;
  return x == y;
}

void Send(JointState& joint, Editor& editor, uint8_t control, Message& m) {
  Artist* artist = Find(joint, editor.id);
  if (artist == nullptr) return;
  if ((control & 4) && (m.type == MessageType::kChange || m.type == MessageType::kUndo)) {
    m.sequence = artist->lastSequence + 1;
  }
  if (!(control & 8) && m.type == MessageType::kChange) ApplyChange(editor.shown, m.change);
  std::string problem;
  bool kept = TakeMessage(joint, *artist, m, problem);
  joint.log.clear();
  if (m.type == MessageType::kCursor && kept) {
    const Canvas& canvas = joint.document.canvas;
    if (artist->column > canvas.LastColumn() || artist->line > canvas.LastLine()) {
      Fail("a cursor kept outside the canvas");
    }
  }
  if (!kept) {
    // The server closes the connection: this editor is on its own now.
    RemoveArtist(joint, *artist);
    editor.in = false;
  }
}

void Greet(JointState& joint, Editor& editor, const char* name) {
  ResetDocument(editor.shown);
  editor.in = true;
  editor.welcomed = false;
  editor.order = 0;
  Artist* artist = AddArtist(joint, -1);
  editor.id = artist->id;
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = name;
  std::string problem;
  if (!TakeMessage(joint, *artist, hello, problem)) Fail("a greeting refused");
  TakeIn(joint, editor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static JointState joint;
  static Editor editors[2];
  ResetDocument(joint.document);
  joint.artists.clear();
  joint.order = 0;
  joint.changed = false;
  joint.saveRequested = false;
  joint.log.clear();
  Greet(joint, editors[0], "ann");
  Greet(joint, editors[1], "bob");
  size_t at = 0;
  for (int taken = 0; at < size && taken < kMostMessages; ++taken) {
    uint8_t control = data[at++];
    Editor& editor = editors[control & 1];
    if (control & 2) TakeIn(joint, editor);
    Message m;
    size_t used = 0;
    if (DecodeMessage(data + at, size - at, m, used) != DecodeStatus::kOk) break;
    at += used;
    if (editor.in) Send(joint, editor, control, m);
  }
  for (Editor& editor : editors) {
    if (!editor.in) continue;
    TakeIn(joint, editor);
    if (editor.order != joint.order) Fail("an editor missed a change");
    if (!(editor.shown.canvas.columns == joint.document.canvas.columns &&
          editor.shown.canvas.lines == joint.document.canvas.lines &&
          editor.shown.canvas.bytes == joint.document.canvas.bytes)) {
      Fail("an editor's canvas differs from the server's");
    }
    if (!SameFacts(editor.shown, joint.document))
      Fail("an editor's facts differ from the server's");
  }
  return 0;
}
