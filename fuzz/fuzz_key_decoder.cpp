// Whatever a terminal sends, the key decoder gives only well-formed keys and
// pointer reports, and nothing stays pending once its wait is over.
#include <cstdint>
#include <cstdlib>

#include "platform/terminal/key_decoder.h"

namespace {

void Check(const std::vector<platform::InputEvent>& events) {
  for (const platform::InputEvent& e : events) {
    if (e.kind == platform::InputEvent::Kind::kKey) {
      if (e.key.size() == 2 && e.key[0] == '\0') continue;
      if (e.key.size() == 1 && e.key[0] != '\0') continue;
      std::abort();
    }
    if (e.column < 0 || e.row < 0) std::abort();
  }
}

}  // namespace

// Each input byte pair is a byte and the milliseconds since the one before
// (low 6 bits), so the fuzzer explores the timing as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::KeyDecoder decoder;
  int64_t now = 0;
  for (size_t i = 0; i + 1 < size; i += 2) {
    now += data[i + 1] & 63;
    decoder.Timeout(now);
    decoder.Feed(data[i], now);
    Check(decoder.TakeEvents());
  }
  // The longest wait while no answers are expected: a paste that may have
  // ended.
  decoder.Timeout(now + platform::kPasteEndWaitMs);
  Check(decoder.TakeEvents());
  if (decoder.DeadlineMs() != -1) std::abort();
  return 0;
}
