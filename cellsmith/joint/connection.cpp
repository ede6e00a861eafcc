/*
 * Carries joint messages over a non-blocking socket through two byte buffers. Received bytes
 * collect in one until a whole message can be decoded, and encoded messages wait in the other
 * until the socket takes them. Queueing never touches the socket, so a caller has to follow it
 * with a flush before anything leaves.
 */
#include "cellsmith/joint/connection.h"

#include <poll.h>

#include <cerrno>

#include "platform/files/local_socket.h"
#include "platform/text/timer.h"

namespace cellsmith::joint {
namespace {

constexpr size_t kReadChunk = 64 * 1024;
// A peer that sends without pause is read in turns with everything else.
constexpr int kChunksAtOnce = 64;

}  // namespace

ReadOutcome ReadMessages(Connection& connection, std::vector<Message>& messages) {
  uint8_t chunk[kReadChunk];
  bool ended = false;
  // One call takes at most 64 chunks of 64 KiB, 4 MiB in all; the rest waits in the socket for the
  // next call.
  for (int chunks = 0; chunks < kChunksAtOnce; ++chunks) {
    platform::Transfer got = platform::ReadSome(connection.fd, chunk, sizeof chunk);
    if (got.error == EAGAIN) break;
    if (got.error != 0 || got.bytes == 0) {
      ended = true;
      break;
    }
    connection.in.insert(connection.in.end(), chunk, chunk + got.bytes);
  }
  size_t at = 0;
  ReadOutcome outcome = ReadOutcome::kOk;
  for (;;) {
    Message message;
    size_t used = 0;
    DecodeStatus status =
        DecodeMessage(connection.in.data() + at, connection.in.size() - at, message, used);
    if (status == DecodeStatus::kNeedMore) break;
    // These two returns skip the erase below, so bytes already decoded stay in the buffer: the
    // connection has to be closed, not read again.
    if (status == DecodeStatus::kOversized) return ReadOutcome::kOversized;
    if (status == DecodeStatus::kMalformed) return ReadOutcome::kMalformed;
    messages.push_back(std::move(message));
    at += used;
  }
  // One erase after the loop shifts the unfinished tail to the front once, not once per message.
  connection.in.erase(connection.in.begin(), connection.in.begin() + std::ptrdiff_t(at));
  // What arrived before the end still counts; a message cut off by it does
  // not.
  if (ended) outcome = ReadOutcome::kClosed;
  return outcome;
}

void Queue(Connection& connection, const Message& message) {
  EncodeMessage(message, connection.out);
}

void QueueEncoded(Connection& connection, const std::string& bytes) { connection.out += bytes; }

bool Flush(Connection& connection) {
  while (connection.outSent < connection.out.size()) {
    platform::Transfer put =
        platform::WriteSome(connection.fd, connection.out.data() + connection.outSent,
                            connection.out.size() - connection.outSent);
    if (put.error == EAGAIN) break;
    if (put.error != 0) return false;
    connection.outSent += put.bytes;
  }
  // Sent bytes are given back once they are most of the buffer, so a
  // steady stream costs no more than copying it once.
  if (connection.outSent == connection.out.size()) {
    connection.out.clear();
    connection.outSent = 0;
  } else if (connection.outSent > connection.out.size() / 2) {
    // With 100 bytes queued and 60 sent, 60 are dropped and 40 stay; with 50 sent nothing moves
    // yet.
    connection.out.erase(0, connection.outSent);
    connection.outSent = 0;
  }
  return true;
}

size_t Backlog(const Connection& connection) { return connection.out.size() - connection.outSent; }

bool FlushWithin(Connection& connection, int millis) {
  int64_t until = platform::MonotonicMicros() + int64_t(millis) * 1000;
  while (Backlog(connection) > 0) {
    if (!Flush(connection)) return false;
    if (Backlog(connection) == 0) break;
    int64_t left = (until - platform::MonotonicMicros()) / 1000;
    if (left <= 0) return false;
    // The result of poll is not needed: ready, timed out or interrupted, the loop flushes again
    // and measures the time left anew.
    pollfd one{.fd = connection.fd, .events = POLLOUT, .revents = 0};
    ::poll(&one, 1, int(left));
  }
  return true;
}

// Drops whatever is still unsent and puts fd back to -1; last words need a flush first.
void Close(Connection& connection) {
  platform::CloseDescriptor(connection.fd);
  connection = Connection{};
}

}  // namespace cellsmith::joint
