// Whole-program runs that fill in applications and check the files left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "memberform/memberform.h"
#include "platform/text/headless_backend.h"
#include "tests/memberform/program_run.h"

namespace memberform::test {
namespace {

using platform::headless::AttrAt;
using platform::headless::RowText;

// The questions that open every application, in file order. Expected pairs them with answers by
// index: 0 takes the handle, 1 the abbreviation. The texts are compared byte for byte with the
// program's output, so a changed spelling here fails the tests.
constexpr const char* kCommonLabels[] = {
    "Handle:",
    "Two-letter abbreviation for us to use:",
    "Old handle:",
    "Real name:",
    "Voice phone #:",
    "Data phone #:",
    "City/state:",
    "Country:",
    "Internet address:",
    "Age:",
    "Years BBS-ing:",
    "Years computing:",
    "Computer type:",
    "Modem type:",
    "National groups you have been in:",
    "Present affilitations:",
};

// The file as lines; every line ends in CR LF.
std::string Joined(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so the result can be compared directly with a whole file.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a whole application whose answers are the defaults of Apply
// apart from the handle and the abbreviation.
std::vector<std::string> Expected(const std::string& title, const std::string& handle,
                                  const std::string& abbreviation,
                                  const std::vector<std::string>& typeLines) {
  // Order of the file: title, blank line, 16 label and answer pairs, the lines of the type, the
  // essay heading and ten essay lines. Answers are indented by three spaces, so an empty answer
  // still leaves a line of three spaces. Default answers are numbered from 1: the third question
  // (i = 2) gets "f3".
  std::vector<std::string> lines = {title, ""};
  for (int i = 0; i < 16; ++i) {
    lines.push_back(kCommonLabels[i]);
    std::string answer = i == 0 ? handle : i == 1 ? abbreviation : "f" + std::to_string(i + 1);
    lines.push_back("   " + answer);
  }
  lines.insert(lines.end(), typeLines.begin(), typeLines.end());
  lines.push_back("Essay section:");
  for (int i = 1; i <= 10; ++i) lines.push_back("   e" + std::to_string(i));
  return lines;
}

// What sets one kind of application apart. The typeLines hold labels and already indented answers
// together, because some headings have no answer of their own and one label can have several
// answers.
struct TypeCase {
  int type;
  const char* title;
  std::vector<std::string> typeLines;
};

// Ordered by type, so type n stands at index n - 1; other tests pick their lines that way. The
// answers go on from the 16 common ones and so start at f17.
const TypeCase kTypes[] = {
    {1,
     "COURiER APPLiCATiON",
     {"Do you pay for long-distance phone calls?", "   f17",
      "Will you be able to call out at least four times per week?", "   f18",
      "List the 3 best boards you have access to:", "   f19", "   f20", "   f21"}},
    {2,
     "DiSTRO APPLiCATiON",
     {"Your BBS info:", "NUP:", "   f17", "Number of nodes:", "   f18", "Storage (megs):", "   f19",
      "BBS Software:", "   f20", "Other groups you are a distro for:", "   f21"}},
    {3,
     "ARTiST APPLiCATiON",
     {"Graphics card:", "   f17", "Longest ANSi (bytes):", "   f18", "Longest ANSi (lines):",
      "   f19", "Can you do VGA?", "   f20", "Soundcard:", "   f21", "Do you track?", "   f22",
      "Tracking experience (MOD, S3M, etc):", "   f23", "Prefered subject:", "   f24"}},
    {4,
     "CODER APPLiCATiON",
     {"Programming languages you are fluent in:", "   f17", "How many loaders have you coded?",
      "   f18", "How small can you crunch a loader?", "   f19",
      "How long do you usually spend on one loader?", "   f20",
      "Types of effects you can code (scroll, music, cycle, fading, etc):", "   f21"}},
};

using ApplicationFile = InTempDir;

TEST_F(ApplicationFile, EachTypeLeavesItsCompleteFileUnderTheFinalName) {
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(c.title);
    EmptyHere();
    // A working file left from an earlier run is emptied, not appended to.
    WriteFile("TEMP.APP", std::string(9000, 'x'));
    Script script;
    // The two given answers replace the first defaults of Apply. Escape then ends the run with
    // status 0; tests that expect a runtime error leave it out, since the program stops before it
    // could be read.
    Apply(script, c.type, {"Quill", "AB"}).Key("\x1b");
    EXPECT_EQ(RunToEnd(script), 0);
    // The file name is "ZUM", the abbreviation and "APP.TXT". Finding this one file alone also
    // shows that TEMP.APP is gone.
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"ZUMABAPP.TXT"});
    EXPECT_EQ(ReadFile("ZUMABAPP.TXT"), Joined(Expected(c.title, "Quill", "AB", c.typeLines)));
  }
}

