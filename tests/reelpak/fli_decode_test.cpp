#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/vga/fli_kit.h"
#include "tests/reelpak/fli_encoder.h"

namespace {

using fli_test::Bytes;
using fli_test::Coding;
using fli_test::Image;

constexpr int W = platform::kVgaWidth;

// Both buffers start at zero, just like a default Image, so a frame built from Image{} is a valid
// first frame for a new Screen. Decode changes them in place and they carry over to the next call.
struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(platform::kVgaBytes, 0);
  std::vector<uint8_t> dac = std::vector<uint8_t>(platform::kDacBytes, 0);
  // Left out, intact reaches the decoder as a null pointer, so the decoder has to work without a
  // place to report to.
  int Decode(const Bytes& frame, bool* intact = nullptr) {
    return platform::fli_decode_frame(frame.data(), frame.size(), pixels.data(), dac.data(),
                                      intact);
  }
};

// A failed ASSERT here returns from this helper only; the calling test goes on with its next
// statement. The palette is copied into a vector because Image keeps it in an array, which does
// not compare with a vector.
void ExpectShows(const Screen& s, const Image& image) {
  ASSERT_EQ(s.pixels, image.pixels);
  ASSERT_EQ(s.dac, std::vector<uint8_t>(image.dac.begin(), image.dac.end()));
}

TEST(FliDecoder, EveryCodingOfEveryChunkTypeGivesTheEncodedImages) {
  std::vector<Image> images = fli_test::TestImages(8);
  // kBlack is not in the list because it can't carry a picture; it has its own test below.
  for (Coding coding : {Coding::kByteRun, Coding::kCopy, Coding::kLineDelta}) {
    SCOPED_TRACE(int(coding));
    Screen s;
    Image blank;
    bool intact = false;
    ASSERT_EQ(s.Decode(fli_test::FrameBetween(blank, images[0], coding), &intact), 0);
    EXPECT_TRUE(intact);
    ExpectShows(s, images[0]);
    // Each frame is encoded against images[k - 1], so the frames must be decoded in order on the
    // same Screen. The palette changes at k = 3 and k = 6; the other frames carry no colour chunk
    // and must leave the DAC alone.
    for (size_t k = 1; k < images.size(); ++k) {
      ASSERT_EQ(s.Decode(fli_test::FrameBetween(images[k - 1], images[k], coding), &intact), 0);
      EXPECT_TRUE(intact);
      ExpectShows(s, images[k]);
    }
  }
}

TEST(FliDecoder, BlackChunkClearsThePictureAndKeepsThePalette) {
  Image image = fli_test::TestImages(1)[0];
  Screen s;
  ASSERT_EQ(s.Decode(fli_test::FrameBetween(Image{}, image, Coding::kCopy)), 0);
  // The copy keeps the palette of image, so FrameBetween adds no colour chunk and the frame holds
  // the black chunk alone. ExpectShows then also proves that the palette survived.
  Image black = image;
  std::fill(black.pixels.begin(), black.pixels.end(), 0);
  ASSERT_EQ(s.Decode(fli_test::FrameBetween(image, black, Coding::kBlack)), 0);
  ExpectShows(s, black);
}

TEST(FliDecoder, ColourPacketsAccumulateSkipsAndCountZeroSetsAll256) {
  Screen s;
  Bytes data;
  fli_test::Put16(data, 2);
  data.insert(data.end(), {3, 2, 1, 2, 3, 4, 5, 6});  // entries 3 and 4
  data.insert(data.end(), {1, 1, 60, 61, 0x7F});      // skip 1 after 4: entry 6
  ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Chunk(platform::kFliColour, data)})), 0);
  std::vector<uint8_t> want(platform::kDacBytes, 0);
  // An entry takes three bytes, so entry 3 starts at 9 and entry 6 at 18. Entry 5, at 15 to 17, is
  // the skipped one and must still be zero.
  std::memcpy(&want[9], "\1\2\3\4\5\6", 6);
  want[18] = 60;
  want[19] = 61;
  want[20] = 63;  // the DAC keeps six bits
  EXPECT_EQ(s.dac, want);

  // The values stay below 64, so cutting them to six bits changes nothing and they can be compared
  // as they are.
  std::array<uint8_t, platform::kDacBytes> all;
  for (size_t i = 0; i < all.size(); ++i) all[i] = uint8_t(i % 64);
  ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::FullColourChunk(all.data())})), 0);
  EXPECT_EQ(s.dac, std::vector<uint8_t>(all.begin(), all.end()));
}

