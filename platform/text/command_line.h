#pragma once
#include <cstddef>
#include <cstdio>

namespace platform {

// One option of a program's command line, a line of the program's table.
struct CommandOption {
  const char* name;    // "--version"
  const char* values;  // its values as the usage text names them, "FILE [OUT.png]"; "" for none
  int minValues;       // values it must have
  int maxValues;       // values it may take, at most kMostOptionValues
  const char* help;    // what it does, one line of the usage text
};

inline constexpr int kMostOptionValues = 4;

// The two every program answers.
inline constexpr CommandOption kHelpOption = {"--help", "", 0, 0, "show this text and exit"};
inline constexpr CommandOption kVersionOption = {"--version", "", 0, 0,
                                                 "show the name and version and exit"};

// What a program says about itself on its command line.
struct ProgramTexts {
  const char* name;         // "cellsmith", before each error message
  const char* versionLine;  // "cellsmith 1.00 beta 2"
  const char* usageHead;    // "Usage: ..." and what the program does, ending in "\n"
  const char* usageNotes;   // after the options; "" for none
};

// Where the parse hands what it read, in the order given: each option as its
// index in the table with its values, each operand; the values point into
// the arguments. Plain callbacks and no strings keep this small: the
// converter's program file, which links it, has a fixed length.
struct CommandLineReader {
  void* context;
  void (*option)(void* context, int index, const char* const* values, int valueCount);
  void (*operand)(void* context, const char* operand);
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
// options. After an error culprit is the argument at fault (the reader has
// been given what came before it); nullptr otherwise.
CommandLineError ParseCommandLine(int argc, const char* const* argv, const CommandOption* table,
                                  int tableSize, size_t maxOperands,
                                  const CommandLineReader& reader, const char*& culprit);

// "name: unknown option '--x'" and the like, as one line.
void PrintCommandLineError(std::FILE* to, const char* program, CommandLineError error,
                           const char* culprit);

// The usage head, the table's options with their help, the notes.
void PrintUsage(std::FILE* to, const ProgramTexts& texts, const CommandOption* table,
                int tableSize);

// The answer a program gives before it touches the terminal: after an error
// its message and the usage on standard error (2); the usage (--help) or the
// version line (--version) on standard output (0, or 1 when it could not be
// written). -1 when none of these applies and the program goes on.
int AnswerCommandLine(const ProgramTexts& texts, const CommandOption* table, int tableSize,
                      CommandLineError error, const char* culprit, bool help, bool version);

// The whole check for a program whose only options are --help and --version:
// the answer as above, or -1 with the first operand (nullptr when there is
// none; at most maxOperands are accepted) in firstOperand.
int AnswerHelpAndVersion(int argc, const char* const* argv, size_t maxOperands,
                         const ProgramTexts& texts, const char*& firstOperand);

}  // namespace platform