TEST_F(ApplicationFile, TheCourierFileHas42LinesBeforeTheEssayAnd53InAll) {
  Script script;
  Apply(script, 1, {"Quill", "AB"}).Key("\x1b");
  ASSERT_EQ(RunToEnd(script), 0);
  std::string text = ReadFile("ZUMABAPP.TXT");
  size_t essay = text.find("Essay section:\r\n");
  ASSERT_NE(essay, std::string::npos);
  // Title and blank line (2), 16 pairs (32) and the courier's own lines (8) make 42; the essay
  // heading and its ten lines bring the total to 53. The search gives the offset where the heading
  // starts, so only complete lines before it are counted.
  EXPECT_EQ(std::count(text.begin(), text.begin() + long(essay), '\n'), 42);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 53);
  EXPECT_EQ(text.back(), '\n');  // no end-of-file mark after the last line
}

TEST_F(ApplicationFile, AnswersAreCutTo62AndTheAbbreviationTo2) {
  std::string seventy;
  // Neighbouring letters differ, so the comparison shows that the first 62 characters are kept and
  // not some other 62.
  for (int i = 0; i < 70; ++i) seventy.push_back(char('a' + i % 26));
  struct Case {
    std::string handle;
    std::string abbreviation;
    std::string storedHandle;
    std::string fileName;
  };
  // The handle is cut to 62 characters but otherwise stored as typed, with its spaces and case.
  // The abbreviation is cut before it goes into both the file and its name: "XYZ" gives
  // ZUMXYAPP.TXT, and an empty one simply drops out, giving ZUMAPP.TXT.
  const Case cases[] = {
      {"", "AB", "", "ZUMABAPP.TXT"},
      {seventy, "AB", seventy.substr(0, 62), "ZUMABAPP.TXT"},
      {"Quill", "XYZ", "Quill", "ZUMXYAPP.TXT"},
      {"Quill", "", "Quill", "ZUMAPP.TXT"},
      {"  Lower case ", "zq", "  Lower case ", "ZUMzqAPP.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName + " " + c.handle);
    EmptyHere();
    Script script;
    Apply(script, 1, {c.handle, c.abbreviation}).Key("\x1b");
    EXPECT_EQ(RunToEnd(script), 0);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{c.fileName});
    EXPECT_EQ(ReadFile(c.fileName),
              Joined(Expected("COURiER APPLiCATiON", c.storedHandle, c.abbreviation.substr(0, 2),
                              kTypes[0].typeLines)));
  }
}

TEST_F(ApplicationFile, TwoApplicationsInOneRunLeaveTwoFiles) {
  Script script;
  // There is no Escape here, so the same run carries on into a second application.
  Apply(script, 1, {"Quill", "AA"});
  // The title screen comes back with COURiER still highlighted.
  Apply(script, 3, {"Quill", "BB"}, 1).Key("\x1b");
  EXPECT_EQ(RunToEnd(script), 0);
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"ZUMAAAPP.TXT", "ZUMBBAPP.TXT"}));
  EXPECT_EQ(ReadFile("ZUMAAAPP.TXT"),
            Joined(Expected("COURiER APPLiCATiON", "Quill", "AA", kTypes[0].typeLines)));
  EXPECT_EQ(ReadFile("ZUMBBAPP.TXT"),
            Joined(Expected("ARTiST APPLiCATiON", "Quill", "BB", kTypes[2].typeLines)));
}

