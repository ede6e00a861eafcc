#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/joint/wire.h"

namespace cellsmith::joint {

// Encoded bytes that several connections may be sending at once: a change
// for everyone is held once however many artists have still to read it.
using SharedBytes = std::shared_ptr<const std::string>;

// One end of a joint's socket with what is still to be read and written; the
// descriptor is non-blocking, so neither side ever waits on the other.
struct Connection {
  int fd = -1;
  std::vector<uint8_t> in;      // bytes received, not yet a whole message
  std::deque<SharedBytes> out;  // messages to send, in order
  size_t outSent = 0;           // of out.front(), already sent
  size_t outBytes = 0;          // still to send of all of out
  // A message whose header announces a longer payload is refused from the
  // header alone: a greeting is given far less room than a canvas.
  uint32_t mostPayload = kMaxPayloadBytes;
};

enum class ReadOutcome {
  kOk,         // messages holds every whole message that arrived
  kClosed,     // the other end has gone
  kMalformed,  // a message broke the format: the connection must close
  kOversized,
};

// Reads whatever is waiting and decodes every whole message in it.
ReadOutcome ReadMessages(Connection& connection, std::vector<Message>& messages);

void Queue(Connection& connection, const Message& message);
void QueueEncoded(Connection& connection, const std::string& bytes);
void QueueShared(Connection& connection, const SharedBytes& bytes);
SharedBytes Encoded(const Message& message);

// Sends what the socket takes now; false when the other end has gone.
bool Flush(Connection& connection);
size_t Backlog(const Connection& connection);
// Everything queued and not yet sent, taken off the queue as a socket would
// take it: for whoever reads a connection without one (the rules' tests).
std::string TakeQueued(Connection& connection);

// Waits until everything queued is sent or millis pass; false if not.
bool FlushWithin(Connection& connection, int millis);

void Close(Connection& connection);

}  // namespace cellsmith::joint
