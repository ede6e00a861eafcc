// The kit's decoder against a plain one of the tests' own, a pixel at a time
// and every count checked where it is read, on random and damaged frames:
// the kit takes shortcuts while a line's packets have room and data to
// spare, and whatever path a packet takes the picture must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/vga/fli_kit.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using fli_test::Bytes;

constexpr int W = platform::kVgaWidth;
constexpr int H = platform::kVgaHeight;

// One line of the picture: pixels past its width are not written.
struct Line {
  uint8_t* row;
  size_t width;
  void Put(size_t x, uint8_t v) const {
    if (x < width) row[x] = v;
  }
};

struct Picture {
  uint8_t* origin;
  size_t width;
  size_t height;
  Line At(size_t y) const { return {origin + y * W, width}; }
};

// Packets of a line delta (unit 1) or word delta (unit 2). False when the
// data ends.
bool ReferencePackets(const Bytes& d, size_t& at, unsigned packets, size_t unit, Line line) {
  size_t x = 0;
  for (unsigned k = 0; k < packets; ++k) {
    if (at + 2 > d.size()) return false;
    x += d[at];
    int size = int8_t(d[at + 1]);
    at += 2;
    if (size > 0) {
      for (size_t i = 0; i < size_t(size) * unit; ++i) {
        if (at >= d.size()) return false;
        line.Put(x++, d[at++]);
      }
    } else if (size < 0) {
      if (at + unit > d.size()) return false;
      for (size_t i = 0; i < size_t(-size) * unit; ++i) line.Put(x++, d[at + i % unit]);
      at += unit;
    }
  }
  return true;
}

void ReferenceLineDelta(const Bytes& d, Picture pic) {
  if (d.size() < 4) return;
  size_t y = d[0] | d[1] << 8;
  unsigned lines = d[2] | d[3] << 8;
  size_t at = 4;
  for (unsigned l = 0; l < lines; ++l, ++y) {
    if (at >= d.size() || y >= pic.height) return;
    unsigned packets = d[at++];
    if (!ReferencePackets(d, at, packets, 1, pic.At(y))) return;
  }
}

void ReferenceByteRun(const Bytes& d, Picture pic) {
  size_t at = 0;
  for (size_t y = 0; y < pic.height; ++y) {
    if (at >= d.size()) return;
    ++at;  // the line's packet count, not relied on
    Line line = pic.At(y);
    size_t x = 0;
    while (x < pic.width) {
      if (at >= d.size()) return;
      int size = int8_t(d[at++]);
      if (size > 0) {
        if (at >= d.size()) return;
        for (int i = 0; i < size; ++i) line.Put(x++, d[at]);
        ++at;
      } else {
        for (int i = 0; i < -size; ++i) {
          if (at >= d.size()) return;
          line.Put(x++, d[at++]);
        }
      }
    }
  }
}

void ReferenceWordDelta(const Bytes& d, Picture pic) {
  if (d.size() < 2) return;
  unsigned lines = d[0] | d[1] << 8;
  size_t at = 2;
  size_t y = 0;
  for (unsigned l = 0; l < lines; ++l, ++y) {
    unsigned packets = 0;
    for (;;) {
      if (at + 2 > d.size()) return;
      unsigned word = d[at] | d[at + 1] << 8;
      at += 2;
      if (word >= 0xC000) {
        y += 0x10000 - word;
      } else if (word >= 0x8000) {
        if (y < pic.height && pic.width > 0) pic.At(y).row[pic.width - 1] = uint8_t(word);
      } else if (word >= 0x4000) {
        return;
      } else {
        packets = word;
        break;
      }
    }
    if (y >= pic.height) return;
    if (!ReferencePackets(d, at, packets, 2, pic.At(y))) return;
  }
}

struct Case {
  uint16_t type;
  int width;
  int height;
  bool flc;
};

// Pictures that change in stretches of every length a packet can have, with
// repeats (to be filled) and noise (to be copied), over a random start.
std::vector<uint8_t> RandomPicture(std::mt19937& rng, const std::vector<uint8_t>& before, int w,
                                   int h) {
  std::vector<uint8_t> after = before;
  for (int y = 0; y < h; ++y) {
    int x = int(rng() % 8);
    while (x < w) {
      int len = int(rng() % 4 == 0 ? rng() % 300 : rng() % 20) + 1;
      int kind = int(rng() % 3);  // unchanged, one value, noise
      uint8_t value = uint8_t(rng());
      for (int i = 0; i < len && x < w; ++i, ++x) {
        if (kind == 1) after[size_t(y * w + x)] = value;
        if (kind == 2) after[size_t(y * w + x)] = uint8_t(rng());
      }
    }
  }
  return after;
}

Bytes ChunkData(const Case& c, std::mt19937& rng) {
  std::vector<uint8_t> before(size_t(c.width * c.height));
  for (uint8_t& b : before) b = uint8_t(rng() % 4);
  std::vector<uint8_t> after = RandomPicture(rng, before, c.width, c.height);
  Bytes chunk = c.type == platform::kFliByteRun
                    ? fli_test::ByteRunChunk(after.data(), c.width, c.height)
                : c.type == platform::kFliLineDelta
                    ? fli_test::LineDeltaChunk(before.data(), after.data(), c.width, c.height)
                    : fli_test::WordDeltaChunk(before.data(), after.data(), c.width, c.height);
  return Bytes(chunk.begin() + 6, chunk.end());
}