TEST_F(ApplicationFile, TheSameAbbreviationTwiceFailsWithError5AndKeepsBoth) {
  Script script;
  Apply(script, 1, {"First", "AA"});
  Apply(script, 1, {"Second", "AA"});
  // The exit status is the number of the runtime error. The final name is already taken by the
  // first application, and the second must not replace it, so its complete answers stay behind in
  // TEMP.APP.
  EXPECT_EQ(RunToEnd(script), 5);
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"TEMP.APP", "ZUMAAAPP.TXT"}));
  EXPECT_EQ(ReadFile("ZUMAAAPP.TXT"),
            Joined(Expected("COURiER APPLiCATiON", "First", "AA", kTypes[0].typeLines)));
  EXPECT_EQ(ReadFile("TEMP.APP"),
            Joined(Expected("COURiER APPLiCATiON", "Second", "AA", kTypes[0].typeLines)));
  // The report stands where the cursor was, after the last essay line; 53
  // lines (0x35) had been written.
  EXPECT_EQ(RowText(16).substr(14, 31), "Runtime error 005 at 0004:0035.");
}

TEST_F(ApplicationFile, AnAbbreviationThatIsNoPlainFileNameNeverMovesTheFile) {
  struct Case {
    std::string abbreviation;
    int exitCode;
  };
  // DOS has no "bad name" code: a name it cannot take fails as path not found.
  const Case cases[] = {{"a/", 3}, {"/x", 3}, {"\\a", 3}, {"a:", 3}, {"..", 3},
                        {"a.", 3}, {"*", 3},  {"?", 3},   {"a ", 3}, {"\xE9", 3}};
  // With this directory present, "a/" would make ZUMa/APP.TXT a path that really can be created.
  // Without it the move would fail anyway and the case would prove nothing about the check on the
  // name.
  std::filesystem::create_directory("ZUMa");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.abbreviation);
    // Only the working file is removed between cases, so that ZUMa stays in place for all of them.
    std::filesystem::remove("TEMP.APP");
    Script script;
    Apply(script, 4, {"Quill", c.abbreviation});
    EXPECT_EQ(RunToEnd(script), c.exitCode);
    // The answers are written out in full before the move is refused, so TEMP.APP remains, and no
    // file appears under any other name.
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"TEMP.APP", "ZUMa"}));
    EXPECT_TRUE(std::filesystem::is_empty("ZUMa"));
    EXPECT_EQ(ReadFile("TEMP.APP"),
              Joined(Expected("CODER APPLiCATiON", "Quill", c.abbreviation, kTypes[3].typeLines)));
  }
}

// The tests run as the superuser, whom the system lets write any file.
TEST_F(ApplicationFile, AReadOnlyWorkingFileFailsWithError5AndStaysAsItWas) {
  EmptyHere();
  { std::ofstream("TEMP.APP", std::ios::binary) << "keep me"; }
  // Since the superuser could open this file for writing regardless, the refusal has to come from
  // a look at the permission bits, and it has to come before the file is emptied.
  std::filesystem::permissions("TEMP.APP", std::filesystem::perms(0444));
  Script script;
  Apply(script, 1, {"Quill", "AB"});
  EXPECT_EQ(RunToEnd(script), 5);
  EXPECT_EQ(ReadFile("TEMP.APP"), "keep me");
  EXPECT_EQ(std::filesystem::status("TEMP.APP").permissions(), std::filesystem::perms(0444));
  EXPECT_FALSE(std::filesystem::exists("ZUMABAPP.TXT"));
}

