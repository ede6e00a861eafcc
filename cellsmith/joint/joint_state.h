#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/joint/connection.h"

namespace cellsmith::joint {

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
  bool leaving = false;  // closed once its last bytes are sent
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

// Removes the artist and tells the others who is left.
void RemoveArtist(JointState& joint, const Artist& artist);

void QueueToAll(JointState& joint, const Message& message);

// Printable ASCII only, at most the limit; anything else becomes '?'.
std::string CleanText(const std::string& text, size_t most);

// The marker colour of an artist id.
uint8_t ArtistColour(uint8_t id);

}  // namespace cellsmith::joint
