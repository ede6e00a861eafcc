#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/dos_errors.h"
#include "reelpak/reelpak.h"
#include "tests/reelpak/reelpak_fixture.h"

namespace {

using reelpak_test::Bytes;
using reelpak_test::Exists;
using reelpak_test::ReadFile;
using reelpak_test::WriteFile;

class Converter : public testing::Test {
 protected:
  Converter() { WriteFile("REELPAK", converter_); }
  // self goes in front of args as argv[0] would. The converter opens its own image by that name,
  // so a test can point it at another file.
  reelpak_test::Outcome Convert(const std::vector<std::string>& args,
                                const std::string& self = "REELPAK") {
    std::vector<std::string> all{self};
    all.insert(all.end(), args.begin(), args.end());
    return reelpak_test::RunProgram(all, {}, {}, nullptr);
  }
  static Bytes Joined(const Bytes& a, const Bytes& b) {
    Bytes all(a);
    all.insert(all.end(), b.begin(), b.end());
    return all;
  }

  // A 128-byte header with its type at offset 4 (low byte first), then
  // bytes a text translation would change. Sized once: GCC 12 takes the
  // growth of a vector by an insert for a write past its end
  // (-Warray-bounds) at -O2.
  static Bytes Animation(uint16_t magic, const Bytes& rest) {
    Bytes all(128 + rest.size(), 0);
    all[4] = uint8_t(magic & 0xFF);
    all[5] = uint8_t(magic >> 8);
    all[8] = 0x40;  // 320 x 200, 8 bits a pixel
    all[9] = 0x01;
    all[10] = 200;
    all[12] = 8;
    std::copy(rest.begin(), rest.end(), all.begin() + 128);
    return all;
  }

