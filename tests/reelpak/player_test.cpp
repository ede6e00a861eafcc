#include <gtest/gtest.h>

#include <numeric>

#include "platform/vga/fli_kit.h"
#include "platform/vga/pc_clock.h"
#include "reelpak/reelpak.h"
#include "tests/reelpak/fli_encoder.h"
#include "tests/reelpak/reelpak_fixture.h"

namespace {

using platform::headless::Options;
using platform::headless::Script;
using reelpak_test::Bytes;
using reelpak_test::Outcome;
using reelpak_test::RecordingDisplay;

constexpr char kEsc[] = "\x1b";

class Player : public testing::Test {
 protected:
  void Install(const Bytes& fli) {
    Bytes program = reelpak_test::ConverterImage();
    program.insert(program.end(), fli.begin(), fli.end());
    reelpak_test::WriteFile("DEMO.EXE", program);
  }
  void InstallImages(int count, bool ring = true) {
    images_ = fli_test::TestImages(count);
    Install(fli_test::Animation(images_, ring));
  }
  Outcome Play(const std::vector<std::string>& options, Script script = {}, Options o = Ends()) {
    std::vector<std::string> args{"DEMO.EXE"};
    args.insert(args.end(), options.begin(), options.end());
    return reelpak_test::RunProgram(args, std::move(script), o, &display_);
  }
  static Options Ends() {
    Options o;
    o.idlePollsAfterEnd = -1;
    return o;
  }
  // The images shown, numbered from 1 as in the animation; 0 for a picture
  // that is none of them.
  std::vector<int> Sequence() const {
    std::vector<int> shown;
    for (const reelpak_test::Shown& f : display_.frames) {
      int number = 0;
      for (size_t k = 0; k < images_.size() && number == 0; ++k) {
        const fli_test::Image& image = images_[k];
        if (f.pixels == image.pixels && std::equal(f.dac.begin(), f.dac.end(), image.dac.begin())) {
          number = int(k + 1);
        }
      }
      shown.push_back(number);
    }
    return shown;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> r(size_t(to - from + 1));
    std::iota(r.begin(), r.end(), from);
    return r;
  }
  static std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  int64_t Gap(size_t frame) const {
    return display_.frames[frame].micros - display_.frames[frame - 1].micros;
  }

