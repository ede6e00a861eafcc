#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One option of a program's command line, a line of the program's table.
struct CommandOption {
  const char* name;    // "--version"
  const char* values;  // its values as the usage text names them, "FILE [OUT.png]"; "" for none
  int minValues;       // values it must have
  int maxValues;       // values it may take
  const char* help;    // what it does, one line of the usage text
};

// The two every program answers.
inline constexpr CommandOption kHelpOption = {"--help", "", 0, 0, "show this text and exit"};
inline constexpr CommandOption kVersionOption = {"--version", "", 0, 0,
                                                 "show the name and version and exit"};

// What the arguments held: the options in the order given, each as its index
// in the table with its values, and the operands.
struct ParsedCommandLine {
  struct Option {
    int index;
    std::vector<std::string> values;
  };
  std::vector<Option> options;
  std::vector<std::string> operands;
};

enum class CommandLineError {
  kNone,
  kUnknownOption,
  kMissingValue,
  kUnexpectedValue,
  kExtraOperand
};

// Reads argv[1] onwards. An argument that begins with "-" (but is not "-"
// alone) names an option; "--name=value" carries its first value. The values
// an option must have are the arguments that follow, whatever they are; the
// ones it may have are taken while they do not begin with "-". "--" ends the
// options. On an error culprit is the argument at fault.
CommandLineError ParseCommandLine(int argc, const char* const* argv,
                                  std::span<const CommandOption> table, size_t maxOperands,
                                  ParsedCommandLine& parsed, std::string& culprit);

// "unknown option '--x'" and the like, to follow "program: ".
std::string CommandLineErrorText(CommandLineError error, const std::string& culprit);

// "Usage: " and the synopsis, the table's options with their help, the notes.
std::string UsageText(const char* synopsis, std::span<const CommandOption> table,
                      const char* notes);

// Whether the option of this name was given.
bool GaveOption(const ParsedCommandLine& parsed, std::span<const CommandOption> table,
                const char* name);

// The answer a program gives before it touches the terminal: after an error
// its text and the usage on standard error (2); the usage (--help) or the
// version line (--version) on standard output (0). -1 when none of these
// applies and the program goes on.
int AnswerCommandLine(const char* program, CommandLineError error, const std::string& culprit,
                      bool help, bool version, const std::string& usage, const char* versionLine);

// The whole check for a program whose only options are --help and --version:
// the answer as above, or -1 with the operands (at most maxOperands) left in
// operands.
int AnswerHelpAndVersion(int argc, const char* const* argv, size_t maxOperands, const char* program,
                         const char* head, const char* versionLine,
                         std::vector<std::string>& operands);

}  // namespace platform
