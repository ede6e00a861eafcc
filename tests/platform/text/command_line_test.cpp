#include "platform/text/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A table like a program's: two flags and an option with one or two values.
const CommandOption kTable[] = {
    kHelpOption,
    kVersionOption,
    {"--png", "FILE [OUT.png]", 1, 2, "write FILE as a picture"},
    {"--window", "", 0, 0, "open a window"},
};

// Each given option as "name:value,value".
std::vector<std::string> Given(const ParsedCommandLine& parsed) {
  std::vector<std::string> out;
  for (const auto& option : parsed.options) {
    std::string text = std::string(kTable[option.index].name) + ":";
    for (size_t i = 0; i < option.values.size(); ++i) {
      text += (i == 0 ? "" : ",") + option.values[i];
    }
    out.push_back(text);
  }
  return out;
}

TEST(CommandLine, OptionsValuesAndOperands) {
  const struct {
    std::vector<const char*> args;  // after the program's name
    CommandLineError error;
    std::string culprit;
    std::vector<std::string> options;
    std::vector<std::string> operands;
  } cases[] = {
      {{}, CommandLineError::kNone, "", {}, {}},
      {{"art.ans"}, CommandLineError::kNone, "", {}, {"art.ans"}},
      {{"--help"}, CommandLineError::kNone, "", {"--help:"}, {}},
      {{"--version", "art.ans"}, CommandLineError::kNone, "", {"--version:"}, {"art.ans"}},
      {{"--png", "a.ans"}, CommandLineError::kNone, "", {"--png:a.ans"}, {}},
      {{"--png", "a.ans", "b.png"}, CommandLineError::kNone, "", {"--png:a.ans,b.png"}, {}},
      // A value it may have is not taken when it looks like an option.
      {{"--png", "a.ans", "--window"},
       CommandLineError::kNone,
       "",
       {"--png:a.ans", "--window:"},
       {}},
      // A value it must have is taken whatever it looks like.
      {{"--png", "-odd.ans"}, CommandLineError::kNone, "", {"--png:-odd.ans"}, {}},
      {{"--png=a.ans", "b.png"}, CommandLineError::kNone, "", {"--png:a.ans,b.png"}, {}},
      {{"-"}, CommandLineError::kNone, "", {}, {"-"}},
      {{"--", "--help"}, CommandLineError::kNone, "", {}, {"--help"}},
      {{"--bogus"}, CommandLineError::kUnknownOption, "--bogus", {}, {}},
      {{"-h"}, CommandLineError::kUnknownOption, "-h", {}, {}},
      {{"--bogus=1"}, CommandLineError::kUnknownOption, "--bogus", {}, {}},
      {{"--png"}, CommandLineError::kMissingValue, "--png", {}, {}},
      {{"--help=yes"}, CommandLineError::kUnexpectedValue, "--help", {}, {}},
      {{"a.ans", "b.ans"}, CommandLineError::kExtraOperand, "b.ans", {}, {"a.ans"}},
      {{"--", "a", "b"}, CommandLineError::kExtraOperand, "b", {}, {"a"}},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ParsedCommandLine parsed;
    std::string culprit;
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data(), kTable, 1, parsed, culprit), c.error)
        << label;
    EXPECT_EQ(culprit, c.culprit) << label;
    if (c.error != CommandLineError::kNone) continue;
    EXPECT_EQ(Given(parsed), c.options) << label;
    EXPECT_EQ(parsed.operands, c.operands) << label;
  }
}

TEST(CommandLine, ErrorTextsNameTheArgument) {
  EXPECT_EQ(CommandLineErrorText(CommandLineError::kUnknownOption, "--x"), "unknown option '--x'");
  EXPECT_EQ(CommandLineErrorText(CommandLineError::kMissingValue, "--png"),
            "option '--png' needs a value");
  EXPECT_EQ(CommandLineErrorText(CommandLineError::kUnexpectedValue, "--help"),
            "option '--help' takes no value");
  EXPECT_EQ(CommandLineErrorText(CommandLineError::kExtraOperand, "b"), "unexpected argument 'b'");
}

TEST(CommandLine, UsageListsEveryOptionOfTheTable) {
  std::string usage = UsageText("Usage: prog [OPTION] [FILE]\n", kTable, "A note.\n");
  EXPECT_EQ(usage,
            "Usage: prog [OPTION] [FILE]\n"
            "\n"
            "Options:\n"
            "  --help                show this text and exit\n"
            "  --version             show the name and version and exit\n"
            "  --png FILE [OUT.png]  write FILE as a picture\n"
            "  --window              open a window\n"
            "\n"
            "A note.\n");
}

}  // namespace
}  // namespace platform