  reelpak_test::TempDir dir_;
  RecordingDisplay display_;
  std::vector<fli_test::Image> images_;
};

TEST_F(Player, CyclesEndJustBeforeTheLastImageOfTheFinalCycle) {
  InstallImages(10);
  Outcome run = Play({"/t2"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Sequence(), Join({Range(1, 10), {1}, Range(2, 9)}));
  EXPECT_EQ(run.mode_after, platform::kTextMode);
  EXPECT_EQ(display_.closes, 1);

  display_.frames.clear();
  Play({"/T1"});
  EXPECT_EQ(Sequence(), Range(1, 9));
}

TEST_F(Player, EscEndsEndlessPlaybackAndOtherKeysAreIgnored) {
  InstallImages(4);
  Outcome run = Play({}, Script{}.Keys("x").Idle(5).Key("\r").Idle(3).Keys(kEsc));
  EXPECT_EQ(run.code, 0);
  // One key look after every frame from the second on: Esc is the 11th.
  EXPECT_EQ(Sequence(), Join({Range(1, 4), {1}, Range(2, 4), {1}, Range(2, 4)}));
  EXPECT_EQ(run.mode_after, platform::kTextMode);
  EXPECT_EQ(run.out, "");
}

TEST_F(Player, WithSlashAAnyKeyEndsPlaybackDigitsIncluded) {
  InstallImages(10);
  Play({"/a"}, Script{}.Idle(3).Keys("5"));
  EXPECT_EQ(Sequence(), Range(1, 5));
}

TEST_F(Player, PausesBetweenFramesBySpeedIndexTimes65Units) {
  struct Case {
    const char* option;
    int speed_index;
  };
  for (Case c : {Case{"/s0", 9}, Case{"/s5", 4}, Case{"/s8", 1}, Case{"/s-3", 9}}) {
    SCOPED_TRACE(c.option);
    InstallImages(10);
    display_.frames.clear();
    Options o = Ends();
    o.microsPerEmptyPoll = 0;
    Play({c.option, "/t3"}, {}, o);
    ASSERT_EQ(display_.frames.size(), 29u);
    int64_t pause = platform::aa_clock_micros(c.speed_index * 65);
    int64_t total = display_.frames.back().micros - display_.frames.front().micros;
    // Frames wait for a retrace (at most 1/70 s) and sleep in 1 ms steps.
    EXPECT_GE(total, 28 * pause);
    EXPECT_LE(total, 28 * (pause + 1000) + 14286);
  }
}

// On the simulated clock every frame comes exactly at the first retrace
// (k / 70 s, lasting 64 us) at or after its deadline, and deadlines are whole
// pauses of speed index x 65 units of 256 / 1193182 s from the first frame:
// waking late never adds up. At /s8 the pause is shorter than a retrace
// period, so now and then two frames are due at the same retrace.
TEST_F(Player, EachFrameComesAtTheFirstRetraceAtOrAfterItsDeadlineWithoutDrift) {
  for (int speed_index : {9, 4, 1}) {
    SCOPED_TRACE(speed_index);
    InstallImages(10);
    display_.frames.clear();
    Options o = Ends();
    o.microsPerEmptyPoll = 0;
    Play({"/s" + std::to_string(9 - speed_index), "/t12"}, {}, o);
    ASSERT_EQ(display_.frames.size(), 119u);
    ASSERT_EQ(display_.frames[0].micros, 0);
    int shared = 0;
    for (int64_t k = 1; k < 119; ++k) {
      auto period = [&](int64_t j) { return display_.frames[size_t(j)].micros * 70 / 1000000; };
      if (period(k) == period(k - 1)) ++shared;
      int64_t units = k * speed_index * 65;
      int64_t deadline = (units * 256000000 + 1193181) / 1193182;      // first microsecond
      int64_t during = (deadline * 70 / 1000000 * 1000000 + 69) / 70;  // the last one begun
      int64_t next = ((deadline * 70 + 999999) / 1000000 * 1000000 + 69) / 70;
      int64_t shown = deadline - during < 64 ? deadline : next;
      EXPECT_EQ(display_.frames[size_t(k)].micros, shown) << k;
    }
    // 118 pauses of 13,946 us against retraces 14,286 us apart.
    EXPECT_EQ(shared, speed_index == 1 ? 2 : 0);
  }
}

// A frame due later than a retrace period waits once, straight to the
// retrace it goes at (or its deadline, where that falls during a retrace),
// rather than to its deadline and then to the retrace: each wait is a
// wake-up of the program.
TEST_F(Player, EachFrameWaitsOnceForItsRetrace) {
  for (int speed_index : {9, 4}) {
    SCOPED_TRACE(speed_index);
    InstallImages(10);
    display_.frames.clear();
    Options o = Ends();
    o.microsPerEmptyPoll = 0;
    Outcome run = Play({"/s" + std::to_string(9 - speed_index), "/t3"}, {}, o);
    ASSERT_EQ(display_.frames.size(), 29u);
    EXPECT_EQ(run.sleeps, 28);  // the frames after the first
  }
}

TEST_F(Player, FastestSpeedIsBoundBy70Retraces) {
  InstallImages(10);
  Play({"/s9", "/t3"});
  ASSERT_EQ(display_.frames.size(), 29u);
  // Each frame in a retrace period of its own.
  auto period = [&](size_t k) { return display_.frames[k].micros * 70 / 1000000; };
  for (size_t k = 1; k < display_.frames.size(); ++k) EXPECT_GT(period(k), period(k - 1)) << k;
}

TEST_F(Player, DigitKeysChangeTheSpeedFromTheNextFrame) {
  InstallImages(10);
  Options o = Ends();
  o.microsPerEmptyPoll = 0;
  // The key look after frame 4 finds "9" (fastest); after frame 7, "0".
  Play({"/t2"}, Script{}.Idle(2).Keys("9").Idle(2).Keys("0"), o);
  ASSERT_EQ(display_.frames.size(), 19u);
  int64_t slow = platform::aa_clock_micros(585);
  for (size_t k : {1, 2, 3}) EXPECT_GE(Gap(k), slow - 14286) << k;
  for (size_t k : {4, 5, 6}) EXPECT_LT(Gap(k), 14286 + 1000) << k;
  for (size_t k : {7, 8, 18}) EXPECT_GE(Gap(k), slow - 14286) << k;
}

TEST_F(Player, SlashPWaitsForAKeyBeforeTheLastImageOfEachCycle) {
  InstallImages(5);
  Options o = Ends();
  o.microsPerEmptyPoll = 1000;
  // Key looks after frames 2-4, then the pause takes "x" after 2 s; Esc
  // ends the second pause.
  Play({"/p"}, Script{}.Idle(3).Idle(2000).Keys("x").Idle(4).Keys(kEsc), o);
  EXPECT_EQ(Sequence(), Join({Range(1, 5), {1}, Range(2, 4)}));
  EXPECT_GE(Gap(4), 2000000);  // image 5 came after the pause
  EXPECT_LT(Gap(3), 200000);

  display_.frames.clear();
  Play({"/p", "/a"}, Script{}.Idle(3).Keys("x"), o);
  EXPECT_EQ(Sequence(), Range(1, 4));
}

TEST_F(Player, SlashPPausesOnceEvenWhenTheKeyComesBeforeTheFrameIsDue) {
  InstallImages(3);
  Options o = Ends();
  o.microsPerEmptyPoll = 0;
  Play({"/p", "/t2"}, Script{}.Idle(1).Keys("x"), o);
  EXPECT_EQ(Sequence(), Join({Range(1, 3), {1}, {2}}));
}

TEST_F(Player, SlashWWaitsForAKeyAfterANormalEndButNotWithP) {
  InstallImages(4);
  // Key looks after frames 2 and 3; then 500 empty polls and a key.
  Script script = Script{}.Idle(2).Idle(500).Keys("x");
  Outcome waited = Play({"/w", "/t1"}, script);
  Outcome plain = Play({"/t1"}, script);
  EXPECT_GE(waited.end_micros - plain.end_micros, 500 * 1000);

  Outcome with_p = Play({"/w", "/t1", "/p"}, script);
  EXPECT_LT(with_p.end_micros, waited.end_micros);
}

TEST_F(Player, SlashKKeepsMode13AndPrintsTheErrorOverTheLastFrame) {
  images_ = fli_test::TestImages(6);
  Bytes fli = fli_test::Animation(images_);
  fli.resize(fli.size() - 100);  // the ring frame cut short
  Install(fli);
  Outcome run = Play({"/k"});
  EXPECT_EQ(run.mode_after, platform::kVgaMode);
  EXPECT_EQ(display_.closes, 0);
  EXPECT_EQ(run.out, "File too short\n");
  EXPECT_EQ(run.code, 18);
  EXPECT_EQ(display_.captions, "File too short\n");
  EXPECT_EQ(Sequence(), Range(1, 6));
}

TEST_F(Player, CutShortAnimationPlaysToTheMissingFrameThenSaysSo) {
  images_ = fli_test::TestImages(8);
  Bytes full = fli_test::Animation(images_);
  // End the file inside frame 5's data.
  Bytes first_four = fli_test::Animation({images_.begin(), images_.begin() + 4}, false);
  Bytes cut(full.begin(), full.begin() + long(first_four.size()) + 20);
  Install(cut);
  Outcome run = Play({});
  EXPECT_EQ(Sequence(), Range(1, 4));
  EXPECT_EQ(run.out, "File too short\n");
  EXPECT_EQ(run.code, 18);
  EXPECT_EQ(run.mode_after, platform::kTextMode);
  EXPECT_EQ(display_.captions, "");  // printed in text mode
}

TEST_F(Player, WithoutARingFrameTheLastImageIsFollowedByFileTooShort) {
  InstallImages(5, false);
  Outcome run = Play({});
  EXPECT_EQ(Sequence(), Range(1, 5));
  EXPECT_EQ(run.out, "File too short\n");
  EXPECT_EQ(run.code, 18);
}

TEST_F(Player, DamagedFramesAndMissingAnimationsEndWithTheirMessage) {
  struct Case {
    const char* what;
    Bytes fli;
    const char* out;
    size_t frames;
    int code;  // 10 + the kit's error number
  };
  std::vector<fli_test::Image> images = fli_test::TestImages(3);
  Bytes bad_magic = fli_test::Animation(images);
  bad_magic[128 + 4] = 0;
  Bytes not_fli = fli_test::Animation(images);
  not_fli[4] = 0x44;  // a variant of the format that is not played
  Bytes short_header(100, 0);
  for (const Case& c :
       {Case{"frame without its magic", bad_magic, "File internally damaged\n", 0, 16},
        Case{"other file type", not_fli, "Not correct type of file\n", 0, 15},
        Case{"header cut short", short_header, "Not correct type of file\n", 0, 15},
        Case{"no animation at all", Bytes(7, 0), "Not correct type of file\n", 0, 15}}) {
    SCOPED_TRACE(c.what);
    Install(c.fli);
    display_.frames.clear();
    Outcome run = Play({});
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(display_.frames.size(), c.frames);
    EXPECT_EQ(run.mode_after, platform::kTextMode);
  }
}

// The later format: a picture smaller than the screen plays centred on it,
// after the chunk of settings some files carry before frame 1.
TEST_F(Player, AnimationsOfTheLaterFormatPlayCentredUpToTheScreensSize) {
  constexpr int w = 151;
  constexpr int h = 90;
  std::vector<fli_test::Image> images = fli_test::TestImages(4);
  std::vector<Bytes> pictures;
  for (const fli_test::Image& image : images) {
    Bytes picture;
    for (int y = 0; y < h; ++y) {
      auto line = image.pixels.begin() + y * platform::kVgaWidth + 40;
      picture.insert(picture.end(), line, line + w);
    }
    pictures.push_back(picture);
  }
  std::vector<Bytes> frames{fli_test::PrefixChunk(40)};
  frames.push_back(fli_test::Frame({fli_test::FullColourChunk(images[0].dac.data()),
                                    fli_test::ByteRunChunk(pictures[0].data(), w, h)}));
  for (size_t k = 1; k <= pictures.size(); ++k) {
    const Bytes& after = pictures[k % pictures.size()];
    frames.push_back(fli_test::Frame(
        {fli_test::ColourChunk(images[k - 1].dac.data(), images[k % images.size()].dac.data()),
         fli_test::WordDeltaChunk(pictures[k - 1].data(), after.data(), w, h)}));
  }
  Install(fli_test::FlcFile(w, h, uint16_t(pictures.size()), frames));
  Outcome run = Play({"/t2"});
  EXPECT_EQ(run.out, "");
  ASSERT_EQ(display_.frames.size(), 7u);
  for (size_t k = 0; k < display_.frames.size(); ++k) {
    SCOPED_TRACE(k);
    size_t n = k % 4;  // images 1-4, the ring frame's 1, then 2 and 3
    if (k >= 4) n = (k - 4) % 4;
    Bytes want(platform::kVgaBytes, 0);
    for (int y = 0; y < h; ++y) {
      std::copy_n(pictures[n].begin() + y * w, w,
                  want.begin() + (55 + y) * platform::kVgaWidth + 84);  // (320-151)/2, (200-90)/2
    }
    EXPECT_EQ(display_.frames[k].pixels, want);
    EXPECT_TRUE(
        std::equal(images[n].dac.begin(), images[n].dac.end(), display_.frames[k].dac.begin()));
  }

  for (auto [width, height] : {std::pair{321, 200}, std::pair{320, 201}}) {
    Install(fli_test::FlcFile(width, height, 1, {fli_test::Frame({})}));
    display_.frames.clear();
    run = Play({});
    EXPECT_EQ(run.out, "Wrong resolution, not 320x200\n");
    EXPECT_TRUE(display_.frames.empty());
    EXPECT_EQ(run.mode_after, platform::kTextMode);
  }
}

TEST_F(Player, NoFramesEndsAtOnceWithoutError) {
  Install(fli_test::File(0, {fli_test::Frame({})}));
  Outcome run = Play({});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(display_.frames.empty());
  EXPECT_EQ(run.mode_after, platform::kTextMode);
}

// One frame: the image is also the last one of every cycle. It always shows
// first; then /tn shows it n times in all, and /p pauses before each repeat.
TEST_F(Player, OneFrameCountsEachRepeatAsACycle) {
  InstallImages(1);
  Play({"/t3"});
  EXPECT_EQ(Sequence(), (std::vector<int>{1, 1, 1}));

  display_.frames.clear();
  Options o = Ends();
  o.microsPerEmptyPoll = 1000;
  Play({"/p"}, Script{}.Idle(1000).Keys("x").Idle(1000).Keys(kEsc), o);
  ASSERT_EQ(Sequence(), (std::vector<int>{1, 1}));
  EXPECT_GE(Gap(1), 1000000);

  display_.frames.clear();
  Play({}, Script{}.Idle(4).Keys(kEsc));
  EXPECT_EQ(display_.frames.size(), 6u);
}

TEST_F(Player, HelpIsPrintedInTextModeBeforeTheDisplayIsTouched) {
  InstallImages(2);
  const std::string body =
      " Reelpak supports the following playback options:\n\n\n"
      "  /a,/A   -  Terminate playback by pressing any key.\n"
      "             This option does not work when the /p\n"
      "              option is also specified.\n"
      "  /k,/K   -  Terminate animation playback and keep\n"
      "              the last frame displayed.\n"
      "  /p,/P   -  Pause playback at the end of each cycle\n"
      "              keeping last frame of animation on screen.\n"
      "  /s#,/S# -  Assigns the speed of the playback.\n"
      "  /t#,/T# -  Number of times to play animation cycle.\n"
      "  /w,/W   -  Pause after terminating playback of the.\n"
      "              animation leaving last frame displayed\n";
  struct Case {
    std::vector<std::string> args;
    std::string last_line;
  };
  for (const Case& c : {Case{{"?"}, "  /?,?    -  Displays this message.\n"},
                        Case{{"/t2", "?x"}, "  /?,?    -  Displays this message.\n"},
                        Case{{"/?"}, "  /?      -  Displays this message.\n"},
                        Case{{"junk", "/a", "/?"}, "  /?      -  Displays this message.\n"}}) {
    Outcome run = Play(c.args);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, body + c.last_line);
  }
  EXPECT_EQ(display_.opens, 0);
}

TEST_F(Player, WithoutAVgaDisplayNothingPlays) {
  InstallImages(2);
  Outcome run = reelpak_test::RunProgram({"DEMO.EXE"}, {}, Ends(), nullptr);
  EXPECT_EQ(run.out, "Not a vga/mcga display\n");
  EXPECT_EQ(run.code, 6);
  EXPECT_EQ(run.mode_after, platform::kTextMode);
}

TEST(PlaybackOptions, ParseAsTheCommandLineSetsThem) {
  struct Case {
    std::vector<const char*> args;
    reelpak::reelpak_options want;
  };
  auto opts = [](int16_t speed, int16_t a, int16_t k, int16_t p, int16_t w, int16_t t) {
    reelpak::reelpak_options o;
    o.speed = speed;
    o.a = a;
    o.k = k;
    o.p = p;
    o.w = w;
    o.t = t;
    return o;
  };
  const Case cases[] = {
      {{}, opts(9, 0, 0, 0, 0, 0)},
      {{"/s0"}, opts(9, 0, 0, 0, 0, 0)},
      {{"/S9"}, opts(0, 0, 0, 0, 0, 0)},
      {{"/s-3"}, opts(9, 0, 0, 0, 0, 0)},
      {{"/s12"}, opts(0, 0, 0, 0, 0, 0)},
      {{"/s"}, opts(0, 0, 0, 0, 0, 0)},          // no number: the stored 9, inverted
      {{"/s3", "/s"}, opts(3, 0, 0, 0, 0, 0)},   // 6 stored, inverted again
      {{"/s2", "/s7"}, opts(2, 0, 0, 0, 0, 0)},  // the later one counts
      {{"/t5"}, opts(9, 0, 0, 0, 0, 5)},
      {{"/T0"}, opts(9, 0, 0, 0, 0, 0)},
      {{"/t-4"}, opts(9, 0, 0, 0, 0, 0)},
      {{"/t4", "/t"}, opts(9, 0, 0, 0, 0, 4)},
      {{"/t99999"}, opts(9, 0, 0, 0, 0, 32767)},
      {{"/a", "/K", "/p", "/W"}, opts(9, 1, 1, 1, 1, 0)},
      {{"/x", "a", "-k", "/"}, opts(9, 0, 0, 0, 0, 0)},
      {{"/away", "/keep"}, opts(9, 1, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("DEMO")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    reelpak::reelpak_options got;
    ASSERT_TRUE(reelpak::reelpak_parse_options(int(argv.size()), argv.data(), got));
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(got.speed, c.want.speed) << what;
    EXPECT_EQ(got.a, c.want.a) << what;
    EXPECT_EQ(got.k, c.want.k) << what;
    EXPECT_EQ(got.p, c.want.p) << what;
    EXPECT_EQ(got.w, c.want.w) << what;
    EXPECT_EQ(got.t, c.want.t) << what;
  }
}

}  // namespace
