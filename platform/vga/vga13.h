#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// BIOS video modes the player moves between.
constexpr int kTextMode = 0x03;
constexpr int kVgaMode = 0x13;

// Mode 0x13: 320 x 200 pixels, one byte each, line after line.
constexpr int kVgaWidth = 320;
constexpr int kVgaHeight = 200;
constexpr size_t kVgaBytes = size_t(kVgaWidth) * kVgaHeight;
// The DAC: 256 entries of red, green, blue, each 0-63.
constexpr size_t kDacBytes = 256 * 3;

// The display's vertical retrace comes 70 times a second in mode 0x13.
constexpr int64_t kRetracesPerSecond = 70;

// Brings mode 0x13 to a user: a window, a terminal, or files. Exactly one may
// be installed; without one the display cannot take mode 0x13.
class VgaDisplay {
 public:
  virtual ~VgaDisplay() = default;
  // Mode 0x13 is being set. False: this display cannot show it.
  virtual bool Open() = 0;
  // Shows video memory through the DAC.
  virtual void Show(const uint8_t* pixels, const uint8_t* dac) = 0;
  // Text written while mode 0x13 is on (a BIOS would draw it over the
  // picture). True when the display shows it in place of standard output.
  virtual bool Caption(const char* text) = 0;
  // The text mode is back.
  virtual void Close() = 0;
  // The program ends still in mode 0x13: keep the picture until the user is
  // done with it.
  virtual void Linger() = 0;
};

void SetVgaDisplay(VgaDisplay* display);  // not owned; nullptr for none

uint8_t* VgaMemory();  // kVgaBytes
uint8_t* VgaDac();     // kDacBytes, 6-bit values

int VideoMode();
// Setting mode 0x13 clears video memory and the DAC; it fails (the mode stays
// as it was) when no display takes it.
void SetVideoMode(int mode);

// Hands video memory and the DAC to the display (in mode 0x13 only).
void PresentVga();
// True when the display showed the text in place of standard output.
bool CaptionVga(const char* text);
// At program end: lets the display keep a picture that mode 0x13 left on.
void LingerVga();

// Waits for the start of the next vertical retrace, on the platform clock
// (simulated by the headless backend), sleeping rather than spinning, and
// returns at the retrace itself. Two calls never return within the same
// retrace, so at most 70 frames a second are decoded.
void WaitVgaRetrace();
// The same for a frame due at a moment (platform microseconds): when the
// first retrace at or after it is the one the last wait returned at, the
// frame belongs to that retrace too and the wait returns at once. So a
// pause shorter than a retrace period keeps its tempo: now and then two
// frames share a retrace and the first is never seen, where waiting for the
// next one would make every later frame a little later.
void WaitVgaRetraceFor(int64_t due_micros);
// Sleeps until the retrace that WaitVgaRetraceFor(due_micros) would wait
// for and counts it as waited for, so that the frame's own wait afterwards
// returns at once: one sleep a frame instead of two. Where that retrace was
// already waited for (two frames share it), sleeps until the due moment.
void SleepToVgaRetraceFor(int64_t due_micros);

// Text mode, cleared memory and DAC, no retrace served yet.
void ResetVgaState();

}  // namespace platform
