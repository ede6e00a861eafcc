/*
 * Parses the arguments and builds the help text from one option table, so the two cannot disagree
 * about which options exist. The platform parser works on a plain list copied from that table and
 * reports each option found by its index. That index then selects the function that changes the
 * CommandLine.
 */
#include "cellsmith/core/command_line.h"

#include <vector>

namespace cellsmith {
namespace {

using platform::CommandOption;
using Values = std::vector<std::string>;

struct OptionLine {
  CommandOption option;
  void (*apply)(CommandLine& line, const Values& values);
};

// The lambdas capture nothing, which lets them convert to plain function pointers.
const OptionLine kOptions[] = {
    {platform::kHelpOption, [](CommandLine& line, const Values&) { line.help = true; }},
    {platform::kVersionOption, [](CommandLine& line, const Values&) { line.version = true; }},
};

constexpr const char* kHead =
    "Usage: cellsmith [OPTION]... [FILE]\n"
    "Edit character-cell (ANSI) art in the terminal. FILE is loaded at start with\n"
    "the reader its extension selects (TD TheDraw, BIN binary, any other ANSI);\n"
    "a FILE that does not exist yet starts a blank canvas saved under its name.\n";

constexpr const char* kNotes =
    "Keys: Alt+S save, Alt+L load, Alt+F File menu, Alt+C colours, Alt+O options,\n"
    "Alt+X exit or shell; F1-F10 type block and shade characters.\n"
    "Alt+key: where the terminal cannot send Alt, press Esc, then the key, within a second.\n";

// Keeps the order of kOptions, because ParseCommandLine uses positions in this list as indexes
// into that table.
std::vector<CommandOption> Options() {
  std::vector<CommandOption> options;
  for (const OptionLine& line : kOptions) options.push_back(line.option);
  return options;
}

}  // namespace

const char kVersionLine[] = "cellsmith 1.00 beta 2";

platform::CommandLineError ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                            std::string& culprit) {
  platform::ParsedCommandLine parsed;
  platform::CommandLineError error =
      platform::ParseCommandLine(argc, argv, Options(), 1, parsed, culprit);
  // Returning before any option is applied leaves line untouched on an error.
  if (error != platform::CommandLineError::kNone) return error;
  for (const auto& given : parsed.options) kOptions[given.index].apply(line, given.values);
  // With no operand, file keeps its default "", and the editor starts blank.
  if (!parsed.operands.empty()) line.file = parsed.operands[0];
  return error;
}

std::string UsageText() { return platform::UsageText(kHead, Options(), kNotes); }

}  // namespace cellsmith
