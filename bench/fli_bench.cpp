// Decoding whole animations in memory, one frame an iteration: the time per
// iteration is the time per frame, in microseconds. Beside it, x_memcpy is
// that time over the time of one 64,000-byte memcpy measured in the same run.
//
//   fli_bench [benchmark flags] [ANIMATION.FLI|.FLC ...]
//
// Each file named decodes as one more benchmark, besides the built-in ones.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/vga/fli_kit.h"
#include "platform/vga/vga13.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Frames {
  Bytes file;
  std::vector<size_t> starts;  // offsets of the frames, ring frame included
  platform::fli_picture picture;
};

Frames Split(Bytes file) {
  Frames f{std::move(file), {}, {}};
  if (f.file.size() < platform::kFliHeaderBytes) return f;
  platform::fli_header header = platform::fli_parse_header(f.file.data());
  if (platform::fli_picture_of(header, f.picture) != platform::kFliOk) return f;
  size_t at = platform::kFliHeaderBytes;
  while (at + platform::kFliFrameHeaderBytes <= f.file.size()) {
    uint32_t size = platform::fli_le32(&f.file[at]);
    if (size < platform::kFliFrameHeaderBytes || size > f.file.size() - at) break;
    // A file of the later format may start with a prefix chunk: not a frame.
    if (f.file[at + 4] == 0xFA && f.file[at + 5] == 0xF1) f.starts.push_back(at);
    at += size;
  }
  return f;
}

Bytes ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every chunk type: colour and byte run first, line deltas, a copy, a black
// frame, and palette changes on the way.
Bytes EveryChunkType(int count) {
  std::vector<fli_test::Image> images = fli_test::TestImages(count);
  std::vector<Bytes> frames;
  fli_test::Image blank;
  frames.push_back(fli_test::FrameBetween(blank, images[0], fli_test::Coding::kByteRun));
  for (size_t k = 1; k < images.size(); ++k) {
    fli_test::Coding coding = k % 50 == 0   ? fli_test::Coding::kCopy
                              : k % 37 == 0 ? fli_test::Coding::kByteRun
                                            : fli_test::Coding::kLineDelta;
    frames.push_back(fli_test::FrameBetween(images[k - 1], images[k], coding));
  }
  frames.push_back(fli_test::FrameBetween(images.back(), images[0], fli_test::Coding::kLineDelta));
  return fli_test::File(uint16_t(count), frames);
}

// Two pictures that differ on every line, in short and long stretches: with
// bands every 40 pixels, 16 packets a line of about 5 pixels each; twice the
// spacing, half the packets of twice the length, and so on.
fli_test::Image EveryLineChanged(const fli_test::Image& before, int phase, int spacing) {
  fli_test::Image after = before;
  int scale = spacing / 40;
  for (int y = 0; y < platform::kVgaHeight; ++y) {
    for (int x = 0; x < platform::kVgaWidth; ++x) {
      int band = (x + y * 3 + phase * 5 * scale) % spacing;
      if (band < 6 * scale) after.pixels[size_t(y * platform::kVgaWidth + x)] = uint8_t(x * 7 + y);
      if (band >= 20 * scale && band < 30 * scale) {
        after.pixels[size_t(y * platform::kVgaWidth + x)] = 200;
      }
    }
  }
  return after;
}

Bytes EveryLineDelta(int count, int spacing) {
  std::vector<fli_test::Image> images{fli_test::TestImages(1)[0]};
  for (int k = 1; k < count; ++k) images.push_back(EveryLineChanged(images.back(), k, spacing));
  Frames whole = Split(fli_test::Animation(images, false));
  // Frame 1 is a full picture; the rest change every line.
  whole.file.erase(whole.file.begin() + ptrdiff_t(whole.starts[0]),
                   whole.file.begin() + ptrdiff_t(whole.starts[1]));
  return whole.file;
}

Bytes EveryLineByteRun(int count) {
  std::vector<fli_test::Image> images = fli_test::TestImages(count);
  std::vector<Bytes> frames;
  for (const fli_test::Image& image : images) {
    frames.push_back(fli_test::Frame({fli_test::ByteRunChunk(image.pixels.data())}));
  }
  return fli_test::File(uint16_t(count), frames);
}

// The best of a few rounds: what a frame's worth of plain copying costs.
double MemcpySeconds() {
  static uint8_t from[platform::kVgaBytes];
  static uint8_t to[platform::kVgaBytes];
  std::memset(from, 7, sizeof from);
  double best = 1;
  for (int round = 0; round < 20; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < 200; ++k) {
      from[k] = uint8_t(k);
      std::memcpy(to, from, sizeof to);
      benchmark::DoNotOptimize(to);
      benchmark::ClobberMemory();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds / 200 < best) best = seconds / 200;
  }
  return best;
}

double gMemcpySeconds = 0;

void Decode(benchmark::State& state, const Frames& f) {
  if (f.starts.empty()) {
    state.SkipWithError("no frames");
    return;
  }
  static uint8_t pixels[platform::kVgaBytes];
  static uint8_t dac[platform::kDacBytes];
  size_t k = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    size_t at = f.starts[k];
    platform::fli_decode_frame(&f.file[at], f.file.size() - at, pixels, dac, nullptr, f.picture);
    benchmark::DoNotOptimize(pixels[0]);
    k = k + 1 < f.starts.size() ? k + 1 : 0;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["frames"] = double(f.starts.size());
  state.counters["memcpy_us"] = gMemcpySeconds * 1e6;
  state.counters["x_memcpy"] = seconds / double(state.iterations()) / gMemcpySeconds;
}

void Register(const std::string& name, const Frames& frames) {
  benchmark::RegisterBenchmark(name.c_str(), [&frames](benchmark::State& state) {
    Decode(state, frames);
  })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gMemcpySeconds = MemcpySeconds();
  static const Frames every_type = Split(EveryChunkType(120));
  static const Frames line_deltas = [] {
    Frames f = Split(fli_test::Animation(fli_test::TestImages(120)));
    f.starts.erase(f.starts.begin());  // frame 1 is a full picture
    return f;
  }();
  static const Frames every_line_delta = Split(EveryLineDelta(60, 40));
  static const Frames every_line_delta_8 = Split(EveryLineDelta(60, 80));
  static const Frames every_line_delta_4 = Split(EveryLineDelta(60, 160));
  static const Frames every_line_byte_run = Split(EveryLineByteRun(20));
  static const Frames shared = Split(ReadFile(ARTKIT_TESTDATA "/fli/a.fli"));
  Register("TestEncoderEveryChunkType", every_type);
  Register("TestEncoderLineDeltaOnly", line_deltas);
  Register("EveryLineLineDelta", every_line_delta);
  Register("EveryLineLineDelta8PacketsALine", every_line_delta_8);
  Register("EveryLineLineDelta4PacketsALine", every_line_delta_4);
  Register("EveryLineByteRun", every_line_byte_run);
  if (!shared.starts.empty()) Register("SharedTestAnimation", shared);
  static std::vector<Frames> named;
  named.reserve(size_t(argc));
  for (int k = 1; k < argc; ++k) {
    named.push_back(Split(ReadFile(argv[k])));
    if (named.back().starts.empty()) {
      std::fprintf(stderr, "fli_bench: %s: no frames of a known animation format\n", argv[k]);
      return 2;
    }
    Register(argv[k], named.back());
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
