/*
 * Turns the program's arguments into a CommandLine and answers the requests that end the program
 * before the editor starts. One table, kOptions, drives both parsing and the usage text: the
 * platform parser gets a list of its option descriptions and calls back with an index, which
 * selects the table line whose function fills the CommandLine. Parsing comes first and only
 * records a bad size. AnswerCommandLine then reports it, since by then it is known which other
 * options were given.
 */
#include "cellsmith/app/command_line.h"

#include <string>
#include <vector>

#include "cellsmith/app/key_help.h"
#include "cellsmith/art/canvas.h"
#include "cellsmith/dialogs/canvas_size_dialog.h"

namespace cellsmith {
namespace {

using platform::CommandOption;

// "160x100": both numbers within the canvas's limits, else 0 by 0.
void TakeSize(CommandLine& line, const char* text) {
  // The pointer is kept, not a copy, so the argument text must outlive the CommandLine. It also
  // marks that --size was given at all, which AnswerCommandLine tests before it looks at the
  // numbers.
  line.size = text;
  // Zeroed before any check, so each early return leaves 0 by 0, even when an earlier --size had
  // set a good size.
  line.columns = 0;
  line.lines = 0;
  std::string size = text;
  size_t x = size.find_first_of("xX");
  if (x == std::string::npos) return;
  // For "160x100" the x is at index 3, so the width is read from "160" and the height from "100".
  // The lower limit of 1 keeps 0 free to mean no size.
  int columns = SizeValue(size.substr(0, x), 1, kMaxCanvasColumns);
  int lines = SizeValue(size.substr(x + 1), 1, kMaxCanvasLines);
  // Both fields are set together or not at all, so testing columns alone is enough later.
  if (columns < 0 || lines < 0) return;
  line.columns = columns;
  line.lines = lines;
}

// An option: its line of the usage and what it sets, given its values.
struct OptionLine {
  CommandOption option;
  // A plain function pointer, so the table's lambdas can't capture anything and get the
  // CommandLine as an argument. Only the first valueCount entries of values may be read.
  void (*apply)(CommandLine& line, const char* const* values, int valueCount);
};

// A line's position here is the index the parser hands to ApplyOption. A new option needs only its
// line here, and a field if it stores something.
const OptionLine kOptions[] = {
    {platform::kHelpOption, [](CommandLine& line, const char* const*, int) { line.help = true; }},
    {platform::kVersionOption,
     [](CommandLine& line, const char* const*, int) { line.version = true; }},
    {{"--window", "", 0, 0, "edit in a window drawn as the VGA text mode (SDL2)"},
     [](CommandLine& line, const char* const*, int) { line.window = true; }},
    {{"--serve", "FILE", 1, 1, "serve FILE as a joint several artists edit at once"},
     [](CommandLine& line, const char* const* values, int) {
       line.serve = true;
       // The same field that TakeFile sets for a plain FILE operand.
       line.file = values[0];
     }},
    {{"--socket", "PATH", 1, 1, "the joint's socket instead of the default one"},
     [](CommandLine& line, const char* const* values, int) { line.socket = values[0]; }},
    {{"--join", "[PATH|NAME]", 0, 1, "edit a served joint's canvas (from elsewhere: ssh -t HOST)"},
     [](CommandLine& line, const char* const* values, int count) {
       // The value is optional: count is 0 for a bare --join, and joint then stays as it was.
       line.join = true;
       if (count > 0) line.joint = values[0];
     }},
    {{"--keys", "", 0, 0, "list the commands a key file can bind, with their keys"},
     [](CommandLine& line, const char* const*, int) { line.keys = true; }},
    {{"--size", "WxH", 1, 1, "start on a blank canvas W columns (1-1000) by H lines (1-10000)"},
     [](CommandLine& line, const char* const* values, int) { TakeSize(line, values[0]); }},
    {{"--fonts", "DIR", 1, 1, "look for TheDraw fonts (.TDF) in DIR too (may be repeated)"},
     [](CommandLine& line, const char* const* values, int) {
       line.fontFolders.push_back(values[0]);
     }},
    {{"--reference", "IMAGE.png", 1, 1,
      "show a PNG picture behind the canvas to draw over (window or kitty)"},
     [](CommandLine& line, const char* const* values, int) { line.reference = values[0]; }},
};

// The canvas limits are written out as text here, in the --size line of the table and in
// AnswerCommandLine's message, while TakeSize checks against the constants. A changed limit has to
// be changed in all of them.
constexpr char kUsageHead[] =
    "Usage: cellsmith [OPTION]... [FILE]\n"
    "Edit character-cell (ANSI) art in the terminal: canvases up to 1,000 columns by\n"
    "10,000 lines, up to nine documents at once, drawing tools and the mouse. FILE is\n"
    "loaded at start with the reader its magic, SAUCE type or extension selects (TD\n"
    "TheDraw, BIN binary, XB XBin, PCB, TND, ADF, IDF, any other ANSI); a FILE that\n"
    "does not exist yet starts a blank canvas saved under its name.\n";

constexpr char kUsageTail[] =
    "In the editor Alt+H lists the keys at hand. The keys can be changed in\n"
    "$XDG_CONFIG_HOME/cellsmith/keys (~/.config/cellsmith/keys), a line KEY COMMAND\n"
    "each (Alt+Q undo, F11 brush); --keys lists the commands.\n"
    "The mouse places the cursor, and with a drawing tool draws: the left button in\n"
    "the foreground colour, the right one in the background colour.\n"
    "In a joint Alt+Z and Alt+R undo and redo your own changes, Alt+J shows who\n"
    "is in it, Alt+K says a line to them over the last 50 said, Alt+S has the\n"
    "server save.\n"
    "cellsmith --png [OPTION]... FILE [OUT.png] writes FILE as a PNG picture of the\n"
    "VGA text mode instead (--ice, --blink, --9px, --font, --scale, --aspect and\n"
    "more), --png --out DIR FILE... a whole pack (see cellsmith --png --help);\n"
    "cellsmith --cat [--16] FILE... writes art as UTF-8 text;\n"
    "cellsmith --tdf FONT.TDF[:N] TEXT [--out FILE] draws TEXT in a TheDraw font.\n"
    "cellsmith --fli FILE OUT.FLI [--rate N] writes FILE's frames as an FLI animation\n"
    "(80 x 25 cells of 4 x 8 pixels: a larger canvas shows its top-left part), and\n"
    "cellsmith --timelapse FILE --out MAKING.FLI [--steps N] the making of FILE; a\n"
    "project (.CSM) gives its frames flattened and its steps, at its frame rate.\n"
    "Alt+key: where the terminal cannot send Alt, press Esc and then the key within a\n"
    "second: Esc then X is Alt+X; on the canvas Esc alone types once the second has\n"
    "passed, Esc twice at once; in dialogs Esc closes at once.\n"
    "tmux in a stock xterm gets Alt as 8-bit characters (Alt+C does nothing, Alt+Z\n"
    "types an accented letter), which no program inside tmux can change: use Esc\n"
    "then the key, or give the outer xterm XTerm*metaSendsEscape: true (a line of\n"
    "~/.Xresources, then xrdb -merge ~/.Xresources and a new xterm).\n";

// The keys' part of the usage comes from the key map, so it lists what the
// editor does.
const platform::ProgramTexts& Texts() {
  // Static and built before texts, which is given a pointer into this string.
  static const std::string notes = "Keys on the canvas:\n" + UsageKeyText() + kUsageTail;
  static const platform::ProgramTexts texts = {"cellsmith", "cellsmith 1.00 beta 2", kUsageHead,
                                               notes.c_str()};
  return texts;
}

// The table's options as the parser and the usage text take them.
const std::vector<CommandOption>& Options() {
  // Built once, at the first call, in the order of kOptions. That order must be kept, because
  // ApplyOption uses an index into this list to look up kOptions.
  static const std::vector<CommandOption> options = [] {
    std::vector<CommandOption> shapes;
    for (const OptionLine& line : kOptions) shapes.push_back(line.option);
    return shapes;
  }();
  return options;
}

int OptionCount() { return int(Options().size()); }

// The context is the CommandLine that ParseCommandLine put in the reader, passed through as an
// untyped pointer. The index is used unchecked.
void ApplyOption(void* context, int index, const char* const* values, int valueCount) {
  kOptions[index].apply(*static_cast<CommandLine*>(context), values, valueCount);
}

void TakeFile(void* context, const char* operand) {
  static_cast<CommandLine*>(context)->file = operand;
}

}  // namespace

platform::CommandLineError ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                            const char*& culprit) {
  platform::CommandLineReader reader{&line, ApplyOption, TakeFile};
  return platform::ParseCommandLine(argc, argv, Options().data(), OptionCount(), 1, reader,
                                    culprit);
}

