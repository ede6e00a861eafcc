/*
 * Runs the --png command: parses its arguments, then draws one file or a whole batch. The shared
 * parser hands options to ApplyPngOption and file names to TakePngName, and both fill one PngLine.
 * PngCommand then deals with parser errors and help, refused values and the number of names, in
 * that order, before a file is drawn. With --out the names go to RenderPack; otherwise a single
 * file goes to ExportPng, provided its output is not the input itself.
 */
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/render/option_number.h"
#include "cellsmith/render/pack_render.h"
#include "cellsmith/render/png_export.h"
#include "platform/files/safe_write.h"
#include "platform/picture/font_catalog.h"
#include "platform/text/command_line.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

// Kept apart from 1, which the export functions return when a picture fails.
constexpr int kUsage = 2;

// --png's own command line, read as every program's is.
const platform::CommandOption kPngOptions[] = {
    platform::kHelpOption,
    {"--ice", "", 0, 0, "attribute bit 7 as bright background (iCE colour)"},
    {"--blink", "", 0, 0, "attribute bit 7 as blink, drawn in its visible phase (the default)"},
    {"--9px", "", 0, 0, "9-pixel-wide cells (720 pixels across 80 columns)"},
    {"--8px", "", 0, 0, "8-pixel-wide cells, whatever the file's SAUCE record says"},
    {"--font", "NAME", 1, 1, "the text mode's font: 80x25, 80x50, 80x28, cp850, cp865, cp866 ..."},
    {"--scale", "N", 1, 1, "draw every pixel N x N times (1-8)"},
    {"--aspect", "", 0, 0, "stretch to the DOS screen's 4:3 (height x 1.2, x 1.35 with 9 px)"},
    {"--square", "", 0, 0, "square pixels, whatever the file's SAUCE record says"},
    {"--columns", "N", 1, 1, "the width of files without a SAUCE width (1-1000)"},
    {"--out", "DIR", 1, 1, "draw every FILE to DIR/NAME.png (NAME the file's whole name)"},
};
// Taken from the table itself, so a new row is counted without a change here.
constexpr int kPngOptionCount = int(sizeof kPngOptions / sizeof kPngOptions[0]);

const platform::ProgramTexts kPngTexts = {
    "cellsmith",
    "",
    "Usage: cellsmith --png [OPTION]... FILE [OUT.png | -]\n"
    "   or: cellsmith --png [OPTION]... --out DIR FILE...\n"
    "Write the art of FILE as a PNG picture of the VGA text mode (OUT.png defaults\n"
    "to FILE with .png; - writes to standard output). With --out, every FILE is\n"
    "drawn on all cores, a failed one named on standard error; DIR is made when\n"
    "missing (not its parents), and a last line counts the pictures, the failed\n"
    "ones and the seconds taken.\n",
    "The SAUCE record's iCE flag, font name, letter spacing and aspect flags\n"
    "count where no option says otherwise, and its line count where the art\n"
    "ends above it; a font in the file itself (XBin) is always used.\n",
};

struct PngLine {
  PngExportOptions options;
  bool help = false;
  bool bad = false;  // a value out of range, already reported
  std::string out;   // --out
  std::vector<std::string> names;
};

// The option callback returns nothing to the parser, so a bad value is only reported and marked
// here; PngCommand turns the mark into the exit code.
void Refuse(PngLine& line, const std::string& text) {
  std::fprintf(stderr, "cellsmith: %s\n", text.c_str());
  line.bad = true;
}

void ApplyPngOption(void* context, int index, const char* const* values, int) {
  PngLine& line = *static_cast<PngLine*>(context);
  PngExportOptions& o = line.options;
  // index is the option's row in kPngOptions, with help as 0 and --out as 10. A row inserted in
  // the table shifts every case after it.
  switch (index) {
    case 0: line.help = true; break;
    // Each option of an opposing pair clears the other, so the last one applied wins: --ice and
    // then --blink leaves blink on and iCE colour off. The width and aspect pairs work the same
    // way.
    case 1: o.iceColour = true, o.blink = false; break;
    case 2: o.blink = true, o.iceColour = false; break;
    case 3: o.nineDots = true, o.eightDots = false; break;
    case 4: o.eightDots = true, o.nineDots = false; break;
    case 5:
      o.font = values[0];
      if (!platform::IsFontName(o.font)) {
        Refuse(line, "no font named " + o.font + " (the fonts: " + platform::FontNames() + ")");
      }
      break;
    case 6:
      // NumberIn stores into the options only on success, so a refused number leaves the earlier
      // scale in place.
      if (!NumberIn(values[0], 1, 8, o.scale)) Refuse(line, "--scale takes a number 1-8");
      break;
    case 7: o.aspect = true, o.square = false; break;
    case 8: o.square = true, o.aspect = false; break;
    case 9:
      if (!NumberIn(values[0], 1, 1000, o.columns)) Refuse(line, "--columns takes a number 1-1000");
      break;
    case 10: line.out = values[0]; break;
  }
}

void TakePngName(void* context, const char* name) {
  static_cast<PngLine*>(context)->names.push_back(name);
}

}  // namespace

int PngCommand(int argc, char** argv) {
  // The parser reads from the second argument on: "--png" stands first.
  std::vector<const char*> args{"--png"};
  args.insert(args.end(), argv, argv + argc);
  PngLine line;
  platform::CommandLineReader reader{&line, ApplyPngOption, TakePngName};
  const char* culprit = nullptr;
  platform::CommandLineError error = platform::ParseCommandLine(
      int(args.size()), args.data(), kPngOptions, kPngOptionCount, size_t(-1), reader, culprit);
  // A negative answer means there is nothing to report and the command goes on; anything else is
  // already the exit code.
  int answer = platform::AnswerCommandLine(kPngTexts, kPngOptions, kPngOptionCount, error, culprit,
                                           line.help, false);
  if (answer >= 0) return answer;
  if (line.bad) return kUsage;
  const std::vector<std::string>& names = line.names;
  // Without --out the names are FILE and perhaps OUT.png, so a third is an error. With --out any
  // number from one up will do.
  if (names.empty() || (line.out.empty() && names.size() > 2)) {
    platform::PrintUsage(stderr, kPngTexts, kPngOptions, kPngOptionCount);
    return kUsage;
  }
  if (!line.out.empty()) {
    // The 0 asks for one worker per core. Progress is shown only when standard error is a
    // terminal, because its redrawing escape codes would clutter a log.
    PackRender pack{names, line.out, line.options, 0, ::isatty(STDERR_FILENO) == 1};
    return RenderPack(pack, stderr);
  }
  std::string out = names.size() == 2 ? names[1] : PngNameFor(names[0]);
  // Whatever the spelling: "./a.ans", a link or a second hard link.
  if (out == names[0] || platform::SameFile(out, names[0])) {
    std::fprintf(stderr, "cellsmith: the picture would replace %s itself\n",
                 platform::PrintableText(out).c_str());
    return kUsage;
  }
  std::string message;
  std::string notice;
  int code = ExportPng(names[0], out, line.options, message, notice);
  // Printed whether or not the export succeeded, unlike a batch, where a failed file sends only
  // its message.
  if (!notice.empty())
    std::fprintf(stderr, "cellsmith: %s: %s\n", platform::PrintableText(names[0]).c_str(),
                 notice.c_str());
  if (code != 0) std::fprintf(stderr, "cellsmith: %s\n", message.c_str());
  return code;
}

}  // namespace cellsmith