TEST(FliDecoder, NextChunkFollowsTheChunkSizeAndUnknownTypesAreSkipped) {
  Image image = fli_test::TestImages(1)[0];
  // A colour chunk with padding after its packets, a postage stamp and an
  // unknown type full of bytes that would be garbage as pixels.
  Bytes colour = fli_test::FullColourChunk(image.dac.data());
  colour.insert(colour.end(), {9, 9, 9});
  // The size must be written again to take in the padding: 6 + 2 + 2 + 768 bytes make 778, and 3
  // more make 781, or 0x030D. The two upper size bytes are zero already.
  colour[0] = uint8_t(colour.size());
  colour[1] = uint8_t(colour.size() >> 8);
  Bytes stamp = fli_test::Chunk(platform::kFliStamp, Bytes(100, 0xEE));
  Bytes unknown = fli_test::Chunk(77, Bytes(64000, 0xDD));
  Screen s;
  // The picture comes last on purpose: if the decoder went on from the end of the packets instead
  // of the end of the chunk, it would misread the headers that follow and never reach the byte run
  // properly.
  ASSERT_EQ(s.Decode(fli_test::Frame(
                {colour, stamp, unknown, fli_test::ByteRunChunk(image.pixels.data())})),
            0);
  ExpectShows(s, image);
}

TEST(FliDecoder, EmptyFrameLeavesTheImage) {
  Image image = fli_test::TestImages(1)[0];
  Screen s;
  ASSERT_EQ(s.Decode(fli_test::FrameBetween(Image{}, image, Coding::kByteRun)), 0);
  Bytes empty = fli_test::Frame({});
  ASSERT_EQ(empty.size(), 16u);
  bool intact = false;
  ASSERT_EQ(s.Decode(empty, &intact), 0);
  EXPECT_TRUE(intact);
  ExpectShows(s, image);
}

// Runs that would pass the end of a line are cut there: they neither wrap
// into the next line nor leave the screen.
TEST(FliDecoder, RunsPastTheLineEndAreClippedAtIt) {
  Screen s;
  Bytes delta;
  fli_test::Put16(delta, 199);  // the last line
  fli_test::Put16(delta, 1);
  delta.insert(delta.end(), {2, 250, uint8_t(int8_t(-100)), 7, 250, 50});
  delta.insert(delta.end(), 50, 8);
  bool intact = true;
  ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Chunk(platform::kFliLineDelta, delta)}), &intact),
            0);
  // Clipping is no error: the return code is 0 and only the flag tells of it.
  EXPECT_FALSE(intact);
  for (int x = 0; x < W; ++x) {
    EXPECT_EQ(s.pixels[199 * W + x], x >= 250 ? 7 : 0) << x;
  }
  EXPECT_EQ(std::count(s.pixels.begin(), s.pixels.end(), 8), 0);
}

// Each copy and repeat of 1 to 127 pixels, from odd and even places: exactly
// its pixels change, those beside it keep what they had.
TEST(FliDecoder, EveryRunLengthChangesExactlyItsPixels) {
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "repeat" : "copy");
    Screen s;
    std::fill(s.pixels.begin(), s.pixels.end(), 0xEE);
    std::vector<uint8_t> want = s.pixels;
    Bytes delta;
    fli_test::Put16(delta, 0);
    fli_test::Put16(delta, 127);
    for (int n = 1; n <= 127; ++n) {
      // Starts range from 3 to 7, so there are untouched pixels on both sides. The longest run
      // starts at 127 % 5 + 3 = 5 and ends before 132, well inside the line, so nothing is clipped
      // and intact must be true.
      int x = n % 5 + 3;
      delta.insert(delta.end(), {1, uint8_t(x), uint8_t(int8_t(repeat ? -n : n))});
      // A repeat stores one byte whatever its length, a copy stores n. The copied values rise from
      // n, so n = 3 gives 3, 4, 5 and a byte taken twice or left out would show.
      for (int i = 0; i < (repeat ? 1 : n); ++i) delta.push_back(uint8_t(n + i));
      for (int i = 0; i < n; ++i) want[size_t((n - 1) * W + x + i)] = uint8_t(repeat ? n : n + i);
    }
    bool intact = false;
    ASSERT_EQ(s.Decode(fli_test::Frame({fli_test::Chunk(platform::kFliLineDelta, delta)}), &intact),
              0);
    EXPECT_TRUE(intact);
    ASSERT_EQ(s.pixels, want);
  }
}

// There is no field for the intact flag, because it has to be false for each of these frames,
// including those that return 0.
struct Malformed {
  const char* what;
  Bytes frame;
  int result;
};

Bytes ChunkWithSize(uint16_t type, uint32_t claimed, const Bytes& data) {
  // Chunk writes a true size first, then the claim replaces it while the data stays as it was. All
  // four bytes are needed: 70000 is 0x11170 and reaches into the third.
  Bytes c = fli_test::Chunk(type, data);
  c[0] = uint8_t(claimed);
  c[1] = uint8_t(claimed >> 8);
  c[2] = uint8_t(claimed >> 16);
  c[3] = uint8_t(claimed >> 24);
  return c;
}