// A working file name that stands for anything but a regular file is refused
// before a byte is written: a planted link must not carry the answers into
// the file it points to, and a FIFO must not block the program.
TEST_F(ApplicationFile, AWorkingFileThatIsNoRegularFileFailsWithError5BeforeAnyWrite) {
  // Placed beside the test's directory rather than in it, so the link leads outside and the victim
  // does not count among the working files. Its name is built from the directory's name to keep it
  // apart from those of other tests. It has to be removed by hand at the end of each case.
  const std::filesystem::path victim = dir.parent_path() / (dir.filename().string() + ".victim");
  struct Case {
    const char* what;
    // Puts the obstacle at TEMP.APP; only the first case uses the path. It returns void because
    // ASSERT_EQ needs that, and a failed assertion leaves just this function, not the test.
    void (*make)(const std::filesystem::path& victim);
  };
  const Case cases[] = {
      {"a link to a file elsewhere",
       [](const std::filesystem::path& v) { std::filesystem::create_symlink(v, "TEMP.APP"); }},
      {"a link to nothing",
       [](const std::filesystem::path&) { std::filesystem::create_symlink("gone", "TEMP.APP"); }},
      {"a FIFO", [](const std::filesystem::path&) { ASSERT_EQ(mkfifo("TEMP.APP", 0600), 0); }},
      {"a directory",
       [](const std::filesystem::path&) { std::filesystem::create_directory("TEMP.APP"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyHere();
    { std::ofstream(victim, std::ios::binary) << "keep me"; }
    c.make(victim);
    Script script;
    Apply(script, 1, {"Quill", "AB"});
    EXPECT_EQ(RunToEnd(script), 5);
    EXPECT_EQ(ReadFile(victim.string()), "keep me");
    // symlink_status looks at the link itself instead of following it; the plain status call would
    // report the victim, a regular file, in the first case.
    EXPECT_NE(std::filesystem::symlink_status("TEMP.APP").type(),
              std::filesystem::file_type::regular);
    EXPECT_FALSE(std::filesystem::exists("ZUMABAPP.TXT"));
    // The row of the report is not fixed here, so all 25 are searched. The offset 0000 matches a
    // failure before the first line was written, as 0035 stands for 53 lines in the test of the
    // repeated abbreviation.
    bool reported = false;
    for (int row = 0; row < 25; ++row) {
      if (RowText(row).find("Runtime error 005 at 0001:0000.") != std::string::npos)
        reported = true;
    }
    EXPECT_TRUE(reported);
    std::filesystem::remove(victim);
  }
}

TEST_F(ApplicationFile, AnswersAreEchoedInLightBlueOverTheirFields) {
  Script script;
  Choose(script, 1);
  // The third answer is left empty on purpose, to see how a skipped question ends up in the file.
  Type(script, {"Quill", "AB", "", "Real"});
  RunUntilKeysRunOut(script);  // stops at the fifth question
  // Cells of a field not yet typed over hold the 0xFE character in attribute 0x08. "Quill" covers
  // columns 14 to 18, so column 19 is the first one still untouched.
  EXPECT_EQ(RowText(5).substr(14, 8), "Quill\xFE\xFE\xFE");
  EXPECT_EQ(AttrAt(5, 14), 0x09);
  EXPECT_EQ(AttrAt(5, 19), 0x08);
  EXPECT_EQ(RowText(6).substr(31, 2), "AB");
  EXPECT_EQ(RowText(8).substr(17, 5), "Real\xFE");
  // The file ends with the fourth answer: the label of the fifth question, still waiting for
  // input, is not in it.
  EXPECT_EQ(ReadFile("TEMP.APP"), Joined({"COURiER APPLiCATiON", "", "Handle:", "   Quill",
                                          "Two-letter abbreviation for us to use:", "   AB",
                                          "Old handle:", "   ", "Real name:", "   Real"}));
}

}  // namespace
}  // namespace memberform::test
