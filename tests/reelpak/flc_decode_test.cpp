// Frames of the later animation format (magic 0xAF12): pictures up to the
// screen's size, centred on it, with the format's own chunk types.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vga/fli_kit.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using fli_test::Bytes;

constexpr int kScreenW = 320;
constexpr int kScreenH = 200;
// The screen is filled with this before decoding, so a pixel written outside the picture shows up
// as a changed value.
constexpr uint8_t kOutside = 0xEE;  // what the screen holds around the picture

// A picture of its own size and a palette of 6-bit values.
struct Picture {
  // pixels holds width * height bytes, row after row. dac is 256 entries of three values and stays
  // zero when an initializer stops at pixels.
  int width;
  int height;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> dac = std::vector<uint8_t>(768, 0);
};

// Distinct pictures: stripes, a moving block of noise, a few lone pixels at
// the right edge (so odd widths change their last pixel).
Picture MakePicture(int width, int height, int k) {
  Picture p{width, height, std::vector<uint8_t>(size_t(width * height))};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Bands 9 pixels wide and 5 lines high that shift with k. The value wraps at 256: x = 319, y
      // = 199, k = 8 gives 82 * 5 = 410, stored as 154.
      uint8_t v = uint8_t((x / 9 + y / 5 + k) * 5);
      if (y >= (k * 13) % height && y < (k * 13) % height + 7 && x > k * 3) {
        v = uint8_t(k * 41 + (x * 11 ^ y * 7));
      }
      // Set last, so it wins over stripes and noise. On an odd width the last column has no
      // partner to form a word, which is what the word delta's last-pixel opcode is for.
      if (x == width - 1 && y % 4 == k % 4) v = uint8_t(200 + k);
      p.pixels[size_t(y * width + x)] = v;
    }
  }
  // The remainder keeps values in the 6-bit range 0 to 63.
  for (int i = 0; i < 768; ++i) p.dac[size_t(i)] = uint8_t((i * 5 + k * 3) % 64);
  return p;
}

// The screen as it must look: the picture with its top-left corner at
// ((320 - width) / 2, (200 - height) / 2), the rest as it was.
std::vector<uint8_t> Placed(const Picture& p) {
  std::vector<uint8_t> screen(size_t(kScreenW * kScreenH), kOutside);
  // Odd margins round down: a 201 x 121 picture starts at x = 59, y = 39.
  int left = (kScreenW - p.width) / 2;
  int top = (kScreenH - p.height) / 2;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      screen[size_t((top + y) * kScreenW + left + x)] = p.pixels[size_t(y * p.width + x)];
    }
  }
  return screen;
}

// Screen and palette as the decoder sees them. They persist from one Decode to the next, so delta
// frames build on what earlier frames drew.
struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kScreenW * kScreenH), kOutside);
  std::vector<uint8_t> dac = std::vector<uint8_t>(768, 0);
  platform::fli_picture picture;
  Screen(int width, int height, bool flc = true) {
    picture.width = uint16_t(width);
    picture.height = uint16_t(height);
    picture.flc = flc;
  }
  // Returns the decoder's own result, 0 for a frame it took. A damaged frame can also give 0, and
  // only intact tells the difference; pass it where that matters.
  int Decode(const Bytes& frame, bool* intact = nullptr) {
    // An exactly sized copy, so that a read past the frame is caught.
    std::vector<uint8_t> copy(frame);
    return platform::fli_decode_frame(copy.data(), copy.size(), pixels.data(), dac.data(), intact,
                                      picture);
  }
};

// The 8-bit palette a 256-level chunk carries for a 6-bit one.
std::vector<uint8_t> EightBit(const std::vector<uint8_t>& dac) {
  std::vector<uint8_t> rgb(dac.size());
  // Repeating the top two bits at the bottom spreads 0-63 over 0-255: 63 becomes 255 and 32
  // becomes 130. Shifting right by 2 gives the 6-bit value back, so the tests can compare with the
  // original dac.
  for (size_t i = 0; i < dac.size(); ++i) rgb[i] = uint8_t(dac[i] << 2 | dac[i] >> 4);
  return rgb;
}

enum class Coding { kByteRun, kLineDelta, kWordDelta, kCopy };

// Only the two delta codings use before, which must be what the screen shows at that moment; byte
// run and copy carry the whole picture.
Bytes PictureChunk(const Picture& before, const Picture& after, Coding coding) {
  int w = after.width;
  int h = after.height;
  switch (coding) {
    case Coding::kByteRun: return fli_test::ByteRunChunk(after.pixels.data(), w, h);
    case Coding::kLineDelta:
      return fli_test::LineDeltaChunk(before.pixels.data(), after.pixels.data(), w, h);
    case Coding::kWordDelta:
      return fli_test::WordDeltaChunk(before.pixels.data(), after.pixels.data(), w, h);
    case Coding::kCopy: return fli_test::CopyChunk(after.pixels.data(), w, h);
  }
  // Reached only by a value outside the enum, as the switch covers its four names.
  return {};
}

