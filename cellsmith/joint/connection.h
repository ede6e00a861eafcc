#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/joint/wire.h"

namespace cellsmith::joint {

// One end of a joint's socket with what is still to be read and written; the
// descriptor is non-blocking, so neither side ever waits on the other.
struct Connection {
  int fd = -1;
  std::vector<uint8_t> in;  // bytes received, not yet a whole message
  std::string out;          // bytes to send
  size_t outSent = 0;       // of out, already sent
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

// Sends what the socket takes now; false when the other end has gone.
bool Flush(Connection& connection);
size_t Backlog(const Connection& connection);

// Waits until everything queued is sent or millis pass; false if not.
bool FlushWithin(Connection& connection, int millis);

void Close(Connection& connection);

}  // namespace cellsmith::joint
