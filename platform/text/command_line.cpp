/*
 * Reads a program's arguments against a table of options and turns the outcome into messages and
 * an exit code. ParseCommandLine walks argv once, matching names with FindOption and letting
 * TakeValues move the walk past an option's values, and hands each find to the reader's callbacks.
 * AnswerCommandLine then takes the error and the help and version flags and returns an exit code,
 * or -1 to go on. AnswerHelpAndVersion joins the two steps for programs without further options.
 * No state outlives a call, and operands and values are pointers into argv.
 */
#include "platform/text/command_line.h"

#include <cstring>
#include <string>

#include "platform/text/utf8_text.h"

namespace platform {
namespace {

// Counted from 0; a wider option pushes its own help text further right.
constexpr int kHelpColumn = 24;

// "-" alone is an operand (a file of that name), not an option.
bool NamesAnOption(const char* arg) { return arg[0] == '-' && arg[1] != '\0'; }

// An option's name is its argument up to "=".
int NameLength(const char* arg) { return int(std::strcspn(arg, "=")); }

int FindOption(const CommandOption* table, int tableSize, const char* arg) {
  size_t length = size_t(NameLength(arg));
  for (int i = 0; i < tableSize; ++i) {
    // The lengths must agree as well: strncmp alone would let "--ver" match "--version".
    // "--version=x" has name length 9 and still matches.
    if (std::strlen(table[i].name) == length && std::strncmp(table[i].name, arg, length) == 0) {
      return i;
    }
  }
  return -1;
}

// The values of the option at argv[at]; at moves to the last one taken.
CommandLineError TakeValues(int argc, const char* const* argv, int& at, const CommandOption& option,
                            const char** values, int& count) {
  // The cap keeps the optional values within the caller's array of kMostOptionValues.
  int most = option.maxValues < kMostOptionValues ? option.maxValues : kMostOptionValues;
  const char* equals = std::strchr(argv[at], '=');
  count = 0;
  if (equals != nullptr) {
    // Even "--help=" with nothing after the sign is refused here.
    if (most == 0) return CommandLineError::kUnexpectedValue;
    // This counts towards minValues, so an option needing two values takes one more argument after
    // "--name=a". An empty text after "=" counts too.
    values[count++] = equals + 1;
  }
  while (count < option.minValues) {
    if (at + 1 >= argc) return CommandLineError::kMissingValue;
    values[count++] = argv[++at];
  }
  // "--" stops this loop, while "-" alone is taken as a value. With one value required and two
  // allowed, "--in a b c" takes a and b and leaves c as an operand.
  while (count < most && at + 1 < argc && !NamesAnOption(argv[at + 1]))
    values[count++] = argv[++at];
  return CommandLineError::kNone;
}

struct HelpAndVersion {
  bool help = false;
  bool version = false;
  const char* firstOperand = nullptr;
};

// The index is the position in kTable below: 0 is help, and anything else counts as version.
void SawHelpOrVersion(void* context, int index, const char* const*, int) {
  auto& seen = *static_cast<HelpAndVersion*>(context);
  (index == 0 ? seen.help : seen.version) = true;
}

void SawOperand(void* context, const char* operand) {
  auto& seen = *static_cast<HelpAndVersion*>(context);
  if (seen.firstOperand == nullptr) seen.firstOperand = operand;
}

}  // namespace

CommandLineError ParseCommandLine(int argc, const char* const* argv, const CommandOption* table,
                                  int tableSize, size_t maxOperands,
                                  const CommandLineReader& reader, const char*& culprit) {
  bool optionsEnded = false;
  size_t operands = 0;
  for (int at = 1; at < argc; ++at) {
    const char* arg = argv[at];
    // Set before TakeValues moves at, so a missing value is blamed on the option and not on the
    // last value taken.
    culprit = arg;
    if (!optionsEnded && std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (optionsEnded || !NamesAnOption(arg)) {
      // With maxOperands 1 the first operand compares 0 and passes, the second compares 1 and
      // fails; with 0 the first one fails.
      if (operands++ >= maxOperands) return CommandLineError::kExtraOperand;
      reader.operand(reader.context, arg);
    } else {
      int index = FindOption(table, tableSize, arg);
      if (index < 0) return CommandLineError::kUnknownOption;
      // The array lasts only for this option's callback; a reader that keeps values must copy the
      // pointers out.
      const char* values[kMostOptionValues];
      int count = 0;
      CommandLineError error = TakeValues(argc, argv, at, table[index], values, count);
      if (error != CommandLineError::kNone) return error;
      reader.option(reader.context, index, values, count);
    }
  }
  culprit = nullptr;
  return CommandLineError::kNone;
}

void PrintCommandLineError(std::FILE* to, const char* program, CommandLineError error,
                           const char* culprit) {
  // An argument is shown as text, never as commands to the terminal.
  std::string option = culprit == nullptr
                           ? std::string()
                           : PrintableText(std::string_view(culprit, size_t(NameLength(culprit))));
  std::string argument = culprit == nullptr ? std::string() : PrintableText(culprit);
  switch (error) {
    case CommandLineError::kNone: return;
    case CommandLineError::kUnknownOption:
      std::fprintf(to, "%s: unknown option '%s'\n", program, option.c_str());
      return;
    case CommandLineError::kMissingValue:
      std::fprintf(to, "%s: option '%s' needs a value\n", program, option.c_str());
      return;
    case CommandLineError::kUnexpectedValue:
      std::fprintf(to, "%s: option '%s' takes no value\n", program, option.c_str());
      return;
    case CommandLineError::kExtraOperand:
      std::fprintf(to, "%s: unexpected argument '%s'\n", program, argument.c_str());
      return;
  }
}

void PrintUsage(std::FILE* to, const ProgramTexts& texts, const CommandOption* table,
                int tableSize) {
  std::fprintf(to, "%s\nOptions:\n", texts.usageHead);
  for (int i = 0; i < tableSize; ++i) {
    const CommandOption& option = table[i];
    const char* gap = option.values[0] == '\0' ? "" : " ";
    int width = int(std::strlen(option.name) + std::strlen(gap) + std::strlen(option.values));
    // The indent of 2, the width and the pad add up to kHelpColumn: "--version" is 9 wide, gets 13
    // spaces and its help starts at 24. From width 20 on the gap stays at 2.
    int pad = width + 4 < kHelpColumn ? kHelpColumn - 2 - width : 2;
    std::fprintf(to, "  %s%s%s%*s%s\n", option.name, gap, option.values, pad, "", option.help);
  }
  if (texts.usageNotes[0] != '\0') std::fprintf(to, "\n%s", texts.usageNotes);
}

int AnswerCommandLine(const ProgramTexts& texts, const CommandOption* table, int tableSize,
                      CommandLineError error, const char* culprit, bool help, bool version) {
  // An error wins over the flags, so "--help" before an unknown option still ends with 2.
  if (error != CommandLineError::kNone) {
    PrintCommandLineError(stderr, texts.name, error, culprit);
    PrintUsage(stderr, texts, table, tableSize);
    return 2;
  }
  if (!help && !version) return -1;
  // With both flags given, only the usage is printed.
  if (help) {
    PrintUsage(stdout, texts, table, tableSize);
  } else {
    std::printf("%s\n", texts.versionLine);
  }
  // An answer that did not reach its reader (a full disk, a closed pipe) is
  // a failure, not a success.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int AnswerHelpAndVersion(int argc, const char* const* argv, size_t maxOperands,
                         const ProgramTexts& texts, const char*& firstOperand) {
  static constexpr CommandOption kTable[] = {kHelpOption, kVersionOption};
  HelpAndVersion given;
  CommandLineReader reader{&given, SawHelpOrVersion, SawOperand};
  const char* culprit = nullptr;
  CommandLineError error = ParseCommandLine(argc, argv, kTable, 2, maxOperands, reader, culprit);
  // Set on every outcome, even after an error, when it holds an operand read before the fault.
  firstOperand = given.firstOperand;
  return AnswerCommandLine(texts, kTable, 2, error, culprit, given.help, given.version);
}

}  // namespace platform
