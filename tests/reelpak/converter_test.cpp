#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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

  reelpak_test::TempDir dir_;
  Bytes converter_ = reelpak_test::ConverterImage();
  Bytes fli_ = Bytes{1, 2, 3, 4, 5, 13, 10, 26, 0, 255};
};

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

TEST_F(Converter, DropsDriveDirectoryAndExtensionOfTheArgument) {
  WriteFile("DEMO.FLI", fli_);
  for (const char* arg : {"C:\\ART\\DEMO.XYZ", "/somewhere/else/DEMO.FLI", "C:DEMO"}) {
    SCOPED_TRACE(arg);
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
    std::filesystem::remove(c.file);
    std::filesystem::remove(c.output);
  }
}

TEST_F(Converter, TakesTheLaterFormatsFileWhenThereIsNoneOfTheFirst) {
  Bytes flc{9, 8, 7};
  WriteFile("demo.flc", flc);
  EXPECT_EQ(Convert({"DEMO"}).code, 0);
  EXPECT_EQ(ReadFile("demo.exe"), Joined(converter_, flc));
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
    EXPECT_EQ(run.out, "\nOutput file DEMO.EXE already exists, conversion terminated!");
    EXPECT_EQ(ReadFile(existing), Bytes{42});
    std::filesystem::remove(existing);
  }
}

TEST_F(Converter, ReportsAMissingInputOrArgument) {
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
  for (const char* self : {"/usr/local/bin/REELPAK", "/elsewhere/REELPAK", ""}) {
    SCOPED_TRACE(self);
    reelpak_test::Outcome run = Convert({"DEMO"}, self);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "\nCannot open REELPAK conversion utility\n");
    EXPECT_FALSE(Exists("DEMO.EXE"));
  }
  std::filesystem::create_directory("bin");
  WriteFile("bin/REELPAK", converter_);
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

TEST_F(Converter, AFailedReadOrAShortWriteEndsWithDiskFullAndKeepsThePart) {
  // A regular file that opens but cannot be read: the process's own memory
  // has nothing mapped at offset 0, so the first read fails with EIO.
  std::filesystem::create_symlink("/proc/self/mem", "BAD.FLI");
  reelpak_test::Outcome unreadable = Convert({"BAD"});
  EXPECT_EQ(unreadable.code, 3);
  EXPECT_EQ(unreadable.out, "Converting Fli file..\n\nDisk full writing resulting .EXE file\n");
  EXPECT_EQ(ReadFile("BAD.EXE"), converter_);

  WriteFile("BIG.FLI", Bytes(100000, 7));
  platform::IgnoreFileSizeSignal();
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = rlim_t(reelpak::ProgramLength) + 5000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  reelpak_test::Outcome full = Convert({"BIG"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(full.code, 3);
  EXPECT_EQ(full.out, "Converting Fli file..\n\nDisk full writing resulting .EXE file\n");
  EXPECT_EQ(ReadFile("BIG.EXE").size(), size_t(reelpak::ProgramLength) + 5000);
}

TEST_F(Converter, AnEmptyAnimationGivesANewConverterAndPlayersNeverConvert) {
  WriteFile("EMPTY.FLI", {});
  ASSERT_EQ(Convert({"EMPTY"}).code, 0);
  EXPECT_EQ(ReadFile("EMPTY.EXE"), converter_);
  WriteFile("DEMO.FLI", fli_);
  EXPECT_EQ(Convert({"DEMO"}, "EMPTY.EXE").code, 0);
  EXPECT_EQ(ReadFile("DEMO.EXE"), Joined(converter_, fli_));

  // DEMO.EXE is a player now: with an argument it does not convert.
  WriteFile("OTHER.FLI", fli_);
  reelpak_test::Outcome played = Convert({"OTHER"}, "DEMO.EXE");
  EXPECT_EQ(played.out, "Not a vga/mcga display\n");
  EXPECT_FALSE(Exists("OTHER.EXE"));
}

}  // namespace
