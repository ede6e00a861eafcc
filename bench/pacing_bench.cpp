// Pacing on the real clock: plays an animation through the frame dump (PPM
// files into a temporary directory), as `REELPAK_FRAME_DUMP=dir DEMO.EXE /sN`
// does, and reports when each frame came against the first 70 Hz retrace at
// or after its deadline, and the mean interval against the speed's pause.
//
//   pacing_bench [ANIMATION.FLI|.FLC] [/sN ...] [-frames=N]
//
// Without an animation it plays the shared test animation when it is there,
// else one of the test encoder's; without /s options /s0, /s5 and /s8.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/backend.h"
#include "platform/text/timer.h"
#include "platform/vga/pc_clock.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_dump.h"
#include "platform/vga/vga13_live.h"
#include "reelpak/reelpak.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int64_t kMicrosPerSecond = 1000000;

// The frame dump, with the moment each frame reached it.
class TimedDump final : public platform::VgaDisplay {
 public:
  explicit TimedDump(const char* directory) : dump_(directory) {}
  bool Open() override { return dump_.Open(); }
  void Show(const uint8_t* pixels, const uint8_t* dac) override {
    shown.push_back(platform::NowMicros());
    if (shown.size() == 1) {
      // The clock's zero on the platform clock: the microsecond its count
      // steps to the next unit.
      uint32_t units = platform::aa_getclock();
      while (platform::aa_getclock() == units) {
      }
      epoch = platform::NowMicros() - platform::aa_clock_micros(int64_t(units) + 1);
    }
    dump_.Show(pixels, dac);
    // What the player takes as the time of the first frame.
    if (shown.size() == 1) first_units = platform::aa_getclock();
  }
  bool Caption(const char*) override { return false; }
  void Close() override {}
  void Linger() override {}

  std::vector<int64_t> shown;
  int64_t epoch = 0;
  uint32_t first_units = 0;

 private:
  platform::FrameDumpDisplay dump_;
};

TimedDump* gDisplay = nullptr;
size_t gFrames = 100;

int StopAfterFrames(int, int, int, int, int, int, int, int, int) {
  return gDisplay->shown.size() < gFrames ? 1 : 0;
}

int64_t RetraceAtOrAfter(int64_t micros) {
  int64_t index = (micros * 70 + kMicrosPerSecond - 1) / kMicrosPerSecond;
  return (index * kMicrosPerSecond + 69) / 70;
}

double Percentile(std::vector<int64_t> v, double q) {
  std::sort(v.begin(), v.end());
  return double(v[size_t(q * double(v.size() - 1) + 0.5)]);
}

void Report(const char* option, int speed_index, const TimedDump& d) {
  const std::vector<int64_t>& t = d.shown;
  if (t.size() < 3) {
    std::printf("%s: only %zu frames shown\n", option, t.size());
    return;
  }
  int64_t pause_units = int64_t(speed_index) * 65;
  double pause = double(pause_units) * 256e6 / 1193182.0;
  std::vector<int64_t> late;  // after the retrace the frame was due at
  int missed = 0;
  for (size_t k = 1; k < t.size(); ++k) {
    int64_t deadline =
        d.epoch + platform::aa_clock_micros(int64_t(d.first_units) + int64_t(k) * pause_units);
    int64_t error = t[k] - RetraceAtOrAfter(deadline);
    if (error < 0 || error > 7000) ++missed;
    late.push_back(std::llabs(error));
  }
  double span = double(t.back() - t.front());
  double mean = span / double(t.size() - 1);
  std::printf("%-4s pause %9.1f us  frames %4zu  mean interval %9.1f us (%+.4f%%)", option, pause,
              t.size(), mean, pause > 0 ? (mean - pause) / pause * 100 : 0.0);
  // The first and the last frame each come at a retrace, so the span holds
  // up to a retrace period more or less than the pauses: set against the
  // span of the retraces they were due at, what is left is drift.
  int64_t first_due = (t.front() * 70 / kMicrosPerSecond * kMicrosPerSecond + 69) / 70;
  int64_t last_due =
      RetraceAtOrAfter(d.epoch + platform::aa_clock_micros(int64_t(d.first_units) +
                                                           int64_t(t.size() - 1) * pause_units));
  double due_mean = double(last_due - first_due) / double(t.size() - 1);
  std::printf(
      ", of the due retraces %9.1f us (%+.4f%%), drift %+5.0f us; after the due retrace: median "
      "%4.0f us, 90%% %4.0f us, worst %5.0f us, missed %d\n",
      due_mean, (due_mean - pause) / pause * 100, span - double(last_due - first_due),
      Percentile(late, 0.5), Percentile(late, 0.9), Percentile(late, 1.0), missed);
}