std::vector<Malformed> MalformedFrames() {
  Bytes many_lines;
  fli_test::Put16(many_lines, 150);
  fli_test::Put16(many_lines, 60000);  // lines past the bottom
  for (int l = 0; l < 120; ++l) many_lines.insert(many_lines.end(), {1, 0, 2, 5, 5});
  Bytes skip_beyond;
  fli_test::Put16(skip_beyond, 60000);
  fli_test::Put16(skip_beyond, 1);
  skip_beyond.insert(skip_beyond.end(), {1, 0, 1, 5});
  // The first packet covers entries 250 to 259, four more than the palette has. The second skips
  // 255 further and asks for 256 entries, so it lies wholly outside.
  Bytes colour_past_255;
  fli_test::Put16(colour_past_255, 2);
  colour_past_255.insert(colour_past_255.end(), {250, 10});
  colour_past_255.insert(colour_past_255.end(), 30, 1);
  colour_past_255.insert(colour_past_255.end(), {255, 0});
  colour_past_255.insert(colour_past_255.end(), 768, 2);
  // The first byte is taken as the packet count and the second as -120, a literal run of 120
  // bytes, of which three are left.
  Bytes brun_short(5, uint8_t(int8_t(-120)));
  Bytes copy_short(1000, 3);
  Bytes header_short = fli_test::Frame({});
  header_short.resize(10);
  Bytes no_magic = fli_test::Frame({});
  no_magic[4] = 0;
  Bytes size_below_header = fli_test::Frame({});
  size_below_header[0] = 8;
  Bytes size_beyond = fli_test::Frame({fli_test::BlackChunk()});
  size_beyond[0] = 200;
  // Damage inside a chunk gives 0, since the decoder keeps what it could use. Damage to the
  // frame's own header gives an error code.
  return {
      {"chunk larger than its frame", fli_test::Frame({ChunkWithSize(16, 70000, Bytes(500, 4))}),
       0},
      {"chunk size below its header", fli_test::Frame({ChunkWithSize(16, 3, Bytes(10, 4))}), 0},
      {"more chunks claimed than held", fli_test::Frame({fli_test::BlackChunk()}, 900), 0},
      {"line delta past the last line", fli_test::Frame({fli_test::Chunk(12, many_lines)}), 0},
      {"line delta skipping past the screen", fli_test::Frame({fli_test::Chunk(12, skip_beyond)}),
       0},
      {"colour packet past entry 255", fli_test::Frame({fli_test::Chunk(11, colour_past_255)}), 0},
      {"byte run cut short", fli_test::Frame({fli_test::Chunk(15, brun_short)}), 0},
      {"copy cut short", fli_test::Frame({fli_test::Chunk(16, copy_short)}), 0},
      {"frame header cut short", header_short, platform::kFliTooShort},
      {"no frame magic", no_magic, platform::kFliDamaged},
      {"frame size below 16", size_below_header, platform::kFliDamaged},
      {"frame size beyond the data", size_beyond, platform::kFliTooShort},
  };
}

TEST(FliDecoder, UntrustedSizesAreClippedOrRejectedNeverFollowed) {
  for (const Malformed& m : MalformedFrames()) {
    SCOPED_TRACE(m.what);
    // Exactly sized heap copies, so that a read past the frame is caught.
    std::vector<uint8_t> frame(m.frame);
    Screen s;
    // Starts as true, the opposite of what is expected, so the test fails if the decoder leaves
    // the flag unset on an early return.
    bool intact = true;
    EXPECT_EQ(s.Decode(frame, &intact), m.result);
    EXPECT_FALSE(intact);
  }
}

// Frames written out byte by byte from the published format, with nothing
// taken from the kit or the test encoder: a wrong chunk-type number or a
// misread packet shows here.
// The frame is sized once: GCC 12 takes the growth of a vector by an insert
// for a write past its end (-Warray-bounds) at -O2.
Bytes LiteralFrame(uint8_t chunks, const Bytes& chunkBytes) {
  uint32_t size = uint32_t(16 + chunkBytes.size());
  Bytes frame(size, 0);
  const uint8_t header[] = {
      uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24), 0xFA, 0xF1,
      chunks};
  std::copy(std::begin(header), std::end(header), frame.begin());
  std::copy(chunkBytes.begin(), chunkBytes.end(), frame.begin() + 16);
  return frame;
}