TEST(FlcDecoder, EveryChunkTypeOnPicturesOfManySizesLandsCentredPixelForPixel) {
  struct Size {
    int width;
    int height;
  };
  for (Size size : {Size{320, 200}, Size{201, 121}, Size{64, 200}, Size{320, 7}, Size{1, 1},
                    Size{2, 3}, Size{255, 199}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    Screen s(size.width, size.height);
    std::vector<Picture> pictures;
    for (int k = 0; k < 9; ++k) pictures.push_back(MakePicture(size.width, size.height, k));
    bool intact = false;
    // Frame 1: a 256-level palette and a byte run.
    ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Colour256Chunk(EightBit(pictures[0].dac).data()),
                                        PictureChunk(pictures[0], pictures[0], Coding::kByteRun)}),
                       &intact),
              0);
    EXPECT_TRUE(intact);
    ASSERT_EQ(s.pixels, Placed(pictures[0]));
    ASSERT_EQ(s.dac, pictures[0].dac);
    // One coding for each step from picture k - 1 to picture k, eight for nine pictures. Both
    // deltas also follow whole-picture chunks and each other.
    const Coding codings[] = {Coding::kWordDelta, Coding::kLineDelta, Coding::kWordDelta,
                              Coding::kCopy,      Coding::kByteRun,   Coding::kWordDelta,
                              Coding::kLineDelta, Coding::kWordDelta};
    for (size_t k = 1; k < pictures.size(); ++k) {
      SCOPED_TRACE(k);
      // The palette changes by 6-bit and by 8-bit chunks in turn.
      Bytes colour = k % 2 == 0 ? fli_test::FullColourChunk(pictures[k].dac.data())
                                : fli_test::Colour256Chunk(EightBit(pictures[k].dac).data());
      ASSERT_EQ(s.Decode(fli_test::Frame(
                             {colour, PictureChunk(pictures[k - 1], pictures[k], codings[k - 1])}),
                         &intact),
                0);
      EXPECT_TRUE(intact);
      // ASSERT rather than EXPECT: the next delta assumes this picture is on the screen, so after
      // one mismatch the later ones would mean nothing.
      ASSERT_EQ(s.pixels, Placed(pictures[k]));
      ASSERT_EQ(s.dac, pictures[k].dac);
    }
    // Black clears the picture's own area only; Placed still expects kOutside around it.
    Picture black = pictures.back();
    std::fill(black.pixels.begin(), black.pixels.end(), 0);
    ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::BlackChunk()})), 0);
    ASSERT_EQ(s.pixels, Placed(black));
  }
}

// The word delta's opcodes written out by hand on a 5 x 4 picture.
TEST(FlcDecoder, WordDeltaSkipsLinesSetsTheLastPixelAndCopiesOrRepeatsWords) {
  // Five pixels a line are two words and one odd pixel, which only the last-pixel opcode can reach
  // here.
  Screen s(5, 4);
  Bytes data;
  // Skipped lines are not counted: the lines with packets are 1 and 3.
  fli_test::Put16(data, 2);       // two lines with packets
  fli_test::Put16(data, 0xFFFF);  // skip one line
  fli_test::Put16(data, 0x8000 | 0x77);
  fli_test::Put16(data, 1);                                 // line 1: one packet
  data.insert(data.end(), {2, 1, 9, 8});                    // skip 2 pixels, copy one word
  fli_test::Put16(data, 0xFFFF);                            // skip line 2
  fli_test::Put16(data, 1);                                 // line 3
  data.insert(data.end(), {0, uint8_t(int8_t(-2)), 4, 5});  // the word 4 5 twice
  bool intact = false;
  ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Chunk(platform::kFlcWordDelta, data)}), &intact),
            0);
  EXPECT_TRUE(intact);
  // A delta leaves untouched pixels as they were, and this screen started as kOutside, so the
  // expected picture does too.
  Picture want{5, 4, std::vector<uint8_t>(20, kOutside)};
  want.pixels[5 + 2] = 9;
  want.pixels[5 + 3] = 8;
  want.pixels[5 + 4] = 0x77;
  for (int x = 0; x < 4; ++x) want.pixels[size_t(15 + x)] = x % 2 == 0 ? 4 : 5;
  EXPECT_EQ(s.pixels, Placed(want));
}

