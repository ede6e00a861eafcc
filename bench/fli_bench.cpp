// Decoding whole animations in memory, one frame an iteration: the time per
// iteration is the time per frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/vga/fli_kit.h"
#include "platform/vga/vga13.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Frames {
  Bytes file;
  std::vector<size_t> starts;  // offsets of the frames, ring frame included
};

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

Frames Split(Bytes file) {
  Frames f{std::move(file), {}};
  size_t at = platform::kFliHeaderBytes;
  while (at + platform::kFliFrameHeaderBytes <= f.file.size()) {
    uint32_t size = Le32(&f.file[at]);
    if (size < platform::kFliFrameHeaderBytes || size > f.file.size() - at) break;
    f.starts.push_back(at);
    at += size;
  }
  return f;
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

void Decode(benchmark::State& state, const Frames& f) {
  if (f.starts.empty()) {
    state.SkipWithError("no frames");
    return;
  }
  static uint8_t pixels[platform::kVgaBytes];
  static uint8_t dac[platform::kDacBytes];
  size_t k = 0;
  for (auto _ : state) {
    size_t at = f.starts[k];
    platform::fli_decode_frame(&f.file[at], f.file.size() - at, pixels, dac);
    benchmark::DoNotOptimize(pixels[0]);
    k = k + 1 < f.starts.size() ? k + 1 : 0;
  }
  state.counters["frames"] = double(f.starts.size());
}

void BM_TestEncoderEveryChunkType(benchmark::State& state) {
  static const Frames f = Split(EveryChunkType(120));
  Decode(state, f);
}
BENCHMARK(BM_TestEncoderEveryChunkType);

void BM_TestEncoderLineDeltaOnly(benchmark::State& state) {
  static const Frames f = Split(fli_test::Animation(fli_test::TestImages(120)));
  // Frame 1 is a full picture; the rest are deltas.
  Frames deltas = f;
  deltas.starts.erase(deltas.starts.begin());
  Decode(state, deltas);
}
BENCHMARK(BM_TestEncoderLineDeltaOnly);

void BM_RealAnimation(benchmark::State& state) {
  static const Frames f = [] {
    std::ifstream in(ARTKIT_TESTDATA "/fli/a.fli", std::ios::binary);
    return Split(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }();
  if (f.starts.empty()) {
    state.SkipWithError("../shared/testdata/fli/a.fli is not there");
    return;
  }
  Decode(state, f);
}
BENCHMARK(BM_RealAnimation);

void BM_FullByteRunFrame(benchmark::State& state) {
  static const Frames f = [] {
    std::vector<fli_test::Image> images = fli_test::TestImages(1);
    return Split(fli_test::File(
        1, {fli_test::FrameBetween(fli_test::Image{}, images[0], fli_test::Coding::kByteRun)}));
  }();
  Decode(state, f);
}
BENCHMARK(BM_FullByteRunFrame);

}  // namespace

BENCHMARK_MAIN();