TEST(FliDecoder, EachChunkTypeFromLiteralBytes) {
  Screen s;
  // Type 11, colours: one packet, skip 0, two entries from entry 0.
  ASSERT_EQ(s.Decode(LiteralFrame(1, {0x10, 0, 0, 0, 0x0B, 0, 1, 0, 0, 2, 1, 2, 3, 4, 5, 6})), 0);
  std::vector<uint8_t> dac(platform::kDacBytes, 0);
  std::memcpy(dac.data(), "\1\2\3\4\5\6", 6);
  EXPECT_EQ(s.dac, dac);

  // Type 15, byte run: every line has four packets, runs of 127 x 5,
  // 127 x 6 and 64 x 7, then -2: the two bytes 9 and 8 copied.
  const Bytes line = {4, 0x7F, 5, 0x7F, 6, 0x40, 7, 0xFE, 9, 8};
  // The packets of a line add up to 127 + 127 + 64 + 2 = 320 pixels. The size bytes start as zero
  // and are filled in once all 200 lines are there: 6 + 200 * 10 = 2006.
  Bytes brun = {0, 0, 0, 0, 0x0F, 0};
  for (int y = 0; y < 200; ++y) brun.insert(brun.end(), line.begin(), line.end());
  brun[0] = uint8_t(brun.size());
  brun[1] = uint8_t(brun.size() >> 8);
  ASSERT_EQ(s.Decode(LiteralFrame(1, brun)), 0);
  std::vector<uint8_t> row(W, 0);
  std::fill(row.begin(), row.begin() + 127, 5);
  std::fill(row.begin() + 127, row.begin() + 254, 6);
  std::fill(row.begin() + 254, row.begin() + 318, 7);
  row[318] = 9;
  row[319] = 8;
  std::vector<uint8_t> picture;
  for (int y = 0; y < 200; ++y) picture.insert(picture.end(), row.begin(), row.end());
  EXPECT_EQ(s.pixels, picture);

  // Type 12, line delta: skip 10 lines, change 2. Line 10: skip 3, copy
  // 0x21 0x22; skip 1, repeat 0x33 three times. Line 11: no packets. One
  // byte of padding ends the chunk.
  ASSERT_EQ(s.Decode(LiteralFrame(1, {0x14, 0, 0, 0,    0x0C, 0, 10,   0,    2, 0,
                                      2,    3, 2, 0x21, 0x22, 1, 0xFD, 0x33, 0, 0})),
            0);
  // The expected picture is changed in place, on top of the byte run above, since the delta leaves
  // other pixels as they were. Pixel 5 is the skipped one and keeps its 5.
  picture[10 * W + 3] = 0x21;
  picture[10 * W + 4] = 0x22;
  picture[10 * W + 6] = 0x33;
  picture[10 * W + 7] = 0x33;
  picture[10 * W + 8] = 0x33;
  EXPECT_EQ(s.pixels, picture);

  // Type 14 is no chunk the format defines: skipped. Type 13, black, then
  // clears the picture and keeps the palette.
  ASSERT_EQ(s.Decode(LiteralFrame(1, {6, 0, 0, 0, 0x0E, 0})), 0);
  EXPECT_EQ(s.pixels, picture);
  ASSERT_EQ(s.Decode(LiteralFrame(1, {6, 0, 0, 0, 0x0D, 0})), 0);
  EXPECT_EQ(s.pixels, std::vector<uint8_t>(platform::kVgaBytes, 0));
  EXPECT_EQ(s.dac, dac);

  // Type 16, copy: 64,000 bytes, one per pixel.
  Bytes copy = {0x06, 0xFA, 0, 0, 0x10, 0};
  // 251 does not divide the line width, so a displaced line shows: pixel 320 must be 69, not 0
  // again.
  for (int i = 0; i < 64000; ++i) copy.push_back(uint8_t(i % 251));
  ASSERT_EQ(s.Decode(LiteralFrame(1, copy)), 0);
  for (int i = 0; i < 64000; i += 997) ASSERT_EQ(s.pixels[size_t(i)], i % 251) << i;
}

TEST(FliDecoder, ErrorMessagesCoverEveryCode) {
  const char* const texts[] = {
      "Everything seems ok",
      "Unknown error",
      "Out of memory",
      "Can't find file",
      "Can't make file (disk write-protected?)",
      "Not correct type of file",
      "File internally damaged",
      "Wrong resolution, not 320x200",
      "File too short",
      "Unable to write all of file",
      "Error during seek",
  };
  // Codes run downwards from 0, so -code is the index into texts.
  for (int code = 0; code >= -10; --code) {
    EXPECT_STREQ(platform::fli_error_message(code), texts[-code]) << code;
  }
  // Codes outside the table: a positive one counts as success, one below -10 as unknown.
  EXPECT_STREQ(platform::fli_error_message(5), "Everything seems ok");
  EXPECT_STREQ(platform::fli_error_message(-11), "Unknown error");
}

}  // namespace
