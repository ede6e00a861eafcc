/*
 * Checks how the editor's arguments are parsed and what its usage text says. Tables of arguments
 * are turned into an argv, given to ParseCommandLine, and compared with its error code and the
 * CommandLine it fills in. The usage text is captured through a stream in memory and searched for
 * the parts that matter.
 */
#include "cellsmith/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace cellsmith {
namespace {

using platform::CommandLineError;

TEST(EditorCommandLine, FileHelpAndVersion) {
  const struct {
    // Without the program's name, which the loop puts in front.
    std::vector<const char*> args;
    CommandLineError error;
    bool help;
    bool version;
    bool window;
    const char* file;
  } cases[] = {
      {{}, CommandLineError::kNone, false, false, false, ""},
      {{"art/piece.ans"}, CommandLineError::kNone, false, false, false, "art/piece.ans"},
      {{"--help"}, CommandLineError::kNone, true, false, false, ""},
      {{"--version", "x.ans"}, CommandLineError::kNone, false, true, false, "x.ans"},
      {{"--", "--odd.ans"}, CommandLineError::kNone, false, false, false, "--odd.ans"},
      {{"one.ans", "two.ans"}, CommandLineError::kExtraOperand, false, false, false, ""},
      {{"--edit"}, CommandLineError::kUnknownOption, false, false, false, ""},
      // --window takes no value: the name after it is the file.
      {{"--window", "art.ans"}, CommandLineError::kNone, false, false, true, "art.ans"},
      {{"art.ans", "--window"}, CommandLineError::kNone, false, false, true, "art.ans"},
      {{"--window=yes"}, CommandLineError::kUnexpectedValue, false, false, false, ""},
  };
  for (const auto& c : cases) {
    // Parsing starts after argv[0], so the count passed is one more than the row's arguments.
    std::vector<const char*> argv = {"cellsmith"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Made anew for each row, so that a flag set by one row cannot show up in the next.
    CommandLine line;
    const char* culprit = nullptr;
    // The first row has no arguments, and args[0] on it would read outside the vector.
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data(), line, culprit), c.error) << label;
    // When an error is expected only its code is compared, so the other columns of such a row mean
    // nothing.
    if (c.error != CommandLineError::kNone) continue;
    EXPECT_EQ(line.help, c.help) << label;
    EXPECT_EQ(line.version, c.version) << label;
    EXPECT_EQ(line.window, c.window) << label;
    EXPECT_EQ(line.file, c.file) << label;
  }
}

// The value of --serve is the file and must be given, while that of --join goes into joint, leaves
// file empty and may be left out.
TEST(EditorCommandLine, ServeAndJoinTakeTheirValues) {
  const struct {
    std::vector<const char*> args;
    CommandLineError error;
    bool serve;
    bool join;
    const char* file;
    const char* socket;
    const char* joint;
  } cases[] = {
      {{"--serve", "art.ans"}, CommandLineError::kNone, true, false, "art.ans", "", ""},
      {{"--serve", "art.ans", "--socket", "/run/a.sock"},
       CommandLineError::kNone,
       true,
       false,
       "art.ans",
       "/run/a.sock",
       ""},
      {{"--serve"}, CommandLineError::kMissingValue, false, false, "", "", ""},
      {{"--join"}, CommandLineError::kNone, false, true, "", "", ""},
      {{"--join", "art"}, CommandLineError::kNone, false, true, "", "", "art"},
      {{"--join", "/tmp/j/art.sock"},
       CommandLineError::kNone,
       false,
       true,
       "",
       "",
       "/tmp/j/art.sock"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"cellsmith"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line;
    const char* culprit = nullptr;
    // Taking the last argument relies on no row of this table being empty.
    std::string label = c.args.back();
    EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data(), line, culprit), c.error) << label;
    if (c.error != CommandLineError::kNone) continue;
    EXPECT_EQ(line.serve, c.serve) << label;
    EXPECT_EQ(line.join, c.join) << label;
    EXPECT_EQ(line.file, c.file) << label;
    EXPECT_EQ(line.socket, c.socket) << label;
    EXPECT_EQ(line.joint, c.joint) << label;
  }
}

TEST(EditorCommandLine, UsageTellsTheOptionsAndHowToTypeAlt) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  PrintUsage(stream);
  // Closing the stream writes out what is pending and sets buffer and size, so neither may be read
  // before this. The buffer then belongs to the caller, who copies it and frees it.
  std::fclose(stream);
  std::string usage(buffer, size);
  std::free(buffer);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(usage.rfind("Usage: cellsmith [OPTION]... [FILE]\n", 0), 0u);
  EXPECT_NE(usage.find("  --help "), std::string::npos);
  EXPECT_NE(usage.find("  --version "), std::string::npos);
  // The line break inside the phrase is part of what is expected, so wrapping the text elsewhere
  // fails here.
  EXPECT_NE(usage.find("Alt+key: where the terminal cannot send Alt, press Esc and then the key "
                       "within a\nsecond: Esc then X is Alt+X;"),
            std::string::npos);
  EXPECT_NE(usage.find("XTerm*metaSendsEscape: true"), std::string::npos);
}

}  // namespace
}  // namespace cellsmith
