/*
 * Feeds argument lists to ParseCommandLine and compares the error, the culprit and what the
 * callbacks received, then compares the exact text of error messages and of the usage screen.
 * Parsing and usage share kTable, which ReaderOf also uses to turn an option's index back into its
 * name. Delivered options and operands collect in a Given that is fresh for each case, so cases
 * don't affect one another. The printing tests go through Printed, which catches the output in
 * memory.
 */
#include "platform/text/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// What a print wrote.
std::string Printed(const std::function<void(std::FILE*)>& print) {
  // open_memstream fills in buffer and size through these pointers, so both must live until the
  // stream is closed.
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  print(stream);
  // Closing flushes the stream and settles buffer and size; read before that, they could be stale
  // or still null.
  std::fclose(stream);
  std::string text(buffer, size);
  // The memory behind the stream comes from malloc and stays with the caller after fclose. text
  // already holds its own copy.
  std::free(buffer);
  return text;
}

// A table like a program's: two flags and an option with one or two values.
const CommandOption kTable[] = {
    kHelpOption,
    kVersionOption,
    {"--png", "FILE [OUT.png]", 1, 2, "write FILE as a picture"},
    {"--window", "", 0, 0, "open a window"},
};

// What the reader was given: each option as "name:value,value", the operands.
struct Given {
  std::vector<std::string> options;
  std::vector<std::string> operands;
};

// The callbacks capture nothing and reach given through the context pointer, so given must outlive
// the parse.
CommandLineReader ReaderOf(Given& given) {
  return {&given,
          [](void* context, int index, const char* const* values, int valueCount) {
            // The index counts within kTable, so this reader fits only a parse that was handed the
            // same table. An option without values leaves just its name and the colon, as in
            // "--help:"; two values give "--png:a.ans,b.png".
            std::string text = std::string(kTable[index].name) + ":";
            for (int i = 0; i < valueCount; ++i)
              text += (i == 0 ? "" : ",") + std::string(values[i]);
            static_cast<Given*>(context)->options.push_back(text);
          },
          [](void* context, const char* operand) {
            static_cast<Given*>(context)->operands.push_back(operand);
          }};
}

// Each row pairs the arguments with the expected outcome. An optional value is taken only if it
// doesn't look like an option: after "--png a.ans", "b.png" joins the option, but "--window"
// starts a new one. A value joined with "=" counts as the first, so "--png=a.ans b.png" still
// takes both. A lone "-" is an operand, and after "--" even "--help" is one.
TEST(CommandLine, OptionsValuesAndOperands) {
  const struct {
    std::vector<const char*> args;  // after the program's name
    CommandLineError error;
    // Empty when no argument is to blame. For "--bogus=1" it is the whole argument, value
    // included.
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
      {{"--bogus=1"}, CommandLineError::kUnknownOption, "--bogus=1", {}, {}},
      {{"--png"}, CommandLineError::kMissingValue, "--png", {}, {}},
      {{"--help=yes"}, CommandLineError::kUnexpectedValue, "--help=yes", {}, {}},
      {{"a.ans", "b.ans"}, CommandLineError::kExtraOperand, "b.ans", {}, {"a.ans"}},
      {{"--", "a", "b"}, CommandLineError::kExtraOperand, "b", {}, {"a"}},
  };
  for (const auto& c : cases) {
    // The parser gets argv as main would, with the program's name in front, so an empty args still
    // gives a count of 1.
    std::vector<const char*> argv = {"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Given given;
    const char* culprit = nullptr;
    // The first argument identifies the row when a check fails; an empty list has no args[0] to
    // read.
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    // 4 is the number of entries in kTable and 1 the number of operands allowed, which is why
    // "b.ans" after "a.ans" is an extra one.
    EXPECT_EQ(
        ParseCommandLine(int(argv.size()), argv.data(), kTable, 4, 1, ReaderOf(given), culprit),
        c.error)
        << label;
    // A null culprit is turned into "" first, because a std::string must not be compared with a
    // null pointer.
    EXPECT_EQ(culprit == nullptr ? "" : culprit, c.culprit) << label;
    // For a failing parse the error and culprit are the whole check; what was delivered before the
    // failure is not compared.
    if (c.error != CommandLineError::kNone) continue;
    EXPECT_EQ(given.options, c.options) << label;
    EXPECT_EQ(given.operands, c.operands) << label;
  }
}

// Option messages cut the culprit at "=", so "--x=1" is shown as '--x', while an operand such as
// "b=c" is shown whole. Escape becomes \e and other control bytes become \x with two digits.
TEST(CommandLine, ErrorMessagesNameTheArgument) {
  const struct {
    CommandLineError error;
    const char* culprit;
    const char* message;
  } cases[] = {
      {CommandLineError::kUnknownOption, "--x", "prog: unknown option '--x'\n"},
      {CommandLineError::kUnknownOption, "--x=1", "prog: unknown option '--x'\n"},
      {CommandLineError::kMissingValue, "--png", "prog: option '--png' needs a value\n"},
      {CommandLineError::kUnexpectedValue, "--help=yes", "prog: option '--help' takes no value\n"},
      {CommandLineError::kExtraOperand, "b=c", "prog: unexpected argument 'b=c'\n"},
      // Control bytes in an argument never reach the terminal as such.
      {CommandLineError::kUnknownOption, "--\x1b]0;x\x07",
       "prog: unknown option '--\\e]0;x\\x07'\n"},
      {CommandLineError::kExtraOperand,
       "\x9b"
       "2J",
       "prog: unexpected argument '\\x9b2J'\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        Printed([&](std::FILE* to) { PrintCommandLineError(to, "prog", c.error, c.culprit); }),
        c.message);
  }
}

// The descriptions line up behind the longest entry: an indent of 2, the 20 characters of "--png
// FILE [OUT.png]" and a gap of 2 put them 24 characters in. The version text "prog 1.0" is not
// part of the usage.
TEST(CommandLine, UsageListsEveryOptionOfTheTable) {
  const ProgramTexts texts = {"prog", "prog 1.0", "Usage: prog [OPTION] [FILE]\n", "A note.\n"};
  EXPECT_EQ(Printed([&](std::FILE* to) { PrintUsage(to, texts, kTable, 4); }),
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