// One wait of the window and the terminal picture (to a frame's deadline,
// or to the retrace it goes at), with no input coming: each input wait and
// the last absolute sleep is a wake-up. A frame takes one or two such waits.
class CountingScreen final : public platform::LiveScreen {
 public:
  bool Open() override { return true; }
  void Show(const uint8_t*, const uint8_t*) override {}
  bool Caption(const char*) override { return false; }
  void Close() override {}
  void Linger() override {}
  void PumpInput(int waitMs) override {
    if (waitMs > 0) {
      ++wakeUps;
      usleep(useconds_t(waitMs) * 1000);
    }
  }
  long wakeUps = 0;
};

void ReportWakeUps(int waitsPerSecond, int waits) {
  CountingScreen screen;
  int64_t start = platform::MonotonicMicros();
  for (int k = 1; k <= waits; ++k) {
    screen.SleepUntil(start + int64_t(k) * kMicrosPerSecond / waitsPerSecond);
  }
  // Each wait ends in one absolute sleep besides its input waits.
  double perWait = double(screen.wakeUps + waits) / waits;
  std::printf("waits %d a second: %.1f wake-ups a wait\n", waitsPerSecond, perWait);
}

Bytes ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  Bytes animation;
  std::vector<std::string> options;
  for (int k = 1; k < argc; ++k) {
    if (argv[k][0] == '/') {
      options.push_back(argv[k]);
    } else if (std::strncmp(argv[k], "-frames=", 8) == 0) {
      gFrames = size_t(std::max(3, std::atoi(argv[k] + 8)));
    } else {
      animation = ReadFile(argv[k]);
      if (animation.empty()) {
        std::fprintf(stderr, "pacing_bench: cannot read %s\n", argv[k]);
        return 2;
      }
    }
  }
  if (animation.empty()) animation = ReadFile(ARTKIT_TESTDATA "/fli/a.fli");
  if (animation.empty()) animation = fli_test::Animation(fli_test::TestImages(60));
  if (options.empty()) options = {"/s0", "/s5", "/s8"};

  char dir_template[] = "/tmp/pacing_bench.XXXXXX";
  if (::mkdtemp(dir_template) == nullptr) return 2;
  std::filesystem::path dir(dir_template);
  std::string program = (dir / "PACING.EXE").string();
  Bytes file(size_t(reelpak::ProgramLength), 0);
  file.insert(file.end(), animation.begin(), animation.end());
  std::ofstream(program, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  std::string frames_dir = (dir / "frames").string();

  platform::SetBackend(&platform::FrameDumpBackend());
  for (const std::string& option : options) {
    reelpak::reelpak_options o;
    std::vector<char*> args{argv[0], const_cast<char*>(option.c_str())};
    reelpak::reelpak_parse_options(int(args.size()), args.data(), o);
    TimedDump display(frames_dir.c_str());
    gDisplay = &display;
    platform::SetVgaDisplay(&display);
    platform::dos_set_vmode(platform::kVgaMode);
    int result = reelpak::self_fli_until(program.c_str(), o.speed, 0, 0, 0, 0, 0, StopAfterFrames);
    platform::dos_set_vmode(platform::kTextMode);
    platform::SetVgaDisplay(nullptr);
    if (result < 0) {
      std::printf("%s: %s\n", option.c_str(), platform::fli_error_message(result));
      continue;
    }
    Report(option.c_str(), o.speed, display);
  }
  platform::SetBackend(nullptr);
  std::filesystem::remove_all(dir);
  ReportWakeUps(18, 36);
  ReportWakeUps(70, 70);
  return 0;
}