TEST(FlcDecoder, TheFirstFormatKeepsSkippingTheLaterFormatsChunkTypes) {
  Screen s(320, 200, false);
  std::vector<uint8_t> rgb(768, 0xFC);
  Bytes words;
  fli_test::Put16(words, 1);
  fli_test::Put16(words, 1);
  words.insert(words.end(), {0, uint8_t(int8_t(-100)), 1, 2});
  ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Colour256Chunk(rgb.data()),
                                      fli_test::Chunk(platform::kFlcWordDelta, words)})),
            0);
  EXPECT_EQ(s.pixels, std::vector<uint8_t>(size_t(kScreenW * kScreenH), kOutside));
  EXPECT_EQ(s.dac, std::vector<uint8_t>(768, 0));
}

// Every count is untrusted: on a picture smaller than the screen nothing
// lands outside it, whatever the chunk says.
TEST(FlcDecoder, UntrustedCountsStayInsideThePicture) {
  struct Case {
    const char* what;
    uint16_t type;
    Bytes data;
  };
  Bytes word_run_past_line;
  fli_test::Put16(word_run_past_line, 1);
  fli_test::Put16(word_run_past_line, 2);
  // From x = 8 the word is repeated 120 times, 240 pixels where the 33-wide picture has 25 left.
  // The second packet then skips 250 more and copies 100 words, whose 200 bytes are all there, so
  // only the line's end can stop it.
  word_run_past_line.insert(word_run_past_line.end(), {8, uint8_t(int8_t(-120)), 1, 2});
  word_run_past_line.insert(word_run_past_line.end(), {250, 100});
  word_run_past_line.insert(word_run_past_line.end(), 200, 3);
  Bytes word_skip_past_bottom;
  fli_test::Put16(word_skip_past_bottom, 3);
  // As a signed 16-bit number 0xC000 is -16384, and a negative opcode skips that many lines.
  fli_test::Put16(word_skip_past_bottom, 0xC000);  // 16384 lines down
  fli_test::Put16(word_skip_past_bottom, 1);
  word_skip_past_bottom.insert(word_skip_past_bottom.end(), {0, 1, 1, 1});
  Bytes word_lines_past_bottom;
  // 60000 lines are claimed, 80 are supplied and the picture has 10.
  fli_test::Put16(word_lines_past_bottom, 60000);
  for (int l = 0; l < 80; ++l) {
    fli_test::Put16(word_lines_past_bottom, 1);
    word_lines_past_bottom.insert(word_lines_past_bottom.end(), {0, 1, 6, 6});
  }
  Bytes word_undefined_opcode;
  fli_test::Put16(word_undefined_opcode, 1);
  // Top bits 01 are neither a packet count (00), a last pixel (10) nor a skip (11).
  fli_test::Put16(word_undefined_opcode, 0x4001);
  Bytes word_cut_short;
  fli_test::Put16(word_cut_short, 1);
  fli_test::Put16(word_cut_short, 1);
  // 100 words are promised and three bytes follow, so the copy must stop at the end of the chunk.
  word_cut_short.insert(word_cut_short.end(), {0, 100, 1, 2, 3});
  Bytes last_pixel_below;
  fli_test::Put16(last_pixel_below, 1);
  fli_test::Put16(last_pixel_below, 0xFF00);  // 256 lines down
  // The last pixel is written without a packet, so it needs its own check that the line is inside
  // the picture.
  fli_test::Put16(last_pixel_below, 0x8000 | 5);
  Bytes line_run_past_line;
  // The line delta starts with the first line, here 2, and then the number of lines. The first
  // packet skips 30 pixels and repeats 4 ninety times, up to x = 120.
  fli_test::Put16(line_run_past_line, 2);
  fli_test::Put16(line_run_past_line, 1);
  line_run_past_line.insert(line_run_past_line.end(), {2, 30, uint8_t(int8_t(-90)), 4, 200, 5});
  line_run_past_line.insert(line_run_past_line.end(), 5, 4);
  Bytes line_skip_past_bottom;
  fli_test::Put16(line_skip_past_bottom, 50);
  fli_test::Put16(line_skip_past_bottom, 1);
  line_skip_past_bottom.insert(line_skip_past_bottom.end(), {1, 0, 1, 5});
  Bytes byte_run_past_line;
  // One packet a line that repeats 6 for 127 pixels on a width of 33, and 40 such lines for a
  // height of 10.
  for (int y = 0; y < 40; ++y) byte_run_past_line.insert(byte_run_past_line.end(), {1, 127, 6});
  Bytes colour_past_255;
  fli_test::Put16(colour_past_255, 1);
  // Entries 250 to 269 are asked for, and 20 * 3 = 60 bytes are supplied, so the data does not run
  // out before the palette does.
  colour_past_255.insert(colour_past_255.end(), {250, 20});
  colour_past_255.insert(colour_past_255.end(), 60, 0xFF);
  const Case cases[] = {
      {"word run past the line's end", platform::kFlcWordDelta, word_run_past_line},
      {"word delta skipping past the bottom", platform::kFlcWordDelta, word_skip_past_bottom},
      {"word delta lines past the bottom", platform::kFlcWordDelta, word_lines_past_bottom},
      {"undefined word delta opcode", platform::kFlcWordDelta, word_undefined_opcode},
      {"word copy cut short", platform::kFlcWordDelta, word_cut_short},
      {"last pixel of a line below the picture", platform::kFlcWordDelta, last_pixel_below},
      {"line delta run past the line's end", platform::kFliLineDelta, line_run_past_line},
      {"line delta skipping past the bottom", platform::kFliLineDelta, line_skip_past_bottom},
      {"byte run past the line's end", platform::kFliByteRun, byte_run_past_line},
      {"copy longer than the picture", platform::kFliCopy, Bytes(5000, 8)},
      {"256-level colours past entry 255", platform::kFlcColour256, colour_past_255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(33, 10);
    // Starts true, so the check below passes only if the decoder clears it.
    bool intact = true;
    EXPECT_EQ(s.Decode(fli_test::Frame({fli_test::Chunk(c.type, c.data)}), &intact), 0);
    EXPECT_FALSE(intact);
    // Zero differs from kOutside, so the cells of around that still hold kOutside are exactly
    // those outside the picture. What lands inside is not checked here.
    Picture inside{33, 10, std::vector<uint8_t>(330, 0)};
    std::vector<uint8_t> around = Placed(inside);
    for (size_t i = 0; i < around.size(); ++i) {
      if (around[i] == kOutside) {
        ASSERT_EQ(s.pixels[i], kOutside) << "pixel " << i;
      }
    }
    // The colour chunk may set entries 250 to 255. An index that wrapped past 255 would land in
    // the low entries, which must stay zero.
    for (size_t i = 0; i < 250 * 3; ++i) ASSERT_EQ(s.dac[i], 0) << "entry " << i / 3;
  }
}

TEST(FlcDecoder, WhatIsCutAtTheLineEndShowsAndTheRestIsKept) {
  Screen s(33, 10);
  Bytes data;
  fli_test::Put16(data, 1);
  fli_test::Put16(data, 1);
  // Four words are eight pixels, x = 28 to 35. The third word's second half would be x = 33, so
  // its first half still shows at x = 32 as 1.
  data.insert(data.end(), {28, uint8_t(int8_t(-4)), 1, 2});  // words from x = 28: 28-32 shown
  ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Chunk(platform::kFlcWordDelta, data)})), 0);
  Picture want{33, 10, std::vector<uint8_t>(330, kOutside)};
  for (int x = 28; x < 33; ++x) want.pixels[size_t(x)] = x % 2 == 0 ? 1 : 2;
  EXPECT_EQ(s.pixels, Placed(want));
}

