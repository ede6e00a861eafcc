#include "cellsmith/core/png_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cellsmith/core/document.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/load_file.h"
#include "cellsmith/formats/sauce.h"
#include "platform/files/dos_errors.h"
#include "platform/picture/png_file.h"
#include "platform/picture/text_picture.h"
#include "platform/text/command_line.h"

namespace cellsmith {
namespace {

constexpr int kUsage = 2;
// The code for any failure in this export; the reason is in the message.
constexpr int kFailed = 1;

// The file's own word on bit 7 overrides the option: a file with a SAUCE
// record was drawn for what its iCE flag says.
bool IceColourAfterLoad(const Document& document, bool option) {
  if (!document.hasSauce) return option;
  return (document.sauce.flags & kSauceIceColourFlag) != 0;
}

// --png's own command line, read as every program's is.
const platform::CommandOption kPngOptions[] = {
    platform::kHelpOption,
    {"--ice", "", 0, 0, "attribute bit 7 as bright background (iCE colour)"},
    {"--blink", "", 0, 0, "attribute bit 7 as blink, drawn in its visible phase (the default)"},
    {"--9px", "", 0, 0, "9-pixel-wide cells, 720 pixels across"},
};
constexpr int kPngOptionCount = int(sizeof kPngOptions / sizeof kPngOptions[0]);

const platform::ProgramTexts kPngTexts = {
    "cellsmith",
    "",
    "Usage: cellsmith --png [--ice | --blink] [--9px] FILE [OUT.png]\n"
    "Write the art of FILE as a PNG picture of the VGA text mode (OUT.png defaults\n"
    "to FILE with .png).\n",
    "A SAUCE iCE flag in FILE overrides --ice and --blink.\n",
};

struct PngLine {
  PngExportOptions options;
  bool help = false;
  std::vector<std::string> names;  // FILE and OUT.png
};

void ApplyPngOption(void* context, int index, const char* const*, int) {
  PngLine& line = *static_cast<PngLine*>(context);
  switch (index) {
    case 0: line.help = true; break;
    case 1: line.options.iceColour = true; break;
    case 2: line.options.iceColour = false; break;
    case 3: line.options.nineDots = true; break;
  }
}

void TakePngName(void* context, const char* name) {
  static_cast<PngLine*>(context)->names.push_back(name);
}

}  // namespace

std::string PngNameFor(const std::string& file) {
  std::string name = NameOf(file);
  // Only the name is searched, so a dot in a folder does not count, and a leading dot is not an
  // extension: a.b.ans gives a.b.png, .ans gives .ans.png.
  size_t dot = name.rfind('.');
  return FolderOf(file) + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) +
         ".png";
}

int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message) {
  std::string fontError;
  const platform::ConsoleFont* font = platform::SystemConsoleFont(fontError);
  if (font == nullptr) {
    message = "cannot draw the art: " + fontError;
    return kFailed;
  }
  // The load dialog's own load: the reader the extension selects, on a blank canvas.
  Document document;
  EditSession session{};
  if (int error = LoadFile(document, session, FolderOf(file), NameOf(file))) {
    message = file + ": " + platform::FileErrorText(error);
    return kFailed;
  }
  // A blank canvas still makes a picture: its first line.
  int lines = LastUsedLine(document.canvas) + 1;
  if (lines < 1) lines = 1;
  platform::TextLook look{.iceColour = IceColourAfterLoad(document, options.iceColour),
                          .nineDots = options.nineDots};
  int width = platform::PictureWidth(look);
  int height = lines * platform::kGlyphHeight;
  std::vector<uint8_t> pixels(size_t(width) * size_t(height));
  // The text picture draws rows of 80 cells: art of another width gives its
  // left 80 columns, blank where it is narrower.
  Canvas rows = BlankCanvas(kCanvasColumns, lines);
  size_t shown = size_t(std::min(document.canvas.columns, int16_t(kCanvasColumns))) * 2;
  for (int line = 0; line < lines; ++line) {
    std::memcpy(CanvasLine(rows, line), CanvasLine(document.canvas, line), shown);
  }
  platform::DrawTextCells(*font, rows.bytes.data(), lines, look, true, pixels.data(), width);
  std::string pngError;
  if (platform::WritePngFile(out, pixels.data(), width, height, platform::kCgaPalette, 16,
                             pngError) != 0) {
    message = out + ": " + pngError;
    return kFailed;
  }
  return 0;
}

int PngCommand(int argc, char** argv) {
  // The parser reads from the second argument on: "--png" stands first.
  std::vector<const char*> args{"--png"};
  args.insert(args.end(), argv, argv + argc);
  PngLine line;
  platform::CommandLineReader reader{&line, ApplyPngOption, TakePngName};
  const char* culprit = nullptr;
  platform::CommandLineError error = platform::ParseCommandLine(
      int(args.size()), args.data(), kPngOptions, kPngOptionCount, 2, reader, culprit);
  int answer = platform::AnswerCommandLine(kPngTexts, kPngOptions, kPngOptionCount, error, culprit,
                                           line.help, false);
  if (answer >= 0) return answer;
  const std::vector<std::string>& names = line.names;
  if (names.empty()) {
    platform::PrintUsage(stderr, kPngTexts, kPngOptions, kPngOptionCount);
    return kUsage;
  }
  std::string out = names.size() == 2 ? names[1] : PngNameFor(names[0]);
  if (out == names[0]) {
    std::fprintf(stderr, "cellsmith: the picture would replace %s itself\n", out.c_str());
    return kUsage;
  }
  std::string message;
  int code = ExportPng(names[0], out, line.options, message);
  if (code != 0) std::fprintf(stderr, "cellsmith: %s\n", message.c_str());
  return code;
}

}  // namespace cellsmith
