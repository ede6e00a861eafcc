/*
 * Runs the server's side of the joint as changes to JointState. AddArtist gives a connection an
 * id, and TakeMessage demands a greeting before it acts on anything else. No socket is read or
 * written here: replies are queued on the artists' connections, while log lines and saveRequested
 * are left for the caller. Every accepted change or undo passes through Apply, which alters the
 * document, numbers the change and queues it for the greeted artists, its sender included, so all
 * of them receive changes in one order.
 */
#include "cellsmith/joint/joint_state.h"

#include <algorithm>

#include "cellsmith/joint/kept_change.h"
#include "cellsmith/joint/shared_change.h"

namespace cellsmith::joint {
namespace {

// Bright white on a background each, then bright yellow: markers stand out
// on art of any colour and tell up to eight artists apart at a glance.
constexpr uint8_t kMarkerColours[] = {0x4F, 0x2F, 0x1F, 0x5F, 0x3F, 0x6F, 0x4E, 0x1E};

// Lists by the same test QueueToAll sends by, so the artists shown are the ones who get the
// messages.
std::vector<ArtistEntry> Roster(const JointState& joint) {
  std::vector<ArtistEntry> roster;
  for (const auto& a : joint.artists) {
    if (a->greeted && !a->leaving) roster.push_back(ArtistEntry{a->id, a->colour, a->name});
  }
  return roster;
}

void QueueRoster(JointState& joint) {
  Message m;
  m.type = MessageType::kArtists;
  m.artists = Roster(joint);
  QueueToAll(joint, m);
}

bool Greet(JointState& joint, Artist& artist, const Message& hello, std::string& problem) {
  if (hello.type != MessageType::kHello) {
    problem = "sent before its greeting";
    return false;
  }
  if (hello.version != kProtocolVersion) {
    // The result is true although the editor is turned away: false would have the connection
    // closed before the refusal is sent. RefuseArtist marks it as leaving instead.
    RefuseArtist(artist, "this joint speaks protocol " + std::to_string(kProtocolVersion) +
                             " and this editor " + std::to_string(hello.version) +
                             ": update cellsmith to join");
    joint.log.push_back("refused an editor of protocol " + std::to_string(hello.version));
    return true;
  }
  artist.name = CleanText(hello.text, kMaxNameBytes);
  // CleanText replaces characters and never drops them, so only an empty greeting text ends up
  // here.
  if (artist.name.empty()) artist.name = "artist " + std::to_string(artist.id);
  artist.greeted = true;
  // Until here the connection took no more than kMostGreetingBytes, too little for large changes.
  artist.connection.mostPayload = kMaxPayloadBytes;
  Message welcome;
  welcome.type = MessageType::kWelcome;
  welcome.version = kProtocolVersion;
  welcome.artist = artist.id;
  welcome.colour = artist.colour;
  // Order and document are taken at the same moment, so the next change applied reaches the
  // newcomer behind this welcome, numbered order + 1.
  welcome.order = joint.order;
  welcome.change = WholeDocument(joint.document);
  Queue(artist.connection, welcome);
  // The newcomer sees where everyone already is.
  for (const auto& other : joint.artists) {
    if (other.get() == &artist || !other->greeted) continue;
    Message at;
    at.type = MessageType::kCursorMoved;
    at.artist = other->id;
    at.column = other->column;
    at.line = other->line;
    Queue(artist.connection, at);
  }
  // The newcomer counts as greeted by now, so this roster goes to them too, after the welcome.
  QueueRoster(joint);
  joint.log.push_back(artist.name + " joined as artist " + std::to_string(artist.id) + " (" +
                      std::to_string(Roster(joint).size()) + " in the joint)");
  return true;
}

// Sequence numbers count up by one: anything else is a message lost,
// repeated or reordered, and the artist's copy can no longer be trusted.
bool NextInSequence(Artist& artist, const Message& m, std::string& problem) {
  // The first number must be 1, as lastSequence starts at 0. After 5 only 6 is taken; 5 again or 7
  // ends the connection.
  if (m.sequence != artist.lastSequence + 1) {
    problem = "change " + std::to_string(m.sequence) + " out of order after " +
              std::to_string(artist.lastSequence);
    return false;
  }
  artist.lastSequence = m.sequence;
  return true;
}

void Apply(JointState& joint, const Artist& artist, const Message& m) {
  KeepOrderedChange(joint.document, m.change, artist.name);
  joint.changed = true;
  Message out;
  out.type = MessageType::kChanged;
  // Two numbers travel with a change: order counts the whole joint's changes, sequence is the
  // sender's own number handed back.
  out.order = ++joint.order;
  out.artist = artist.id;
  out.sequence = m.sequence;
  out.change = m.change;
  QueueToAll(joint, out);
}

void TakeUndo(JointState& joint, Artist& artist, const Message& m) {
  const Canvas& canvas = joint.document.canvas;
  // The change must fit the canvas and the cells the undo expects must still be there. If another
  // artist has since altered one, only the sender hears of it, by the sequence of the refused
  // undo.
  if (ChangeApplies(canvas, m.change) && CanvasHolds(canvas, m.expected)) {
    Apply(joint, artist, m);
    return;
  }
  Message refused;
  refused.type = MessageType::kUndoRefused;
  refused.sequence = m.sequence;
  Queue(artist.connection, refused);
}

// With last 79, 200 becomes 79 and -5 becomes 0. last must not be negative, since std::clamp needs
// its bounds in order.
int16_t Clamp(int16_t value, int last) { return int16_t(std::clamp(int(value), 0, last)); }

void TakeCursor(JointState& joint, Artist& artist, const Message& m) {
  // Kept on the artist as well as sent on, because Greet tells newcomers where everyone is from
  // these fields.
  artist.column = Clamp(m.column, joint.document.canvas.LastColumn());
  artist.line = Clamp(m.line, joint.document.canvas.LastLine());
  Message out;
  out.type = MessageType::kCursorMoved;
  out.artist = artist.id;
  out.column = artist.column;
  out.line = artist.line;
  SharedBytes bytes = Encoded(out);
  for (const auto& other : joint.artists) {
    if (other.get() != &artist && other->greeted && !other->leaving) {
      QueueShared(other->connection, bytes);
    }
  }
}

void TakeChat(JointState& joint, const Artist& artist, const Message& m) {
  Message out;
  out.type = MessageType::kChatLine;
  out.artist = artist.id;
  out.text = CleanText(m.text, kMaxTextBytes);
  // Unlike a cursor, a chat line also goes back to its sender, who so gets it in the same order as
  // the others.
  QueueToAll(joint, out);
}

}  // namespace

uint8_t ArtistColour(uint8_t id) {
  // Ids start at 1, so id 1 takes the first colour and id 9 takes it again.
  return kMarkerColours[size_t(id - 1) % (sizeof kMarkerColours)];
}

std::string CleanText(const std::string& text, size_t most) {
  std::string clean = text.substr(0, most);
  for (char& c : clean) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return clean;
}

Artist* AddArtist(JointState& joint, int fd) {
  if (joint.artists.size() >= size_t(kMaxArtists)) return nullptr;
  uint8_t id = 1;
  // With ids 1, 2 and 4 taken this stops at 3. The id of someone who left is given out again, and
  // its colour with it.
  while (std::any_of(joint.artists.begin(), joint.artists.end(),
                     [id](const auto& a) { return a->id == id; })) {
    ++id;
  }
  auto artist = std::make_unique<Artist>();
  artist->connection.fd = fd;
  artist->connection.mostPayload = kMostGreetingBytes;
  artist->id = id;
  artist->colour = ArtistColour(id);
  joint.artists.push_back(std::move(artist));
  // The artist is held by unique_ptr, so this pointer stays good while the vector grows or
  // shrinks, until RemoveArtist takes this very artist out.
  return joint.artists.back().get();
}

void QueueToAll(JointState& joint, const Message& message) {
  // Encoded once and held once: a change goes to every artist as the same
  // bytes, and an artist who stops reading costs the server no copy of it.
  SharedBytes bytes = Encoded(message);
  for (const auto& a : joint.artists) {
    if (a->greeted && !a->leaving) QueueShared(a->connection, bytes);
  }
}

void RefuseArtist(Artist& artist, const std::string& why) {
  Message m;
  m.type = MessageType::kRefused;
  m.version = kProtocolVersion;
  m.text = CleanText(why, kMaxTextBytes);
  Queue(artist.connection, m);
  // From here on broadcasts and the roster pass the artist over and TakeMessage ignores what they
  // send; only what is already queued still goes out.
  artist.leaving = true;
}

bool TakeMessage(JointState& joint, Artist& artist, const Message& m, std::string& problem) {
  // Reported as fine so that late messages don't cut the connection before the refusal is sent.
  if (artist.leaving) return true;
  if (!artist.greeted) return Greet(joint, artist, m, problem);
  switch (m.type) {
    case MessageType::kChange:
      // The number is used up before the change is tested, so one that doesn't apply leaves no gap
      // for the next. A change that neither applies nor has facts is dropped without an answer.
      if (!NextInSequence(artist, m, problem)) return false;
      if (ChangeApplies(joint.document.canvas, m.change)) {
        Apply(joint, artist, m);
      } else if (m.change.hasFacts) {
        Message facts = m;
        // The change as sent doesn't apply, so what FactsAlone makes of it is applied and sent
        // round under the same sequence.
        facts.change = FactsAlone(joint.document.canvas, m.change);
        Apply(joint, artist, facts);
      }
      return true;
    case MessageType::kUndo:
      if (!NextInSequence(artist, m, problem)) return false;
      TakeUndo(joint, artist, m);
      return true;
    case MessageType::kCursor: TakeCursor(joint, artist, m); return true;
    case MessageType::kSave: joint.saveRequested = true; return true;
    case MessageType::kChat: TakeChat(joint, artist, m); return true;
    default: problem = "sent a message only the server sends"; return false;
  }
}

void RemoveArtist(JointState& joint, const Artist& artist) {
  // The erase destroys the artist the reference points to, so what is needed afterwards is copied
  // first.
  bool greeted = artist.greeted;
  std::string name = artist.name;
  uint8_t id = artist.id;
  auto& all = joint.artists;
  all.erase(
      std::remove_if(all.begin(), all.end(), [&](const auto& a) { return a.get() == &artist; }),
      all.end());
  // Someone who never got past the greeting was in no roster, so there is nobody to tell.
  if (!greeted) return;
  QueueRoster(joint);
  joint.log.push_back(name + " (artist " + std::to_string(id) + ") left (" +
                      std::to_string(Roster(joint).size()) + " in the joint)");
}

}  // namespace cellsmith::joint
