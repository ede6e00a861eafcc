/*
 * Checks how joint messages are turned into bytes and back, all in memory with no server or
 * socket. A set of sample messages, one for each type tested, is sent through a round trip, laid
 * end to end in one stream and cut short at every byte. Other tests take a valid message, spoil
 * one thing and expect the decoder to name the right kind of failure. The decoder returns a status
 * and the number of bytes it used, by which a reader moves on to the next message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/joint/wire.h"

namespace cellsmith::joint {
namespace {

// The encoder must not check what it is given: the tests of malformed messages use this to put
// broken rules into bytes.
std::string Encoded(const Message& m) {
  std::string out;
  EncodeMessage(m, out);
  return out;
}

// After kOk, used holds the message's full size, its five header bytes included.
DecodeStatus Decode(const std::string& bytes, Message& m, size_t& used) {
  return DecodeMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), m, used);
}

// A 4 × 2 canvas with cells 2-3 and 6 written.
Change SmallRuns() {
  Change c;
  c.columns = 4;
  c.lines = 2;
  c.runs = {CellRun{2, {'a', 0x1F, 'b', 0x1F}}, CellRun{6, {'c', 0x07}}};
  return c;
}

// A change that carries the whole canvas instead of runs: 2 × 1 cells of two bytes make 4 bytes.
// The facts are filled in so that a field lost on the way shows up in the comparison.
Change WholeWithFacts() {
  Change c;
  c.columns = 2;
  c.lines = 1;
  c.whole = true;
  c.canvas = {'x', 0x07, 'y', 0x4E};
  c.hasFacts = true;
  c.facts.fileName = "art";
  c.facts.hasSauce = true;
  c.facts.sauce.title = "Harbour";
  c.facts.sauce.author = "ann";
  c.facts.sauce.comments = {"first", "second"};
  // 256 characters of 8 rows, one byte a row. The length has to agree with fontHeight or the
  // message is malformed.
  c.facts.font.assign(256 * 8, 0x55);
  c.facts.fontHeight = 8;
  // 63 is the highest level a palette entry may have.
  c.facts.palette.assign(48, 63);
  // On the wire this is a flag byte of 1, and it has to come back as -1.
  c.facts.iceColor = -1;
  return c;
}

// The message is reset before each type, since a field left over from the last one would not be
// sent and the round trip would compare unequal. Other tests pick samples by position, 0 for the
// hello and 10 for the save, so new types belong at the end.
std::vector<Message> OneOfEach() {
  std::vector<Message> all;
  Message m;
  m.type = MessageType::kHello, m.version = kProtocolVersion, m.text = "ann";
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kWelcome, m.version = kProtocolVersion, m.artist = 3, m.colour = 0x4F;
  // The order needs more than 32 bits, so a field cut to four bytes would be noticed.
  m.order = 0x1122334455ULL, m.change = WholeWithFacts();
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kRefused, m.version = kProtocolVersion, m.text = "update";
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kChange, m.sequence = 7, m.change = SmallRuns();
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kChanged, m.order = 9, m.artist = 2, m.sequence = 7;
  m.change = SmallRuns();
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kUndo, m.sequence = 8, m.change = SmallRuns(), m.expected = SmallRuns();
  // One character differs between the two changes, so a decoder that mixed them up would fail.
  m.expected.runs[0].cells[0] = 'z';
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kUndoRefused, m.sequence = 8;
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kCursor, m.column = 79, m.line = 9999;
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kCursorMoved, m.artist = 5, m.column = 1, m.line = 2;
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kArtists;
  m.artists = {ArtistEntry{1, 0x4F, "ann"}, ArtistEntry{2, 0x2F, "bob"}};
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kSave;
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kSaved, m.text = "saved art.ans";
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kChat, m.text = "nice shading";
  all.push_back(m);
  m = Message{};
  m.type = MessageType::kChatLine, m.artist = 2, m.text = "thanks";
  all.push_back(m);
  return all;
}

TEST(JointWire, EveryMessageComesBackAsItWasSent) {
  for (const Message& sent : OneOfEach()) {
    std::string bytes = Encoded(sent);
    Message got;
    size_t used = 0;
    ASSERT_EQ(Decode(bytes, got, used), DecodeStatus::kOk) << int(sent.type);
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(got, sent) << int(sent.type);
  }
}

TEST(JointWire, TheLayoutIsTypeLengthThenLowByteFirstFields) {
  Message m;
  m.type = MessageType::kCursor;
  m.column = 0x0102;
  m.line = 0x0304;
  EXPECT_EQ(Encoded(m), std::string("\x08\x04\x00\x00\x00\x02\x01\x04\x03", 9));
}

TEST(JointWire, MessagesFollowOneAnotherInOneStream) {
  std::string stream;
  for (const Message& m : OneOfEach()) EncodeMessage(m, stream);
  size_t at = 0;
  for (const Message& sent : OneOfEach()) {
    Message got;
    size_t used = 0;
    // The decoder is handed all that remains of the stream and must stop at the end of one message
    // by its length.
    ASSERT_EQ(DecodeMessage(reinterpret_cast<const uint8_t*>(stream.data()) + at,
                            stream.size() - at, got, used),
              DecodeStatus::kOk);
    EXPECT_EQ(got, sent);
    at += used;
  }
  EXPECT_EQ(at, stream.size());
}

TEST(JointWire, EveryCutShortMessageWaitsForTheRest) {
  for (const Message& sent : OneOfEach()) {
    std::string bytes = Encoded(sent);
    // Cuts start at 0, so empty input and a header of fewer than five bytes must also ask for
    // more, not count as malformed.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      Message got;
      size_t used = 0;
      ASSERT_EQ(Decode(bytes.substr(0, cut), got, used), DecodeStatus::kNeedMore)
          << int(sent.type) << " cut at " << cut;
    }
  }
}

TEST(JointWire, ALengthAboveTheLimitIsRefusedFromTheHeaderAlone) {
  // One byte above the limit, with no payload behind it. The limit has to be checked before the
  // missing bytes are, or the answer would be kNeedMore.
  uint32_t length = kMaxPayloadBytes + 1;
  std::string header = {char(MessageType::kChange), char(length & 0xFF), char((length >> 8) & 0xFF),
                        char((length >> 16) & 0xFF), char(length >> 24)};
  Message got;
  size_t used = 0;
  EXPECT_EQ(Decode(header, got, used), DecodeStatus::kOversized);
}

// Each case breaks one rule of a valid change message (sequence 1, a 4 × 2
// canvas, runs at cells 2 and 6).
struct Breakage {
  const char* what;
  // Changes the valid message in place before it is encoded.
  void (*spoil)(Message& m);
};

const Breakage kBreakages[] = {
    {"a run past the canvas's last cell",
     [](Message& m) {
       // Cells 7 and 8, where the canvas ends at 7. In the next two cases the second run starts at
       // 1, before the first run, and at 3, inside its cells 2 and 3.
       m.change.runs[1] = CellRun{7, {'c', 0x07, 'd', 0x07}};
     }},
    {"runs out of order", [](Message& m) { m.change.runs[1].first = 1; }},
    {"overlapping runs", [](Message& m) { m.change.runs[1].first = 3; }},
    {"half a cell", [](Message& m) { m.change.runs[0].cells.pop_back(); }},
    {"an empty run", [](Message& m) { m.change.runs[0].cells.clear(); }},
    {"a canvas without columns", [](Message& m) { m.change.columns = 0; }},
    {"a canvas wider than the limit", [](Message& m) { m.change.columns = 1001; }},
    {"a canvas taller than the limit", [](Message& m) { m.change.lines = 10001; }},
    {"a whole canvas of the wrong size",
     [](Message& m) {
       // A whole canvas goes without runs, so they are removed to leave the size as the one fault:
       // 14 bytes are 7 cells, where 8 cells need 16.
       m.change.runs.clear();
       m.change.whole = true;
       m.change.canvas.assign(14, 0);
     }},
    {"a font of a height it does not have",
     [](Message& m) {
       m.change.hasFacts = true;
       // 2048 bytes are 8 rows a character; a height of 9 would take 2304.
       m.change.facts.font.assign(256 * 8, 0);
       m.change.facts.fontHeight = 9;
     }},
    {"a palette level above 63",
     [](Message& m) {
       m.change.hasFacts = true;
       m.change.facts.palette.assign(48, 64);
     }},
    {"a title longer than its field",
     [](Message& m) {
       m.change.hasFacts = true;
       // SAUCE gives a title 35 characters, so this is one too many.
       m.change.facts.sauce.title.assign(36, 'x');
     }},
};

TEST(JointWire, ChangesThatBreakAnyRuleAreMalformed) {
  for (const Breakage& b : kBreakages) {
    Message m;
    m.type = MessageType::kChange;
    m.sequence = 1;
    // Every case starts from a fresh valid change, so each breaks its own rule and no other.
    m.change = SmallRuns();
    b.spoil(m);
    Message got;
    size_t used = 0;
    EXPECT_EQ(Decode(Encoded(m), got, used), DecodeStatus::kMalformed) << b.what;
  }
}

// The last cell's index is columns × lines - 1: a run may end there, be it
// one cell or the whole canvas.
TEST(JointWire, ARunMayEndAtTheCanvasLastCell) {
  // The ends are 7 + 1 and 0 + 8, both exactly the number of cells.
  const CellRun kRuns[] = {CellRun{7, {'z', 0x1F}},
                           CellRun{0, std::vector<uint8_t>(4 * 2 * 2, 0x41)}};
  for (const CellRun& run : kRuns) {
    Message m;
    m.type = MessageType::kChange;
    m.sequence = 1;
    m.change.columns = 4;
    m.change.lines = 2;
    m.change.runs = {run};
    Message got;
    size_t used = 0;
    ASSERT_EQ(Decode(Encoded(m), got, used), DecodeStatus::kOk) << "run from " << run.first;
    EXPECT_EQ(got, m);
  }
}

// A change's flags are written 0 or 1; any other byte would decode to the
// same message and the one message would have two spellings.
TEST(JointWire, AFlagOtherThanZeroOrOneIsMalformed) {
  Message m;
  m.type = MessageType::kChange;
  m.sequence = 1;
  m.change.columns = 1;
  m.change.lines = 1;
  m.change.whole = true;
  m.change.canvas = {'x', 0x07};
  m.change.hasFacts = true;
  m.change.facts.hasSauce = true;
  m.change.facts.iceColor = -1;
  const std::string bytes = Encoded(m);
  // Header 5, sequence 4, size 4; the canvas is a length and 2 bytes; the
  // empty file name a length; iCE colour comes last.
  const struct {
    const char* flag;
    // Counted by hand: whole is at 5 + 4 + 4 = 13, the canvas takes a four-byte length and 2 bytes
    // up to 19, facts is at 20, the file name's length fills 21 to 24 and SAUCE is at 25. A change
    // in the layout moves these.
    size_t at;
  } kFlags[] = {{"whole", 13}, {"facts", 20}, {"SAUCE", 25}, {"iCE colour", bytes.size() - 1}};
  for (const auto& f : kFlags) {
    // Makes sure the offset still points at a set flag before it is spoilt, so the test can't pass
    // by damaging some other byte.
    ASSERT_EQ(bytes[f.at], 1) << f.flag;
    std::string spoilt = bytes;
    spoilt[f.at] = 2;
    Message got;
    size_t used = 0;
    EXPECT_EQ(Decode(spoilt, got, used), DecodeStatus::kMalformed) << f.flag;
  }
}

TEST(JointWire, UnknownTypesBytesLeftOverAndLongNamesAreMalformed) {
  Message got;
  size_t used = 0;
  EXPECT_EQ(Decode(std::string("\x63\x00\x00\x00\x00", 5), got, used), DecodeStatus::kMalformed);
  // Position 10 is the save request, which has an empty payload.
  std::string save = Encoded(OneOfEach()[10]);
  save[1] = 1;  // a payload byte the save request has no field for
  EXPECT_EQ(Decode(save + "x", got, used), DecodeStatus::kMalformed);
  Message hello = OneOfEach()[0];
  // One byte over the longest name allowed.
  hello.text.assign(kMaxNameBytes + 1, 'n');
  EXPECT_EQ(Decode(Encoded(hello), got, used), DecodeStatus::kMalformed);
}

// A greeting of another protocol may have any shape after its version: it
// is read that far, so the answer can be "update".
TEST(JointWire, AGreetingOfAnotherVersionIsReadAsFarAsItsVersion) {
  // The length is 5: version 2 in two bytes, then three bytes that mean nothing here. The test
  // needs a version other than kProtocolVersion, so the 2 must change should the protocol reach
  // it.
  std::string future = std::string("\x01\x05\x00\x00\x00", 5) + std::string("\x02\x00", 2) +
                       std::string("\xFF\xFF\xFF", 3);
  Message got;
  size_t used = 0;
  ASSERT_EQ(Decode(future, got, used), DecodeStatus::kOk);
  EXPECT_EQ(got.type, MessageType::kHello);
  EXPECT_EQ(got.version, 2);
  // The whole message is used up, 5 of header and 5 of payload, including the bytes that were not
  // understood.
  EXPECT_EQ(used, 10u);
}

}  // namespace
}  // namespace cellsmith::joint
