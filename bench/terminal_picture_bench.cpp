// The terminal picture's forms frame after frame of an animation, one frame
// an iteration, as the player sends them: only what changed. The time per
// iteration is the CPU time per frame; "bytes" is what goes to the terminal
// per frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/vga/fli_kit.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_halfblock.h"
#include "platform/vga/vga13_kitty.h"
#include "platform/vga/vga13_picture.h"
#include "platform/vga/vga13_sixel.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using namespace platform;

// Compares the picture renderers on identical input: an animation is decoded in full before any
// timing, into complete pictures each with its own palette. main gathers the animations, Register
// makes one benchmark per animation and form, and Play renders the frames in a loop. The
// benchmarks keep pointers to the animations, so these must stay in place until the run is over.
struct Shown {
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> dac;
};
using Animation = std::vector<Shown>;

// Puts the bytes together one by one, whatever the host's byte order or the alignment: 10 01 00 00
// in hex gives 0x110 = 272. The casts keep the top byte's shift out of the sign bit of an int.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Every picture of the file, as the player would present it.
Animation Decode(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Animation shown;
  // Both buffers live across the loop because a frame may code only its changes against the one
  // before; each Shown gets a full copy.
  std::vector<uint8_t> pixels(kVgaBytes, 0);
  std::vector<uint8_t> dac(kDacBytes, 0);
  size_t at = kFliHeaderBytes;
  while (at + kFliFrameHeaderBytes <= file.size()) {
    uint32_t size = Le32(&file[at]);
    // A size below the header's could keep the loop from advancing, and one beyond the remaining
    // bytes would read past the end. Either ends the decoding, with the frames so far kept.
    if (size < kFliFrameHeaderBytes || size > file.size() - at) break;
    fli_decode_frame(&file[at], size, pixels.data(), dac.data());
    shown.push_back(Shown{pixels, dac});
    at += size;
  }
  return shown;
}

Animation TestEncoder() {
  Animation shown;
  for (const fli_test::Image& image : fli_test::TestImages(120)) {
    shown.push_back(Shown{image.pixels, std::vector<uint8_t>(image.dac.begin(), image.dac.end())});
  }
  return shown;
}

enum class Form { kHalfBlocks, kKitty, kSixel };

// Terminals as they come: xterm's 6 x 13 font at 100 x 40, kitty's 9 x 20 at
// 160 x 50.
const term_size kSmall{100, 40, 600, 520};
// The pixel sizes are cells times font: 160 x 9 = 1440 and 50 x 20 = 1000.
const term_size kLarge{160, 50, 1440, 1000};

void Play(benchmark::State& state, const Animation& frames, Form form, term_size size) {
  if (frames.empty()) {
    state.SkipWithError("no frames");
    return;
  }
  // The renderers' memory of the last frame outlives the iterations, which is what lets them send
  // only changes. Each call of Play starts afresh, so its first frame has nothing to build on.
  halfblock_state cells;
  image_state image;
  std::string out;
  size_t k = 0;
  uint64_t bytes = 0;
  uint64_t sent = 0;  // frames that sent anything
  for (auto _ : state) {
    out.clear();
    const Shown& f = frames[k];
    switch (form) {
      case Form::kHalfBlocks:
        RenderHalfBlocks(f.pixels.data(), f.dac.data(), size.columns, size.rows, cells, out);
        break;
      case Form::kKitty: RenderKitty(f.pixels.data(), f.dac.data(), size, image, out); break;
      case Form::kSixel: RenderSixel(f.pixels.data(), f.dac.data(), size, image, out); break;
    }
    benchmark::DoNotOptimize(out.data());
    bytes += out.size();
    sent += out.size() > 32;  // more than an empty synchronized update
    // After the last frame comes the first again, rendered against the last one.
    k = k + 1 < frames.size() ? k + 1 : 0;
  }
  // kAvgIterations divides by the iterations, so "sent" at 0.75 means three frames in four sent
  // something.
  state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
  state.counters["sent"] = benchmark::Counter(double(sent), benchmark::Counter::kAvgIterations);
  state.counters["frames"] = double(frames.size());
}

void Register(const std::string& name, const Animation* frames) {
  struct Entry {
    const char* name;
    Form form;
    const term_size* size;
  } entries[] = {
      {"half_blocks/100x40", Form::kHalfBlocks, &kSmall},
      {"half_blocks/160x50", Form::kHalfBlocks, &kLarge},
      {"kitty/160x50", Form::kKitty, &kLarge},
      {"sixel/100x40_320x240", Form::kSixel, &kSmall},
      {"sixel/160x50_960x720", Form::kSixel, &kLarge},
  };
  for (const Entry& e : entries) {
    // Copies for the lambda to capture by value, as it runs after entries is gone.
    Form form = e.form;
    term_size size = *e.size;
    benchmark::RegisterBenchmark(
        (name + "/" + e.name).c_str(),
        [frames, form, size](benchmark::State& state) { Play(state, *frames, form, size); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so what remains are animation paths.
  benchmark::Initialize(&argc, argv);
  static std::vector<Animation> animations;
  static std::vector<std::string> names;
  // Room for the two built-in animations and every argument.
  animations.reserve(size_t(argc) + 2);
  animations.push_back(TestEncoder());
  names.push_back("test_encoder");
  Animation shared = Decode(ARTKIT_TESTDATA "/fli/a.fli");
  if (!shared.empty()) {
    animations.push_back(std::move(shared));
    names.push_back("a.fli");
  }
  for (int i = 1; i < argc; ++i) {
    animations.push_back(Decode(argv[i]));
    names.push_back(argv[i]);
  }
  // Registering waits until the vector is complete, as growing it could move the animations. A
  // path that gave no frames is still registered, and Play reports it as skipped.
  for (size_t i = 0; i < animations.size(); ++i) Register(names[i], &animations[i]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
