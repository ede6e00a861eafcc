#include "platform/text/command_line.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kHelpColumn = 24;

// "-" alone is an operand (a file of that name), not an option.
bool NamesAnOption(const char* arg) { return arg[0] == '-' && arg[1] != '\0'; }

int FindOption(std::span<const CommandOption> table, const std::string& name) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (name == table[i].name) return int(i);
  }
  return -1;
}

// The values of the option at argv[at]; at moves to the last one taken.
CommandLineError TakeValues(int argc, const char* const* argv, int& at, const CommandOption& option,
                            const char* inlineValue, std::vector<std::string>& values) {
  if (inlineValue != nullptr) {
    if (option.maxValues == 0) return CommandLineError::kUnexpectedValue;
    values.emplace_back(inlineValue);
  }
  while (int(values.size()) < option.minValues) {
    if (at + 1 >= argc) return CommandLineError::kMissingValue;
    values.emplace_back(argv[++at]);
  }
  while (int(values.size()) < option.maxValues && at + 1 < argc && !NamesAnOption(argv[at + 1])) {
    values.emplace_back(argv[++at]);
  }
  return CommandLineError::kNone;
}

}  // namespace

CommandLineError ParseCommandLine(int argc, const char* const* argv,
                                  std::span<const CommandOption> table, size_t maxOperands,
                                  ParsedCommandLine& parsed, std::string& culprit) {
  bool optionsEnded = false;
  for (int at = 1; at < argc; ++at) {
    const char* arg = argv[at];
    if (!optionsEnded && std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    culprit = arg;
    if (optionsEnded || !NamesAnOption(arg)) {
      if (parsed.operands.size() >= maxOperands) return CommandLineError::kExtraOperand;
      parsed.operands.emplace_back(arg);
      continue;
    }
    const char* equals = std::strchr(arg, '=');
    std::string name = equals == nullptr ? std::string(arg) : std::string(arg, equals);
    int index = FindOption(table, name);
    if (index < 0) {
      culprit = name;
      return CommandLineError::kUnknownOption;
    }
    ParsedCommandLine::Option given{index, {}};
    CommandLineError error = TakeValues(argc, argv, at, table[size_t(index)],
                                        equals == nullptr ? nullptr : equals + 1, given.values);
    if (error != CommandLineError::kNone) {
      culprit = name;
      return error;
    }
    parsed.options.push_back(std::move(given));
  }
  culprit.clear();
  return CommandLineError::kNone;
}

std::string CommandLineErrorText(CommandLineError error, const std::string& culprit) {
  switch (error) {
    case CommandLineError::kNone: return "";
    case CommandLineError::kUnknownOption: return "unknown option '" + culprit + "'";
    case CommandLineError::kMissingValue: return "option '" + culprit + "' needs a value";
    case CommandLineError::kUnexpectedValue: return "option '" + culprit + "' takes no value";
    case CommandLineError::kExtraOperand: return "unexpected argument '" + culprit + "'";
  }
  return "";
}

std::string UsageText(const char* head, std::span<const CommandOption> table, const char* notes) {
  std::string text = std::string(head) + "\nOptions:\n";
  for (const CommandOption& option : table) {
    std::string line = std::string("  ") + option.name;
    if (option.values[0] != '\0') line += std::string(" ") + option.values;
    line += "  ";
    if (line.size() < kHelpColumn) line.resize(kHelpColumn, ' ');
    text += line + option.help + "\n";
  }
  if (notes[0] != '\0') text += std::string("\n") + notes;
  return text;
}

bool GaveOption(const ParsedCommandLine& parsed, std::span<const CommandOption> table,
                const char* name) {
  for (const ParsedCommandLine::Option& option : parsed.options) {
    if (std::strcmp(table[size_t(option.index)].name, name) == 0) return true;
  }
  return false;
}

int AnswerCommandLine(const char* program, CommandLineError error, const std::string& culprit,
                      bool help, bool version, const std::string& usage, const char* versionLine) {
  if (error != CommandLineError::kNone) {
    std::fprintf(stderr, "%s: %s\n%s", program, CommandLineErrorText(error, culprit).c_str(),
                 usage.c_str());
    return 2;
  }
  if (!help && !version) return -1;
  if (help) {
    std::fputs(usage.c_str(), stdout);
  } else {
    std::printf("%s\n", versionLine);
  }
  // An answer that did not reach its reader (a full disk, a closed pipe) is
  // a failure, not a success.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int AnswerHelpAndVersion(int argc, const char* const* argv, size_t maxOperands, const char* program,
                         const char* head, const char* versionLine,
                         std::vector<std::string>& operands) {
  const CommandOption table[] = {kHelpOption, kVersionOption};
  ParsedCommandLine parsed;
  std::string culprit;
  CommandLineError error = ParseCommandLine(argc, argv, table, maxOperands, parsed, culprit);
  operands = parsed.operands;
  return AnswerCommandLine(program, error, culprit, GaveOption(parsed, table, "--help"),
                           GaveOption(parsed, table, "--version"), UsageText(head, table, ""),
                           versionLine);
}

}  // namespace platform
