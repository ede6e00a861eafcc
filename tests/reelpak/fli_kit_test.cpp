/*
 * Checks the layers under the player one at a time: clock, retrace, frame reader, picture dumps
 * and DOS-style file calls. The timing tests run inside a headless Session whose clock moves
 * through PauseMs and WaitVgaRetrace, so they can ask for exact values. The frame tests write
 * bytes to a file, read them through a handle and compare what reaches a recording display. The
 * VGA state outlives a test, so those that use it reset it first.
 */
#include "platform/vga/fli_kit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/text/timer.h"
#include "platform/vga/dos_io.h"
#include "platform/vga/pc_clock.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_dump.h"
#include "tests/png_pixels.h"
#include "tests/reelpak/fli_encoder.h"
#include "tests/reelpak/reelpak_fixture.h"

namespace {

using platform::headless::Script;
using platform::headless::Session;
using reelpak_test::Bytes;

TEST(PlayerClock, CountsUnitsOf256TimerPeriodsFromGoclock) {
  Session session(Script{});
  // Time spent before aa_goclock must not count: measured from the session's start, the reading
  // below would be over 23,000 units.
  platform::PauseMs(5000);
  platform::aa_goclock();
  EXPECT_EQ(platform::aa_getclock(), 0u);
  platform::PauseMs(1000);
  // 1 s / (256 / 1193182 Hz) = 4660.9 units
  EXPECT_EQ(platform::aa_getclock(), 4660u);
  EXPECT_EQ(platform::aa_clock_micros(585), 125514);  // 585 x 256 / 1193182 Hz, rounded up
  uint32_t last = platform::aa_getclock();
  for (int k = 0; k < 50; ++k) {
    // A pause of 0 ms may leave the count unchanged, so the check allows equal readings but no
    // step back.
    platform::PauseMs(k % 3);
    uint32_t now = platform::aa_getclock();
    EXPECT_GE(now, last);
    last = now;
  }
}

TEST(VgaRetrace, ComesSeventyTimesASecondAndOnceForEachWait) {
  Session session(Script{});
  platform::ResetVgaState();
  std::vector<int64_t> times;
  for (int k = 0; k < 3; ++k) {
    // The first wait finds the retrace at time 0 and returns there. The second must move on to the
    // next one, not take the same retrace twice.
    platform::WaitVgaRetrace();
    times.push_back(platform::NowMicros());
  }
  // 28,572 + 20,000 = 48,572 us lies past retrace 3 (42,858), so the wait ends at retrace 4: 4 /
  // 70 s = 57,143 us.
  platform::PauseMs(20);  // past the next retrace: the one after it is waited for
  platform::WaitVgaRetrace();
  times.push_back(platform::NowMicros());
  // Each wait ends at the retrace itself: k / 70 s, in whole microseconds.
  EXPECT_EQ(times[0], 0);
  EXPECT_EQ(times[1], 14286);
  EXPECT_EQ(times[2], 28572);
  EXPECT_EQ(times[3], 57143);
}

class FrameReader : public testing::Test {
 protected:
  FrameReader() : session_(Script{}) {
    platform::ResetVgaState();
    platform::fli_use_picture({});  // whatever an animation played before left
    platform::SetVgaDisplay(&display_);
    platform::SetVideoMode(platform::kVgaMode);
  }
  // The body runs before the members are destroyed, so the display is detached while display_
  // still exists.
  ~FrameReader() override {
    platform::dos_close(handle_);
    platform::SetVgaDisplay(nullptr);
    platform::ResetVgaState();
  }
  void Open(const Bytes& frames) {
    reelpak_test::WriteFile("frames", frames);
    handle_ = platform::dos_open("frames", platform::kDosOpenRead);
    // A failed ASSERT leaves only Open; the calling test goes on with handle 0.
    ASSERT_NE(handle_, 0);
  }
  reelpak_test::TempDir dir_;
  Session session_;
  reelpak_test::RecordingDisplay display_;
  platform::dos_handle handle_ = 0;
};

TEST_F(FrameReader, DecodesEachFrameIntoVideoMemoryAndPresentsIt) {
  std::vector<fli_test::Image> images = fli_test::TestImages(3);
  Bytes file = fli_test::Animation(images, false);
  // fli_next_frame reads from the handle's current position and expects a frame there, so the file
  // header is left out.
  Open(Bytes(file.begin() + platform::kFliHeaderBytes, file.end()));
  for (const fli_test::Image& image : images) {
    ASSERT_EQ(platform::fli_next_frame(handle_), 0);
    EXPECT_EQ(display_.frames.back().pixels, image.pixels);
    EXPECT_TRUE(std::equal(image.dac.begin(), image.dac.end(), platform::VgaDac()));
  }
  EXPECT_EQ(display_.frames.size(), 3u);
  EXPECT_EQ(platform::fli_next_frame(handle_), platform::kFliTooShort);  // end of the file
}

TEST_F(FrameReader, FramesThatCannotBeReadWholeAreNeitherDecodedNorShown) {
  struct Case {
    const char* what;
    Bytes frame;
    int result;
  };
  // The cut falls in the last chunk's data and leaves the black chunk whole, so a reader that
  // decoded whatever it had would have something to show.
  Bytes cut = fli_test::Frame({fli_test::BlackChunk(), fli_test::Chunk(77, Bytes(50, 1))});
  cut.resize(cut.size() - 10);
  Bytes huge = fli_test::Frame({fli_test::BlackChunk()});
  huge[3] = 0x7F;  // about 2 GB claimed
  // Ten zero bytes hold no magic either, yet the result is too short, not damaged: the header's
  // length is judged first.
  Bytes header_only(10, 0);
  Bytes no_magic = fli_test::Frame({fli_test::BlackChunk()});
  no_magic[5] = 0;
  Bytes below_header = fli_test::Frame({});
  // A frame's size includes its own 16-byte header, so 15 can't be right however much data
  // follows.
  below_header[0] = 15;
  for (const Case& c : {Case{"data cut short", cut, platform::kFliTooShort},
                        Case{"size beyond the file", huge, platform::kFliTooShort},
                        Case{"header cut short", header_only, platform::kFliTooShort},
                        Case{"no frame magic", no_magic, platform::kFliDamaged},
                        Case{"size below the header", below_header, platform::kFliDamaged}}) {
    SCOPED_TRACE(c.what);
    // The first pass still has handle 0 here; later ones release the previous case's file before
    // Open replaces the handle.
    platform::dos_close(handle_);
    Open(c.frame);
    EXPECT_EQ(platform::fli_next_frame(handle_), c.result);
    EXPECT_TRUE(display_.frames.empty());
  }
}

TEST(FrameDump, WritesEachPictureAsAPpmThroughTheDac) {
  reelpak_test::TempDir dir;
  // A plain file already has the name, so no directory can be made there and Open has to fail.
  reelpak_test::WriteFile("taken", {});
  EXPECT_FALSE(platform::FrameDumpDisplay("taken").Open());

  platform::FrameDumpDisplay dump("frames/");
  ASSERT_TRUE(dump.Open());
  Bytes pixels(platform::kVgaBytes, 0);
  pixels[1] = 1;
  Bytes dac(platform::kDacBytes, 0);
  // Bytes 3 to 5 are colour 1. The DAC's 6-bit levels are widened to 8 bits: 63 gives 255, 32
  // gives 130 and 1 gives 4, where a plain times four would stop at 252.
  dac[3] = 63;
  dac[4] = 32;
  dac[5] = 1;
  dump.Show(pixels.data(), dac.data());
  // An unchanged picture still gets a file of its own, numbered from 1.
  dump.Show(pixels.data(), dac.data());
  Bytes ppm = reelpak_test::ReadFile("frames/frame_000002.ppm");
  const std::string header = "P6\n320 200\n255\n";
  ASSERT_EQ(ppm.size(), header.size() + platform::kVgaBytes * 3);
  EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + long(header.size())), header);
  const uint8_t* rgb = &ppm[header.size()];
  EXPECT_EQ(Bytes(rgb, rgb + 6), (Bytes{0, 0, 0, 255, 130, 4}));
  EXPECT_EQ(dump.frames(), 2);
}