  // Declared first, so it is built before the other members and before the constructor body writes
  // REELPAK, and destroyed last.
  reelpak_test::TempDir dir_;
  Bytes converter_ = reelpak_test::ConverterImage();
  // 13, 10 and 26 are CR, LF and Ctrl-Z, and 0 would end a C string. The whole file is 128 + 10 =
  // 138 bytes.
  Bytes fli_ = Animation(0xAF11, {1, 2, 3, 4, 5, 13, 10, 26, 0, 255});
};

// The second argument must change nothing: only the first one names the animation.
TEST_F(Converter, WritesItsOwnFileThenTheAnimationIntoAnExecutableProgram) {
  WriteFile("DEMO.FLI", fli_);
  reelpak_test::Outcome run = Convert({"DEMO", "ignored"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Converting Fli file..\n");
  EXPECT_EQ(ReadFile("DEMO.EXE"), Joined(converter_, fli_));
  struct stat st;
  ASSERT_EQ(::stat("DEMO.EXE", &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
}

// Backslash, slash and drive colon all end the directory part, so the three arguments come down to
// DEMO and the program is made in the current directory.
TEST_F(Converter, DropsDriveDirectoryAndExtensionOfTheArgument) {
  WriteFile("DEMO.FLI", fli_);
  for (const char* arg : {"C:\\ART\\DEMO.XYZ", "/somewhere/else/DEMO.FLI", "C:DEMO"}) {
    SCOPED_TRACE(arg);
    // Removing a file that is not there is no error, so this also works on the first pass.
    std::filesystem::remove("DEMO.EXE");
    EXPECT_EQ(Convert({arg}).code, 0);
    EXPECT_EQ(ReadFile("DEMO.EXE"), Joined(converter_, fli_));
  }
}

TEST_F(Converter, FindsTheInputRegardlessOfCaseAndNamesTheOutputAfterIt) {
  struct Case {
    const char* file;
    const char* arg;
    const char* output;
  };
  for (Case c : {Case{"demo.fli", "DEMO", "demo.exe"}, Case{"Demo.Fli", "demo.x", "Demo.EXE"},
                 Case{"LongerName.FLI", "longername", "LongerName.EXE"}}) {
    SCOPED_TRACE(c.file);
    WriteFile(c.file, fli_);
    EXPECT_EQ(Convert({c.arg}).code, 0);
    EXPECT_EQ(ReadFile(c.output), Joined(converter_, fli_));
    // A demo.fli left behind would also match the next case's demo.x.
    std::filesystem::remove(c.file);
    std::filesystem::remove(c.output);
  }
}

TEST_F(Converter, TakesTheLaterFormatsFileWhenThereIsNoneOfTheFirst) {
  Bytes flc = Animation(0xAF12, {9, 8, 7});
  WriteFile("demo.flc", flc);
  EXPECT_EQ(Convert({"DEMO"}).code, 0);
  EXPECT_EQ(ReadFile("demo.exe"), Joined(converter_, flc));
  // demo.exe would block DEMO.EXE, since outputs are compared without case. demo.flc stays, so
  // both formats are on offer and the first must win, even for an argument that ends in .FLC.
  std::filesystem::remove("demo.exe");
  WriteFile("DEMO.FLI", fli_);
  EXPECT_EQ(Convert({"DEMO.FLC"}).code, 0);
  EXPECT_EQ(ReadFile("DEMO.EXE"), Joined(converter_, fli_));
}

TEST_F(Converter, AnExistingOutputOfAnyCaseStopsTheConversionUntouched) {
  WriteFile("DEMO.FLI", fli_);
  for (const char* existing : {"DEMO.EXE", "demo.exe", "Demo.Exe"}) {
    SCOPED_TRACE(existing);
    WriteFile(existing, {42});
    reelpak_test::Outcome run = Convert({"DEMO"});
    EXPECT_EQ(run.code, 4);
    // The message shows the name the converter was about to make, whatever the case of the file in
    // its way.
    EXPECT_EQ(run.out, "\nOutput file DEMO.EXE already exists, conversion terminated!");
    EXPECT_EQ(ReadFile(existing), Bytes{42});
    std::filesystem::remove(existing);
  }
}

// A name that is taken by anything, a link or a FIFO too, is never written
// through: the program is made only as a new file.
TEST_F(Converter, AnOutputNameTakenByALinkOrAFifoIsLeftAlone) {
  WriteFile("DEMO.FLI", fli_);
  WriteFile("victim", {42});
  const struct {
    const char* what;
    // ASSERT macros return from the function they stand in, so these lambdas return void, and a
    // failure inside one ends only the lambda.
    void (*make)();
  } cases[] = {
      {"a link to a file", [] { std::filesystem::create_symlink("victim", "DEMO.EXE"); }},
      {"a link to nothing", [] { std::filesystem::create_symlink("gone", "DEMO.EXE"); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("DEMO.EXE", 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    reelpak_test::Outcome run = Convert({"DEMO"});
    EXPECT_EQ(run.code, 4);
    EXPECT_EQ(run.out, "\nOutput file DEMO.EXE already exists, conversion terminated!");
    EXPECT_EQ(ReadFile("victim"), Bytes{42});
    // Opening the dangling link for writing with plain O_CREAT would make its target.
    EXPECT_FALSE(std::filesystem::exists("gone"));
    // symlink_status looks at the link itself; status would follow it to victim, which is a
    // regular file.
    EXPECT_NE(std::filesystem::symlink_status("DEMO.EXE").type(),
              std::filesystem::file_type::regular);
    std::filesystem::remove("DEMO.EXE");
  }
}

TEST_F(Converter, ReportsAMissingInputOrArgument) {
  // The path and the extension given are dropped before the message is made, so it names NOPE.FLI.
  reelpak_test::Outcome missing = Convert({"C:\\ART\\NOPE.XYZ"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.out, "\nCannot open input file NOPE.FLI");
  EXPECT_FALSE(Exists("NOPE.EXE"));

  reelpak_test::Outcome none = Convert({});
  EXPECT_EQ(none.code, 5);
  EXPECT_EQ(none.out,
            "\nReelpak Version 1.2\n\nIncorrect number of arguments specified!\n"
            " correct command format:  REELPAK <fli_file>\n\n");
}

// The program's own file is the one it is handed (the kernel's link to it),
// never a file of its name in the current directory, which anyone may have
// left there: the fixture put a REELPAK here.
TEST_F(Converter, ReadsItselfOnlyFromItsOwnFile) {
  WriteFile("DEMO.FLI", fli_);
  // None of these names can be opened, although a valid REELPAK lies in the current directory;
  // falling back to it would give code 0.
  for (const char* self : {"/usr/local/bin/REELPAK", "/elsewhere/REELPAK", ""}) {
    SCOPED_TRACE(self);
    reelpak_test::Outcome run = Convert({"DEMO"}, self);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "\nCannot open REELPAK conversion utility\n");
    EXPECT_FALSE(Exists("DEMO.EXE"));
  }
  std::filesystem::create_directory("bin");
  WriteFile("bin/REELPAK", converter_);
  // The local REELPAK now has other contents, so an output that starts with converter_ can only
  // have come from bin/REELPAK.
  WriteFile("REELPAK", Bytes{'#', '!', 'x'});
  EXPECT_EQ(Convert({"DEMO"}, "bin/REELPAK").code, 0);
  EXPECT_EQ(ReadFile("DEMO.EXE"), Joined(converter_, fli_));
}

// Only a regular file is read: a FIFO would block the open and a device such
// as /dev/zero would be copied without end.
TEST_F(Converter, AnInputThatIsNoRegularFileCannotBeOpened) {
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("DEMO.FLI", 0600), 0); }},
      {"a link to an endless device",
       [] { std::filesystem::create_symlink("/dev/zero", "DEMO.FLI"); }},
      {"a directory", [] { std::filesystem::create_directory("DEMO.FLI"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    reelpak_test::Outcome run = Convert({"DEMO"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "\nCannot open input file DEMO.FLI");
    EXPECT_FALSE(Exists("DEMO.EXE"));
    std::filesystem::remove("DEMO.FLI");
  }
}

TEST_F(Converter, AFailedReadOrAShortWriteSaysWhyAndLeavesNoPart) {
  // A regular file that opens but cannot be read: the process's own memory
  // has nothing mapped at offset 0, so the first read fails with EIO.
  std::filesystem::create_symlink("/proc/self/mem", "BAD.FLI");
  reelpak_test::Outcome unreadable = Convert({"BAD"});
  EXPECT_EQ(unreadable.code, 3);
  EXPECT_EQ(unreadable.out, "\nBAD.FLI: cannot be read: Input/output error\n");
  EXPECT_FALSE(Exists("BAD.EXE"));

  // 128 + 100000 = 100128 bytes, far more than the limit below leaves for the animation.
  WriteFile("BIG.FLI", Animation(0xAF11, Bytes(100000, 7)));
  // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with an error the converter can report.
  platform::IgnoreFileSizeSignal();
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // The converter's own part fits and 5000 bytes of the animation after it, so the write fails
  // midway and a partial file has to be removed.
  limited.rlim_cur = rlim_t(reelpak::ProgramLength) + 5000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  reelpak_test::Outcome full = Convert({"BIG"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(full.code, 3);
  EXPECT_EQ(full.out, "Converting Fli file..\n\nDisk full writing resulting .EXE file\n");
  EXPECT_FALSE(Exists("BIG.EXE"));
  // With room again the next try converts, not "already exists".
  EXPECT_EQ(Convert({"BIG"}).code, 0);
  EXPECT_EQ(ReadFile("BIG.EXE").size(), size_t(reelpak::ProgramLength) + 100128);
}

// The lowest descriptor number not in use now.
int LowestFreeDescriptor() {
  // dup returns the lowest free number, and closing it frees that number again. Descriptor 0 must
  // be open.
  int fd = ::dup(0);
  ::close(fd);
  return fd;
}

TEST_F(Converter, AnOutputThatCannotBeMadeSaysWhy) {
  WriteFile("DEMO.FLI", fli_);
  // Room for the captured output, the program's own file and the input,
  // none for the output.
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit limited = saved;
  // The limit is one above the highest number allowed: with 5 as the lowest free one it becomes 8,
  // which leaves 5, 6 and 7.
  limited.rlim_cur = rlim_t(LowestFreeDescriptor() + 3);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
  reelpak_test::Outcome run = Convert({"DEMO"});
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(run.code, 4);
  EXPECT_EQ(run.out,
            "\nCannot create output file DEMO.EXE: Too many open files, conversion terminated!");
  EXPECT_FALSE(Exists("DEMO.EXE"));
}

TEST_F(Converter, AnInputThatIsNoAnimationIsRefused) {
  const struct {
    const char* what;
    Bytes bytes;
    int code;
    const char* message;
  } cases[] = {
      {"an empty file", {}, 15, "\nDEMO.FLI: Not correct type of file\n"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, 15, "\nDEMO.FLI: Not correct type of file\n"},
      {"a header of another type", Animation(0x1234, {}), 15,
       "\nDEMO.FLI: Not correct type of file\n"},
      {"a header cut short",
       [] {
         // 127 bytes with a valid type: the length alone must be enough to refuse it.
         Bytes header = Animation(0xAF11, {});
         header.pop_back();
         return header;
       }(),
       15, "\nDEMO.FLI: Not correct type of file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("DEMO.FLI", c.bytes);
    reelpak_test::Outcome run = Convert({"DEMO"});
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, c.message);
    EXPECT_FALSE(Exists("DEMO.EXE"));
  }
}

TEST_F(Converter, ACopyOfTheConverterConvertsAndPlayersNeverConvert) {
  WriteFile("COPY.EXE", converter_);
  WriteFile("DEMO.FLI", fli_);
  // What the file holds decides its role, not its name: the same image under another name still
  // converts.
  EXPECT_EQ(Convert({"DEMO"}, "COPY.EXE").code, 0);
  EXPECT_EQ(ReadFile("DEMO.EXE"), Joined(converter_, fli_));

  // DEMO.EXE is a player now: with an argument it does not convert.
  WriteFile("OTHER.FLI", fli_);
  // The appended animation makes DEMO.EXE a player, so it goes for the display and stops there,
  // leaving the argument alone.
  reelpak_test::Outcome played = Convert({"OTHER"}, "DEMO.EXE");
  EXPECT_EQ(played.out, "Not a vga/mcga display\n");
  EXPECT_FALSE(Exists("OTHER.EXE"));
}

TEST_F(Converter, ANameWithControlBytesIsShownEscaped) {
  // ESC ] 2 ; starts a terminal's set-title sequence. Printed raw, the name would act on the
  // terminal, so ESC is shown as \e and BEL as \x07.
  reelpak_test::Outcome run = Convert({"\x1b]2;x\x07"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "\nCannot open input file \\e]2;x\\x07.FLI");
}

}  // namespace
