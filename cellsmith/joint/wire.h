#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/formats/sauce.h"

namespace cellsmith::joint {

// Raised whenever a message changes shape; both sides compare it in the
// first message and an editor of another version is told to update.
constexpr uint16_t kProtocolVersion = 1;

// Type (1 byte) and payload length (4 bytes, low byte first).
constexpr size_t kHeaderBytes = 5;
// The largest canvas whole, with room for its facts (font, palette, SAUCE
// comments); a length above it is refused before anything is read.
constexpr uint32_t kMaxPayloadBytes =
    uint32_t(kMaxCanvasColumns) * kMaxCanvasLines * 2 + 256 * 1024;
constexpr size_t kMaxNameBytes = 32;
constexpr size_t kMaxTextBytes = 200;
constexpr int kMaxArtists = 64;

enum class MessageType : uint8_t {
  kHello = 1,    // editor: version, user name
  kWelcome,      // server: version, the artist's id and colour, the whole document
  kRefused,      // server: version, why (an old editor is told to update)
  kChange,       // editor: sequence, a change made on its copy
  kChanged,      // server to all: order, author, author's sequence, the change
  kUndo,         // editor: sequence, the change back and the cells it needs in place
  kUndoRefused,  // server to the author: sequence; the cells no longer held its writing
  kCursor,       // editor: where its cursor is
  kCursorMoved,  // server to all: artist, where
  kArtists,      // server to all: who is in the joint
  kSave,         // editor: save the file now
  kSaved,        // server to all: text (what was saved, or the error)
  kChat,         // editor: text
  kChatLine,     // server to all: artist, text
};

// What a document says of itself besides its cells, as the joint shares it.
struct SharedFacts {
  std::string fileName;
  bool hasSauce = false;
  SauceRecord sauce;
  std::vector<uint8_t> font;
  int16_t fontHeight = 0;
  std::vector<uint8_t> palette;
  int16_t iceColor = 0;
  bool operator==(const SharedFacts&) const = default;
};

// Cells from index first (line * columns + column) on, two bytes each.
struct CellRun {
  uint32_t first = 0;
  std::vector<uint8_t> cells;
  bool operator==(const CellRun&) const = default;
};

// A change as absolute cell values, so that applying every change in the
// server's order gives every copy the same cells whatever each applied
// first. Runs were made on a canvas of columns × lines; a whole change is
// the new canvas entire (a load or a resize).
struct Change {
  int16_t columns = 0;
  int16_t lines = 0;
  std::vector<CellRun> runs;
  bool whole = false;
  std::vector<uint8_t> canvas;  // whole: columns * lines * 2 bytes
  bool hasFacts = false;
  SharedFacts facts;
  bool operator==(const Change&) const = default;
};

struct ArtistEntry {
  uint8_t id = 0;
  uint8_t colour = 0;  // the attribute the artist's cursor marker is drawn in
  std::string name;
  bool operator==(const ArtistEntry&) const = default;
};

// Every message in one record; each type uses the fields its comment names.
struct Message {
  MessageType type = MessageType::kHello;
  uint16_t version = 0;
  uint8_t artist = 0;
  uint8_t colour = 0;
  uint32_t sequence = 0;  // the editor's own count of its changes and undos, from 1
  uint64_t order = 0;     // the server's count of what it applied, from 1
  std::string text;
  int16_t column = 0;
  int16_t line = 0;
  Change change;
  Change expected;  // kUndo: runs that must still be on the canvas
  std::vector<ArtistEntry> artists;
  bool operator==(const Message&) const = default;
};

// Appends the message, header and payload, to out.
void EncodeMessage(const Message& message, std::string& out);

enum class DecodeStatus {
  kOk,         // message filled, used bytes taken
  kNeedMore,   // the bytes so far are the start of a message
  kOversized,  // the header announces more than kMaxPayloadBytes
  kMalformed,  // unknown type, a field out of its range, or bytes left over
};

// Takes the first message from the bytes. Counts and sizes are checked
// against the limits here; positions against a canvas by ChangeFits.
DecodeStatus DecodeMessage(const uint8_t* data, size_t size, Message& message, size_t& used);

const char* DecodeStatusText(DecodeStatus status);

}  // namespace cellsmith::joint