TEST(FlcHeader, PicturesUpToTheScreenAreTakenLargerOnesAreTheWrongResolution) {
  struct Case {
    uint16_t magic;
    uint16_t width;
    uint16_t height;
    uint16_t depth;
    int result;
    // Compared only when result is 0; the refused headers leave it empty.
    platform::fli_picture picture;
  };
  const Case cases[] = {
      {0xAF11, 640, 480, 8, 0, {320, 200, false}},  // the first format: always the screen
      {0xAF11, 0, 0, 0, 0, {320, 200, false}},
      {0xAF12, 320, 200, 8, 0, {320, 200, true}},
      {0xAF12, 100, 50, 8, 0, {100, 50, true}},
      {0xAF12, 1, 1, 0, 0, {1, 1, true}},
      {0xAF12, 321, 200, 8, platform::kFliWrongResolution, {}},
      {0xAF12, 320, 201, 8, platform::kFliWrongResolution, {}},
      {0xAF12, 640, 480, 8, platform::kFliWrongResolution, {}},
      {0xAF12, 0, 100, 8, platform::kFliWrongResolution, {}},
      {0xAF12, 320, 200, 16, platform::kFliWrongType, {}},
      {0xAF13, 320, 200, 8, platform::kFliWrongType, {}},
  };
  // Depth 0 passes as well as 8, but 16 is a wrong type rather than a wrong resolution. A zero
  // width is refused like one that is too large.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.magic << std::dec << " " << c.width << " x "
                                    << c.height << " x " << c.depth);
    // Zeroed, so the fields not set below hold known values.
    platform::fli_header header{};
    header.magic = c.magic;
    header.width = c.width;
    header.height = c.height;
    header.depth = c.depth;
    platform::fli_picture picture;
    ASSERT_EQ(platform::fli_picture_of(header, picture), c.result);
    if (c.result != 0) continue;
    EXPECT_EQ(picture.width, c.picture.width);
    EXPECT_EQ(picture.height, c.picture.height);
    EXPECT_EQ(picture.flc, c.picture.flc);
  }
}

}  // namespace