void Damage(Bytes& d, std::mt19937& rng, int how) {
  if (d.empty()) return;
  if (how == 1) d.resize(rng() % d.size());  // cut short anywhere
  if (how == 2) {
    for (int k = 0; k < 4; ++k) d[rng() % d.size()] = uint8_t(rng());
  }
  if (how == 3) {
    // Sizes made large and skips long: packets that cross the line's end.
    for (int k = 0; k < 16; ++k) d[rng() % d.size()] = uint8_t(rng() % 2 ? 0x7F : 0xFF);
  }
  if (how == 4) {
    // Zeros from anywhere on, as in a file cut short and padded: empty
    // packets until the data ends, part of the way along a line.
    std::fill(d.begin() + ptrdiff_t(rng() % d.size()), d.end(), uint8_t(0));
  }
}

// Decodes the chunk data onto a random screen with the kit and with the plain
// decoder, and compares the whole screen.
void ExpectThePlainDecodersPicture(const Case& c, const Bytes& data, std::mt19937& rng) {
  std::vector<uint8_t> start(platform::kVgaBytes);
  for (uint8_t& b : start) b = uint8_t(rng());
  std::vector<uint8_t> expected = start;
  Picture pic{expected.data() + (H - c.height) / 2 * W + (W - c.width) / 2, size_t(c.width),
              size_t(c.height)};
  if (c.type == platform::kFliByteRun) ReferenceByteRun(data, pic);
  if (c.type == platform::kFliLineDelta) ReferenceLineDelta(data, pic);
  if (c.type == platform::kFlcWordDelta) ReferenceWordDelta(data, pic);

  std::vector<uint8_t> pixels = start;
  std::vector<uint8_t> dac(platform::kDacBytes);
  Bytes frame = fli_test::Frame({fli_test::Chunk(c.type, data)});
  platform::fli_picture picture{uint16_t(c.width), uint16_t(c.height), c.flc};
  ASSERT_EQ(platform::fli_decode_frame(frame.data(), frame.size(), pixels.data(), dac.data(),
                                       nullptr, picture),
            platform::kFliOk);
  ASSERT_EQ(pixels, expected);
}

TEST(FliReference, RandomAndDamagedFramesGiveThePlainDecodersPicture) {
  const Case cases[] = {
      {platform::kFliLineDelta, W, H, false},    {platform::kFliByteRun, W, H, false},
      {platform::kFliLineDelta, 201, 121, true}, {platform::kFliByteRun, 201, 121, true},
      {platform::kFliLineDelta, 7, 40, true},    {platform::kFliByteRun, 1, 30, true},
      {platform::kFlcWordDelta, W, H, true},     {platform::kFlcWordDelta, 201, 121, true},
      {platform::kFlcWordDelta, 7, 40, true},
  };
  std::mt19937 rng(15);
  for (const Case& c : cases) {
    for (int round = 0; round < 25; ++round) {
      SCOPED_TRACE(testing::Message()
                   << "type " << c.type << " " << c.width << "x" << c.height << " round " << round);
      Bytes data = ChunkData(c, rng);
      Damage(data, rng, round % 5);
      ExpectThePlainDecodersPicture(c, data, rng);
    }
  }
}

// Every line ends with a run one pixel longer than the line has room for, and
// the data goes on long enough for the quick ways: the run stops at the
// line's end whatever its kind and length.
TEST(FliReference, ARunOnePixelPastTheLineEndStopsThere) {
  std::mt19937 rng(16);
  for (int width : {W, 201}) {
    for (int run : {1, 5, 16, 17, 40}) {
      for (bool fill : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << width << " wide, runs of " << run << (fill ? " filled" : " copied"));
        Bytes runs;
        Bytes deltas{0, 0, uint8_t(H), 0};  // from line 0, all lines
        for (int y = 0; y < H; ++y) {
          runs.push_back(0);  // the line's packet count, not used
          deltas.push_back(uint8_t((width + run - 1) / run));
          for (int x = 0; x < width;) {
            int n = std::min(run, width - x);
            if (x + n == width) ++n;  // the last run of the line crosses its end
            uint8_t value = uint8_t(rng());
            deltas.push_back(0);
            if (fill) {
              runs.push_back(uint8_t(n));
              runs.push_back(value);
              deltas.push_back(uint8_t(-n));
              deltas.push_back(value);
            } else {
              runs.push_back(uint8_t(-n));
              deltas.push_back(uint8_t(n));
              for (int i = 0; i < n; ++i) {
                uint8_t v = uint8_t(rng());
                runs.push_back(v);
                deltas.push_back(v);
              }
            }
            x += n;
          }
        }
        bool flc = width != W;
        ExpectThePlainDecodersPicture({platform::kFliByteRun, width, H, flc}, runs, rng);
        // A line delta holds at most 255 packets a line.
        if ((width + run - 1) / run <= 255) {
          ExpectThePlainDecodersPicture({platform::kFliLineDelta, width, H, flc}, deltas, rng);
        }
      }
    }
  }
}

}  // namespace