TEST(FrameDump, WritesPngsWithTheDacAsPaletteWhenAsked) {
  reelpak_test::TempDir dir;
  platform::FrameDumpDisplay dump("frames", platform::FrameFormatNamed("PNG"));
  ASSERT_TRUE(dump.Open());
  Bytes pixels(platform::kVgaBytes, 0);
  pixels[1] = 1;
  pixels[platform::kVgaBytes - 1] = 255;
  Bytes dac(platform::kDacBytes, 0);
  dac[3] = 63;
  dac[4] = 32;
  dac[5] = 1;
  // 765 = 255 x 3, the red of the last colour, which the bottom right pixel uses; level 10 becomes
  // 40, or 0x28.
  dac[765] = 10;
  dump.Show(pixels.data(), dac.data());
  artkit_test::PngPixels png;
  ASSERT_TRUE(artkit_test::ReadPng("frames/frame_000001.png", png));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
  EXPECT_EQ(png.At(0, 0), 0x000000u);
  EXPECT_EQ(png.At(1, 0), 0xFF8204u);
  EXPECT_EQ(png.At(319, 199), 0x280000u);
  // A missing or unknown name falls back to PPM.
  EXPECT_EQ(platform::FrameFormatNamed(nullptr), platform::FrameFormat::kPpm);
  EXPECT_EQ(platform::FrameFormatNamed("gif"), platform::FrameFormat::kPpm);
}

TEST(DosFiles, CreateNewRefusesAnExistingFileAndMakesPrograms) {
  reelpak_test::TempDir dir;
  platform::dos_handle h = platform::dos_create_new("NEW.EXE");
  ASSERT_NE(h, 0);
  EXPECT_EQ(platform::dos_rw(h, const_cast<char*>("abc"), 3, platform::kDosWrite), 3);
  platform::dos_close(h);
  EXPECT_EQ(platform::dos_create_new("NEW.EXE"), 0);
  struct stat st;
  ASSERT_EQ(::stat("NEW.EXE", &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);

  h = platform::dos_open("NEW.EXE", platform::kDosOpenRead);
  char buffer[10];
  EXPECT_EQ(platform::dos_length(h), 3);
  EXPECT_EQ(platform::dos_seek(h, 1, platform::kDosSeekSet), 1);
  // From offset 1 of 3 bytes only 2 are left, so a short count is returned; the next read, at the
  // end, gives 0.
  EXPECT_EQ(platform::dos_rw(h, buffer, 10, platform::kDosRead), 2);
  EXPECT_EQ(platform::dos_tell(h), 3);
  EXPECT_EQ(platform::dos_rw(h, buffer, 10, platform::kDosRead), 0);
  platform::dos_close(h);
  EXPECT_EQ(platform::dos_open("MISSING", platform::kDosOpenRead), 0);
}

}  // namespace
