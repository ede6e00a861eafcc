/*
 * Carries messages over a non-blocking socket, keeping whatever is unfinished in the Connection.
 * Received bytes gather in its in buffer until they form whole messages; outgoing messages wait in
 * its out queue as shared encoded bytes until the socket takes them. Queueing sends nothing by
 * itself: Flush or FlushWithin must follow. outSent and outBytes have to change together with the
 * queue, since resuming a half-sent message and Backlog rest on them.
 */
#include "cellsmith/joint/connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/local_socket.h"
#include "platform/text/timer.h"

namespace cellsmith::joint {
namespace {

// With kChunksAtOnce, one call reads at most 64 x 64 KiB = 4 MiB.
constexpr size_t kReadChunk = 64 * 1024;
// A peer that sends without pause is read in turns with everything else.
constexpr int kChunksAtOnce = 64;
// As many messages as one write takes.
constexpr size_t kPartsAtOnce = 64;

// The length a header announces, read before the payload is waited for.
uint32_t AnnouncedLength(const uint8_t* header) {
  // Bytes 1 to 4, lowest first: 0x10 0x27 0x00 0x00 gives 0x2710, or 10000. The top byte is cast
  // before its shift, as it could overflow a signed int.
  return uint32_t(header[1] | (header[2] << 8) | (header[3] << 16)) | (uint32_t(header[4]) << 24);
}

}  // namespace

ReadOutcome ReadMessages(Connection& connection, std::vector<Message>& messages) {
  uint8_t chunk[kReadChunk];
  bool ended = false;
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
    const uint8_t* next = connection.in.data() + at;
    size_t left = connection.in.size() - at;
    // Tested as soon as the header is in, so the rest of an oversized payload isn't waited for.
    // The early returns leave in untrimmed: the connection can't be read on after them.
    if (left >= kHeaderBytes && AnnouncedLength(next) > connection.mostPayload) {
      return ReadOutcome::kOversized;
    }
    Message message;
    size_t used = 0;
    DecodeStatus status = DecodeMessage(next, left, message, used);
    if (status == DecodeStatus::kNeedMore) break;
    if (status == DecodeStatus::kOversized) return ReadOutcome::kOversized;
    if (status == DecodeStatus::kMalformed) return ReadOutcome::kMalformed;
    messages.push_back(std::move(message));
    at += used;
  }
  // One erase for the whole batch; the start of a partial message stays for the next call.
  connection.in.erase(connection.in.begin(), connection.in.begin() + std::ptrdiff_t(at));
  // What arrived before the end still counts; a message cut off by it does
  // not.
  if (ended) outcome = ReadOutcome::kClosed;
  return outcome;
}

SharedBytes Encoded(const Message& message) {
  auto bytes = std::make_shared<std::string>();
  EncodeMessage(message, *bytes);
  return bytes;
}

void QueueShared(Connection& connection, const SharedBytes& bytes) {
  // Flush takes a write of no bytes for a full socket, so nothing empty may enter the queue.
  if (bytes == nullptr || bytes->empty()) return;
  connection.out.push_back(bytes);
  connection.outBytes += bytes->size();
}

void Queue(Connection& connection, const Message& message) {
  QueueShared(connection, Encoded(message));
}

void QueueEncoded(Connection& connection, const std::string& bytes) {
  QueueShared(connection, std::make_shared<const std::string>(bytes));
}

bool Flush(Connection& connection) {
  while (!connection.out.empty()) {
    std::string_view parts[kPartsAtOnce];
    size_t count = 0;
    for (const SharedBytes& bytes : connection.out) {
      if (count == kPartsAtOnce) break;
      parts[count] = *bytes;
      if (count == 0) parts[0].remove_prefix(connection.outSent);
      ++count;
    }
    platform::Transfer put = platform::WriteGathered(connection.fd, parts, count);
    if (put.error == EAGAIN || (put.error == 0 && put.bytes == 0)) break;
    if (put.error != 0) return false;
    connection.outBytes -= put.bytes;
    // Each message is let go as soon as it is sent: the last connection to
    // send a shared one frees it.
    size_t sent = put.bytes + connection.outSent;
    // With messages of 10 and 20 bytes, outSent 4 and 12 bytes just taken, sent is 16: the first
    // message is popped and outSent becomes 6.
    while (!connection.out.empty() && sent >= connection.out.front()->size()) {
      sent -= connection.out.front()->size();
      connection.out.pop_front();
    }
    connection.outSent = sent;
  }
  return true;
}

size_t Backlog(const Connection& connection) { return connection.outBytes; }

std::string TakeQueued(Connection& connection) {
  std::string bytes;
  for (const SharedBytes& message : connection.out) bytes += *message;
  bytes.erase(0, std::min(connection.outSent, bytes.size()));
  connection.out.clear();
  connection.outSent = 0;
  connection.outBytes = 0;
  return bytes;
}

bool FlushWithin(Connection& connection, int millis) {
  int64_t until = platform::MonotonicMicros() + int64_t(millis) * 1000;
  while (Backlog(connection) > 0) {
    if (!Flush(connection)) return false;
    if (Backlog(connection) == 0) break;
    int64_t left = (until - platform::MonotonicMicros()) / 1000;
    // Less than a whole millisecond rounds down to 0 and counts as time run out.
    if (left <= 0) return false;
    // The result of poll isn't needed: the next Flush finds out whether the socket takes bytes or
    // has failed.
    pollfd one{.fd = connection.fd, .events = POLLOUT, .revents = 0};
    ::poll(&one, 1, int(left));
  }
  return true;
}

void Close(Connection& connection) {
  platform::CloseDescriptor(connection.fd);
  // Drops whatever was unsent and puts fd back to -1 and mostPayload back to its default.
  connection = Connection{};
}

}  // namespace cellsmith::joint
