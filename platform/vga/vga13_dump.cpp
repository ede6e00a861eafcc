/*
 * Saves presented mode 0x13 pictures as numbered image files, and supplies a backend that runs on
 * the real clock without input. Open prepares the directory; Show then names a file from the
 * running count and writes either expanded RGB pixels or palette indices, in both cases widening
 * the DAC's 6-bit values.
 */
#include "platform/vga/vga13_dump.h"

#include <strings.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/picture/png_file.h"
#include "platform/text/timer.h"

namespace platform {
namespace {

void SleepMicros(int64_t micros) {
  timespec t{time_t(micros / 1000000), long(micros % 1000000) * 1000};
  // nanosleep leaves the unslept time in t, so after a signal only the rest of the pause is slept.
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

class IdleBackend final : public Backend {
 public:
  void Present(const Frame&) override {}
  // A wait of 0 or less still sleeps 1 ms, so a loop polling for input gives up the core.
  void PumpInput(int waitMs) override { SleepMicros(int64_t(waitMs > 0 ? waitMs : 1) * 1000); }
  void Sleep(int milliseconds) override { SleepMicros(int64_t(milliseconds) * 1000); }
  void SleepUntil(int64_t micros) override { SleepUntilMonotonic(micros); }
  int64_t NowMicros() override { return MonotonicMicros(); }
  ShellOutcome RunShell() override { return ShellOutcome::kCannotStart; }
};

}  // namespace

Backend& FrameDumpBackend() {
  static IdleBackend backend;
  return backend;
}

bool FrameDumpDisplay::Open() {
  // EEXIST also comes for a plain file of that name, which the stat below turns down.
  if (::mkdir(directory_, 0777) != 0 && errno != EEXIST) return false;
  struct stat st;
  return ::stat(directory_, &st) == 0 && S_ISDIR(st.st_mode);
}

FrameFormat FrameFormatNamed(const char* name) {
  return name != nullptr && ::strcasecmp(name, "png") == 0 ? FrameFormat::kPng : FrameFormat::kPpm;
}

void FrameDumpDisplay::Show(const uint8_t* pixels, const uint8_t* dac) {
  char name[4096];
  bool png = format_ == FrameFormat::kPng;
  std::snprintf(name, sizeof name, "%s/frame_%06d.%s", directory_, ++frames_, png ? "png" : "ppm");
  if (!png) return WritePpm(name, pixels, dac);
  uint32_t palette[256];
  for (int c = 0; c < 256; ++c) {
    // Packed as 0xRRGGBB: a DAC entry of 63, 0, 32 gives 0xFF0082.
    palette[c] = uint32_t(DacTo8Bit(dac[c * 3])) << 16 | uint32_t(DacTo8Bit(dac[c * 3 + 1])) << 8 |
                 DacTo8Bit(dac[c * 3 + 2]);
  }
  std::string error;
  WritePngFile(name, pixels, kVgaWidth, kVgaHeight, palette, 256, error);
}

void FrameDumpDisplay::WritePpm(const char* name, const uint8_t* pixels, const uint8_t* dac) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", kVgaWidth, kVgaHeight);
  // Static keeps these 192,000 bytes off the stack; the loop overwrites them whole at each call.
  static uint8_t rgb[kVgaBytes * 3];
  for (size_t i = 0; i < kVgaBytes; ++i) {
    const uint8_t* entry = dac + pixels[i] * 3;
    rgb[i * 3] = DacTo8Bit(entry[0]);
    rgb[i * 3 + 1] = DacTo8Bit(entry[1]);
    rgb[i * 3 + 2] = DacTo8Bit(entry[2]);
  }
  std::fwrite(rgb, 1, sizeof rgb, f);
  std::fclose(f);
}

}  // namespace platform
