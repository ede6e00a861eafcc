#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/joint/connection.h"

namespace cellsmith::joint {

// A greeting is a version and a name: a header announcing more than this
// is refused before anything else is read. Room is left for a greeting of
// a later version, which is read only as far as its version.
constexpr uint32_t kMostGreetingBytes = 4096;

// One artist as the server knows them. Nothing here comes from the artist
// unchecked: the name is cleaned, positions are clamped to the canvas.
struct Artist {
  Connection connection;
  uint8_t id = 0;      // 1-255, unique while in the joint
  uint8_t colour = 0;  // the attribute of their cursor marker
  std::string name;
  bool greeted = false;       // Hello taken and Welcome sent
  uint32_t lastSequence = 0;  // their changes and undos come numbered 1, 2, ...
  int16_t column = 0;
  int16_t line = 0;
  bool leaving = false;     // closed once its last bytes are sent
  int64_t connectedAt = 0;  // monotonic micros; a greeting is due within the server's limit
};

// The joint: one document, the one authority over it.
struct JointState {
  Document document;
  std::vector<std::unique_ptr<Artist>> artists;
  uint64_t order = 0;            // changes applied so far
  bool changed = false;          // since the last save
  bool saveRequested = false;    // an artist asked for a save
  std::vector<std::string> log;  // lines for standard error, taken by the server loop
};

// A new connection takes the lowest free id; nullptr when the joint is full.
Artist* AddArtist(JointState& joint, int fd);

// What one message from the artist does: applied changes go to everyone in
// the order taken. False when it breaks the protocol (problem says how): the
// server then closes that connection.
bool TakeMessage(JointState& joint, Artist& artist, const Message& message, std::string& problem);

// Queues a refusal with the reason and has the connection closed once it
// is sent: an editor that is turned away is told why.
void RefuseArtist(Artist& artist, const std::string& why);

// Removes the artist and tells the others who is left.
void RemoveArtist(JointState& joint, const Artist& artist);

void QueueToAll(JointState& joint, const Message& message);

// Printable ASCII only, at most the limit; anything else becomes '?'.
std::string CleanText(const std::string& text, size_t most);

// The marker colour of an artist id.
uint8_t ArtistColour(uint8_t id);

}  // namespace cellsmith::joint