int AnswerCommandLine(const CommandLine& line, platform::CommandLineError error,
                      const char* culprit) {
  // Help, version and the key list go ahead of a bad size: --size 0x50 --help still prints the
  // help.
  if (error == platform::CommandLineError::kNone && line.size != nullptr && !line.help &&
      !line.version && !line.keys) {
    const char* problem = nullptr;
    if (line.columns == 0) problem = "wants WxH, W 1-1000 and H 1-10000";
    // Replaces the message about the numbers when both apply, as a joint takes no --size even if
    // it is well formed.
    if (line.serve || line.join) problem = "is for a canvas of your own, not a joint's";
    if (problem != nullptr) {
      std::fprintf(stderr, "cellsmith: --size '%s' %s\n", line.size, problem);
      return 2;
    }
  }
  // Runs after the size check but is excluded from it, so --keys prints its list whatever --size
  // said. With --help or --version also given, the list is skipped.
  if (error == platform::CommandLineError::kNone && line.keys && !line.help && !line.version) {
    std::fputs(CommandListText().c_str(), stdout);
    return 0;
  }
  // A parse error skips both branches above and is answered here, along with help and version.
  return platform::AnswerCommandLine(Texts(), Options().data(), OptionCount(), error, culprit,
                                     line.help, line.version);
}

void PrintUsage(std::FILE* to) {
  platform::PrintUsage(to, Texts(), Options().data(), OptionCount());
}

}  // namespace cellsmith
