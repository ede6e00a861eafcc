#include "platform/vga/vga13.h"

#include <algorithm>
#include <cstring>

#include "platform/text/backend.h"
#include "platform/text/timer.h"

namespace platform {
namespace {

uint8_t gVideo[kVgaBytes];
uint8_t gDac[kDacBytes];
int gMode = kTextMode;
VgaDisplay* gDisplay = nullptr;
int64_t gLastRetrace = -1;  // index of the retrace last waited for
constexpr int64_t kMicrosPerSecond = 1000000;
// How long a retrace lasts: the vertical sync, 2 of the mode's 449 lines of
// 31.78 us.
constexpr int64_t kRetraceMicros = 64;

int64_t RetraceIndexAtOrAfter(int64_t micros) {
  // ceil(micros * 70 / 1e6) without floating point
  return (micros * kRetracesPerSecond + kMicrosPerSecond - 1) / kMicrosPerSecond;
}

int64_t RetraceStart(int64_t index) {
  return (index * kMicrosPerSecond + kRetracesPerSecond - 1) / kRetracesPerSecond;
}

}  // namespace

void SetVgaDisplay(VgaDisplay* display) { gDisplay = display; }

uint8_t* VgaMemory() { return gVideo; }
uint8_t* VgaDac() { return gDac; }

int VideoMode() { return gMode; }

void SetVideoMode(int mode) {
  if (mode == kVgaMode) {
    if (gDisplay == nullptr || !gDisplay->Open()) return;
    std::memset(gVideo, 0, sizeof gVideo);
    std::memset(gDac, 0, sizeof gDac);
    gLastRetrace = -1;
    gMode = mode;
    return;
  }
  if (gMode == kVgaMode && gDisplay != nullptr) gDisplay->Close();
  gMode = mode;
}

void PresentVga() {
  if (gMode == kVgaMode && gDisplay != nullptr) gDisplay->Show(gVideo, gDac);
}

bool CaptionVga(const char* text) {
  return gMode == kVgaMode && gDisplay != nullptr && gDisplay->Caption(text);
}

void LingerVga() {
  if (gMode == kVgaMode && gDisplay != nullptr) gDisplay->Linger();
}

void WaitVgaRetraceFor(int64_t due_micros) {
  if (gLastRetrace >= 0 && RetraceIndexAtOrAfter(due_micros - kRetraceMicros + 1) == gLastRetrace) {
    return;
  }
  WaitVgaRetrace();
}

void SleepToVgaRetraceFor(int64_t due_micros) {
  Backend& backend = CurrentBackend();
  // The retrace in progress at the due moment, or the next: as
  // WaitVgaRetraceFor takes it. A frame due during a retrace goes at its
  // due moment.
  int64_t index = RetraceIndexAtOrAfter(due_micros - kRetraceMicros + 1);
  if (index <= gLastRetrace) {
    backend.SleepUntil(due_micros);
    return;
  }
  backend.SleepUntil(std::max(RetraceStart(index), due_micros));
  gLastRetrace = index;
}

void WaitVgaRetrace() {
  Backend& backend = CurrentBackend();
  // The first retrace that has not ended: a wait that begins during one
  // ends at once, as it would on the display's status port.
  int64_t index = RetraceIndexAtOrAfter(backend.NowMicros() - kRetraceMicros + 1);
  if (index <= gLastRetrace) index = gLastRetrace + 1;
  backend.SleepUntil(RetraceStart(index));
  gLastRetrace = index;
}

void ResetVgaState() {
  std::memset(gVideo, 0, sizeof gVideo);
  std::memset(gDac, 0, sizeof gDac);
  gMode = kTextMode;
  gLastRetrace = -1;
}

}  // namespace platform
