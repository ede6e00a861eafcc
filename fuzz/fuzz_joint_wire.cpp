// The joint's wire as a peer sends it: the input is a stream of messages.
// Every message that decodes must be the one way of writing what it holds,
// so that the server's copy of a change and each artist's are the same
// bytes; one that re-encodes otherwise stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cellsmith/joint/wire.h"

namespace {

using cellsmith::joint::DecodeMessage;
using cellsmith::joint::DecodeStatus;
using cellsmith::joint::EncodeMessage;
using cellsmith::joint::kHeaderBytes;
using cellsmith::joint::kProtocolVersion;
using cellsmith::joint::Message;
using cellsmith::joint::MessageType;

// A greeting of another version is read only as far as its version; the
// rest may have any shape, so only that much can come back.
bool ReadToItsVersionOnly(const Message& m) {
  return (m.type == MessageType::kHello || m.type == MessageType::kWelcome) &&
         m.version != kProtocolVersion;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  while (at < size) {
    Message message;
    size_t used = 0;
    DecodeStatus status = DecodeMessage(data + at, size - at, message, used);
    if (status != DecodeStatus::kOk) break;
    if (used < kHeaderBytes || used > size - at) std::abort();
    std::string again;
    EncodeMessage(message, again);
    bool same = false;
    if (ReadToItsVersionOnly(message)) {
      same = uint8_t(again[0]) == data[at] &&
             std::memcmp(again.data() + kHeaderBytes, data + at + kHeaderBytes, 2) == 0;
    } else {
      same = again.size() == used && std::memcmp(again.data(), data + at, used) == 0;
    }
    if (!same) {
      std::fprintf(stderr, "message of type %d at byte %zu re-encodes otherwise\n",
                   int(message.type), at);
      std::abort();
    }
    // Decoding what was written gives the message back.
    Message back;
    size_t backUsed = 0;
    if (DecodeMessage(reinterpret_cast<const uint8_t*>(again.data()), again.size(), back,
                      backUsed) != DecodeStatus::kOk ||
        backUsed != again.size() || !(back == message)) {
      std::fprintf(stderr, "message of type %d at byte %zu does not decode as written\n",
                   int(message.type), at);
      std::abort();
    }
    at += used;
  }
  return 0;
}
