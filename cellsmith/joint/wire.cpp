/*
 * Turns Message records into bytes and back. EncodeMessage writes a five-byte header and lets
 * PutPayload append the fields; DecodeMessage checks the header, waits for the whole payload and
 * hands it to TakePayload through a Reader. The Put and Take functions are pairs that must name
 * the same fields in the same order, for nothing in the bytes tells fields apart. Failure is kept
 * in the Reader's ok flag, so the Take functions run on without testing each read, and
 * DecodeMessage judges the result once at the end.
 */
#include "cellsmith/joint/wire.h"

#include <cstring>

namespace cellsmith::joint {
namespace {

constexpr size_t kPaletteBytes = 48;
constexpr int kGlyphs = 256;
constexpr int kMaxFontHeight = 32;

void Put8(std::string& out, uint32_t value) { out.push_back(char(value & 0xFF)); }
void Put16(std::string& out, uint32_t value) {
  Put8(out, value);
  Put8(out, value >> 8);
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
void Put64(std::string& out, uint64_t value) {
  Put32(out, uint32_t(value & 0xFFFFFFFFu));
  Put32(out, uint32_t(value >> 32));
}
// The 32-bit count in front is what TakeBytes and TakeString read to find the end, so the bytes
// themselves may hold anything, zeros included.
void PutBytes(std::string& out, const void* bytes, size_t count) {
  Put32(out, uint32_t(count));
  out.append(static_cast<const char*>(bytes), count);
}
void PutString(std::string& out, const std::string& text) {
  PutBytes(out, text.data(), text.size());
}
void PutVector(std::string& out, const std::vector<uint8_t>& bytes) {
  PutBytes(out, bytes.data(), bytes.size());
}

void PutSauce(std::string& out, const SauceRecord& sauce) {
  PutString(out, sauce.title);
  PutString(out, sauce.author);
  PutString(out, sauce.group);
  PutString(out, sauce.date);
  Put32(out, sauce.fileSize);
  Put8(out, sauce.dataType);
  Put8(out, sauce.fileType);
  Put16(out, sauce.tinfo1);
  Put16(out, sauce.tinfo2);
  Put16(out, sauce.tinfo3);
  Put16(out, sauce.tinfo4);
  Put8(out, sauce.flags);
  PutString(out, sauce.fontName);
  // The reader refuses a count above kSauceMaxComments, and any text longer than its own limit;
  // nothing is cut down to fit here.
  Put16(out, uint32_t(sauce.comments.size()));
  for (const std::string& comment : sauce.comments) PutString(out, comment);
}

void PutFacts(std::string& out, const SharedFacts& facts) {
  PutString(out, facts.fileName);
  Put8(out, facts.hasSauce ? 1 : 0);
  PutSauce(out, facts.sauce);
  PutVector(out, facts.font);
  Put16(out, uint32_t(uint16_t(facts.fontHeight)));
  PutVector(out, facts.palette);
  // Any nonzero value is sent as 1 and comes back as -1, so the exact number does not survive the
  // trip.
  Put8(out, facts.iceColor != 0 ? 1 : 0);
}

void PutChange(std::string& out, const Change& change) {
  Put16(out, uint32_t(change.columns));
  Put16(out, uint32_t(change.lines));
  Put8(out, change.whole ? 1 : 0);
  // The flag just written tells the reader which form follows: the canvas bytes, or a run count
  // and the runs.
  if (change.whole) {
    PutVector(out, change.canvas);
  } else {
    Put32(out, uint32_t(change.runs.size()));
    for (const CellRun& run : change.runs) {
      Put32(out, run.first);
      PutVector(out, run.cells);
    }
  }
  Put8(out, change.hasFacts ? 1 : 0);
  // Without the flag no facts are sent, and the receiver's copy keeps the defaults of SharedFacts.
  if (change.hasFacts) PutFacts(out, change.facts);
}

// Changing the fields of a type here means changing its case in TakePayload too, and raising
// kProtocolVersion.
void PutPayload(std::string& out, const Message& m) {
  switch (m.type) {
    case MessageType::kHello:
      Put16(out, m.version);
      PutString(out, m.text);
      break;
    case MessageType::kWelcome:
      Put16(out, m.version);
      Put8(out, m.artist);
      Put8(out, m.colour);
      Put64(out, m.order);
      PutChange(out, m.change);
      break;
    case MessageType::kRefused:
      Put16(out, m.version);
      PutString(out, m.text);
      break;
    case MessageType::kChange:
      Put32(out, m.sequence);
      PutChange(out, m.change);
      break;
    case MessageType::kChanged:
      Put64(out, m.order);
      Put8(out, m.artist);
      Put32(out, m.sequence);
      PutChange(out, m.change);
      break;
    case MessageType::kUndo:
      Put32(out, m.sequence);
      PutChange(out, m.change);
      PutChange(out, m.expected);
      break;
    case MessageType::kUndoRefused: Put32(out, m.sequence); break;
    case MessageType::kCursor:
      Put16(out, uint32_t(uint16_t(m.column)));
      Put16(out, uint32_t(uint16_t(m.line)));
      break;
    case MessageType::kCursorMoved:
      Put8(out, m.artist);
      Put16(out, uint32_t(uint16_t(m.column)));
      Put16(out, uint32_t(uint16_t(m.line)));
      break;
    case MessageType::kArtists:
      Put8(out, uint32_t(m.artists.size()));
      for (const ArtistEntry& a : m.artists) {
        Put8(out, a.id);
        Put8(out, a.colour);
        PutString(out, a.name);
      }
      break;
    case MessageType::kSave: break;
    case MessageType::kSaved:
    case MessageType::kChat: PutString(out, m.text); break;
    case MessageType::kChatLine:
      Put8(out, m.artist);
      PutString(out, m.text);
      break;
  }
}

// Reads the payload; any read past its end or value out of range clears ok,
// and every later read then gives zeros.
struct Reader {
  // Points into the caller's buffer, which must outlive the Reader. It moves forward together with
  // left, and neither moves on a failed read.
  const uint8_t* at;
  size_t left;
  bool ok = true;

  // Once ok is false it stays false, even for a count that would fit, so a read after a failure
  // can't pick up bytes from the wrong place.
  bool Need(size_t count) {
    if (!ok || left < count) ok = false;
    return ok;
  }
  uint32_t Take8() {
    if (!Need(1)) return 0;
    --left;
    return *at++;
  }
  uint32_t Take16() { return Take8() | (Take8() << 8); }
  uint32_t Take32() { return Take16() | (Take16() << 16); }
  uint64_t Take64() {
    uint64_t low = Take32();
    return low | (uint64_t(Take32()) << 32);
  }
  // Goes through uint16_t so that the top bit becomes the sign: 0xFFFF is read as -1.
  int16_t TakeInt16() { return int16_t(uint16_t(Take16())); }
  // Only 0 and 1: a message has one spelling, so the server's copy of a
  // change and the one it sends on are the same bytes.
  bool TakeFlag() {
    uint32_t value = Take8();
    Check(value <= 1);
    return value == 1;
  }
  void Check(bool condition) {
    if (!condition) ok = false;
  }
  // The length is checked against the limit and what is left before any
  // memory is given to it.
  void TakeBytes(std::vector<uint8_t>& bytes, size_t most) {
    size_t count = Take32();
    Check(count <= most);
    // A count over the limit has already cleared ok, so this one test covers both cases and the
    // vector is left as it was.
    if (!Need(count)) return;
    bytes.assign(at, at + count);
    at += count;
    left -= count;
  }
  void TakeString(std::string& text, size_t most) {
    size_t count = Take32();
    Check(count <= most);
    if (!Need(count)) return;
    text.assign(reinterpret_cast<const char*>(at), count);
    at += count;
    left -= count;
  }
};

void TakeSauce(Reader& r, SauceRecord& sauce) {
  r.TakeString(sauce.title, kSauceTitleBytes);
  r.TakeString(sauce.author, kSauceAuthorBytes);
  r.TakeString(sauce.group, kSauceGroupBytes);
  r.TakeString(sauce.date, kSauceDateBytes);
  sauce.fileSize = r.Take32();
  sauce.dataType = uint8_t(r.Take8());
  sauce.fileType = uint8_t(r.Take8());
  sauce.tinfo1 = uint16_t(r.Take16());
  sauce.tinfo2 = uint16_t(r.Take16());
  sauce.tinfo3 = uint16_t(r.Take16());
  sauce.tinfo4 = uint16_t(r.Take16());
  sauce.flags = uint8_t(r.Take8());
  r.TakeString(sauce.fontName, kSauceFontBytes);
  size_t comments = r.Take16();
  r.Check(comments <= kSauceMaxComments);
  // The test of ok ends the loop at the first bad comment. The list is appended to, so it must
  // start empty, as it does in a fresh Message.
  for (size_t i = 0; r.ok && i < comments; ++i) {
    sauce.comments.emplace_back();
    r.TakeString(sauce.comments.back(), kSauceCommentBytes);
  }
}

void TakeFacts(Reader& r, SharedFacts& facts) {
  r.TakeString(facts.fileName, kMaxTextBytes);
  facts.hasSauce = r.TakeFlag();
  TakeSauce(r, facts.sauce);
  r.TakeBytes(facts.font, size_t(kGlyphs) * kMaxFontHeight);
  facts.fontHeight = r.TakeInt16();
  // An empty font must have height 0. Otherwise the height is 1 to 32 and the font holds one byte
  // for each row of 256 glyphs: height 16 needs exactly 4096 bytes.
  r.Check(facts.font.empty() ? facts.fontHeight == 0
                             : facts.fontHeight >= 1 && facts.fontHeight <= kMaxFontHeight &&
                                   facts.font.size() == size_t(kGlyphs) * size_t(facts.fontHeight));
  r.TakeBytes(facts.palette, kPaletteBytes);
  // TakeBytes only sets an upper limit, so a palette of some length between none and full is
  // refused here.
  r.Check(facts.palette.empty() || facts.palette.size() == kPaletteBytes);
  for (uint8_t level : facts.palette) r.Check(level < 64);
  facts.iceColor = int16_t(r.TakeFlag() ? -1 : 0);
}

bool SizeInRange(int columns, int lines) {
  return columns >= 1 && columns <= kMaxCanvasColumns && lines >= 1 && lines <= kMaxCanvasLines;
}

// Runs must lie inside the canvas they say they were made on, in rising
// order without overlap, so that no copy depends on which of two writes to
// one cell it applied last within a change.
void TakeChange(Reader& r, Change& change) {
  change.columns = r.TakeInt16();
  change.lines = r.TakeInt16();
  r.Check(SizeInRange(change.columns, change.lines));
  // A size out of range gives 0 cells, so a bad size can't set the limits used below. A canvas of
  // 80 by 25 gives 2000 cells, or 4000 bytes.
  size_t cells = r.ok ? size_t(change.columns) * size_t(change.lines) : 0;
  change.whole = r.TakeFlag();
  if (change.whole) {
    r.TakeBytes(change.canvas, cells * 2);
    r.Check(change.canvas.size() == cells * 2);
  } else {
    size_t runs = r.Take32();
    // Each run must hold at least one cell and none may overlap, so there can't be more runs than
    // cells.
    r.Check(runs <= cells);
    size_t next = 0;
    for (size_t i = 0; r.ok && i < runs; ++i) {
      CellRun run;
      run.first = r.Take32();
      r.TakeBytes(run.cells, cells * 2);
      size_t count = run.cells.size() / 2;
      // next is the first cell past the run before. After a run from cell 10 with 3 cells it is
      // 13, so a run starting at 12 is refused and one starting at 13 is taken. An empty run or
      // half a cell is refused as well.
      r.Check(run.first >= next && count > 0 && run.cells.size() % 2 == 0 &&
              run.first + count <= cells);
      next = run.first + count;
      change.runs.push_back(std::move(run));
    }
  }
  change.hasFacts = r.TakeFlag();
  if (change.hasFacts) TakeFacts(r, change.facts);
}

void TakeArtists(Reader& r, std::vector<ArtistEntry>& artists) {
  size_t count = r.Take8();
  r.Check(count <= size_t(kMaxArtists));
  for (size_t i = 0; r.ok && i < count; ++i) {
    ArtistEntry a;
    a.id = uint8_t(r.Take8());
    a.colour = uint8_t(r.Take8());
    r.TakeString(a.name, kMaxNameBytes);
    artists.push_back(std::move(a));
  }
}

// Relies on the enum's values being consecutive from kHello to kChatLine; a type added after
// kChatLine needs the upper bound moved.
bool KnownType(uint32_t type) {
  return type >= uint32_t(MessageType::kHello) && type <= uint32_t(MessageType::kChatLine);
}

// A first message of another version is taken as far as its version: what
// follows may have another shape, and the answer is only "update".
bool OtherVersion(Reader& r, Message& m) {
  m.version = uint16_t(r.Take16());
  // A version that could not be read gives false too; the caller then reads on, gets zeros, and
  // the message ends up malformed.
  if (!r.ok || m.version == kProtocolVersion) return false;
  // Drops the unread rest, so that DecodeMessage finds no bytes left over and returns kOk with
  // only the type and version filled in.
  r.left = 0;
  return true;
}

void TakePayload(Reader& r, Message& m) {
  switch (m.type) {
    case MessageType::kHello:
      if (OtherVersion(r, m)) return;
      r.TakeString(m.text, kMaxNameBytes);
      break;
    case MessageType::kWelcome:
      if (OtherVersion(r, m)) return;
      m.artist = uint8_t(r.Take8());
      m.colour = uint8_t(r.Take8());
      m.order = r.Take64();
      TakeChange(r, m.change);
      // A newcomer has no canvas for runs to be laid on, so a welcome must carry the document
      // whole.
      r.Check(m.change.whole);
      break;
    case MessageType::kRefused:
      m.version = uint16_t(r.Take16());
      r.TakeString(m.text, kMaxTextBytes);
      break;
    case MessageType::kChange:
      m.sequence = r.Take32();
      TakeChange(r, m.change);
      break;
    case MessageType::kChanged:
      m.order = r.Take64();
      m.artist = uint8_t(r.Take8());
      m.sequence = r.Take32();
      TakeChange(r, m.change);
      break;
    case MessageType::kUndo:
      m.sequence = r.Take32();
      TakeChange(r, m.change);
      // Both changes pass the same checks, each against the size it states itself; that the two
      // sizes agree is not tested here.
      TakeChange(r, m.expected);
      break;
    case MessageType::kUndoRefused: m.sequence = r.Take32(); break;
    case MessageType::kCursor:
      m.column = r.TakeInt16();
      m.line = r.TakeInt16();
      break;
    case MessageType::kCursorMoved:
      m.artist = uint8_t(r.Take8());
      m.column = r.TakeInt16();
      m.line = r.TakeInt16();
      break;
    case MessageType::kArtists: TakeArtists(r, m.artists); break;
    case MessageType::kSave: break;
    case MessageType::kSaved:
    case MessageType::kChat: r.TakeString(m.text, kMaxTextBytes); break;
    case MessageType::kChatLine:
      m.artist = uint8_t(r.Take8());
      r.TakeString(m.text, kMaxTextBytes);
      break;
  }
}

}  // namespace

void EncodeMessage(const Message& message, std::string& out) {
  size_t start = out.size();
  Put8(out, uint32_t(message.type));
  // Holds the place of the length, which is known only once the payload is written.
  Put32(out, 0);
  PutPayload(out, message);
  // Measured from start, not from the front of out, so several messages can be appended to one
  // buffer. A payload of 300 bytes gives the length bytes 2C 01 00 00.
  uint32_t length = uint32_t(out.size() - start - kHeaderBytes);
  for (int i = 0; i < 4; ++i) out[start + 1 + size_t(i)] = char((length >> (8 * i)) & 0xFF);
}

// Call it again with more bytes after kNeedMore. used is set only on kOk and covers header and
// payload, so the next message starts at data + used. After kMalformed the message may be partly
// filled.
DecodeStatus DecodeMessage(const uint8_t* data, size_t size, Message& message, size_t& used) {
  if (size < kHeaderBytes) return DecodeStatus::kNeedMore;
  uint32_t type = data[0];
  uint32_t length =
      uint32_t(data[1] | (data[2] << 8) | (data[3] << 16)) | (uint32_t(data[4]) << 24);
  // The type and length are judged from the header alone, so a bad one is reported at once instead
  // of waiting for a payload.
  if (!KnownType(type)) return DecodeStatus::kMalformed;
  if (length > kMaxPayloadBytes) return DecodeStatus::kOversized;
  if (size - kHeaderBytes < length) return DecodeStatus::kNeedMore;
  message = Message{};
  message.type = MessageType(type);
  Reader r{data + kHeaderBytes, length};
  TakePayload(r, message);
  // Bytes left over count as an error just as missing ones do: the payload must be used up
  // exactly.
  if (!r.ok || r.left != 0) return DecodeStatus::kMalformed;
  used = kHeaderBytes + length;
  return DecodeStatus::kOk;
}

const char* DecodeStatusText(DecodeStatus status) {
  switch (status) {
    case DecodeStatus::kOk: return "ok";
    case DecodeStatus::kNeedMore: return "message cut short";
    case DecodeStatus::kOversized: return "message larger than the protocol allows";
    case DecodeStatus::kMalformed: return "malformed message";
  }
  // Reached only by a value that is none of the enumerators.
  return "malformed message";
}

}  // namespace cellsmith::joint
