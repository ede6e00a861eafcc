#include "cellsmith/core/png_export.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/sauce.h"
#include "platform/files/dos_errors.h"
#include "platform/picture/png_file.h"
#include "platform/picture/text_picture.h"

namespace cellsmith {
namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;

// The part of a path after its last "/".
std::string FilePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
  std::string name = FilePart(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// The file's own word on bit 7 overrides the option: a file with a SAUCE
// record was drawn for what its iCE flag says.
bool IceColourAfterLoad(bool option) {
  if (!editor.hasSauce) return option;
  return (editor.sauce.flags & kSauceIceColourFlag) != 0;
}

const char kUsageText[] =
    "usage: cellsmith --png [--ice | --blink] [--9px] FILE [OUT.png]\n"
    "  --ice    attribute bit 7 as bright background (iCE colour)\n"
    "  --blink  attribute bit 7 as blink, drawn in its visible phase (the default)\n"
    "  --9px    9-pixel-wide cells, 720 pixels across\n"
    "A SAUCE iCE flag in FILE overrides --ice and --blink.\n";

}  // namespace

std::string PngNameFor(const std::string& file) {
  std::string name = FilePart(file);
  size_t dot = name.rfind('.');
  std::string folder = file.substr(0, file.size() - name.size());
  return folder + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ".png";
}

int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message) {
  std::string fontError;
  const platform::ConsoleFont* font = platform::SystemConsoleFont(fontError);
  if (font == nullptr) {
    message = "cannot draw the art: " + fontError;
    return kFailed;
  }
  ClearLines(0, kCanvasLines - 1);
  int error = LoadArtwork(FormatForExtension(ExtensionOf(file)), file);
  if (error != 0) {
    message = file + ": " + platform::FileErrorText(error);
    return kFailed;
  }
  NormalizeCells();
  // A blank canvas still makes a picture: its first line.
  int lines = LastUsedLine() + 1;
  if (lines < 1) lines = 1;
  platform::TextLook look{.iceColour = IceColourAfterLoad(options.iceColour),
                          .nineDots = options.nineDots};
  int width = platform::PictureWidth(look);
  int height = lines * platform::kGlyphHeight;
  std::vector<uint8_t> pixels(size_t(width) * size_t(height));
  platform::DrawTextCells(*font, canvas.bytes, lines, look, true, pixels.data(), width);
  std::string pngError;
  if (platform::WritePngFile(out, pixels.data(), width, height, platform::kCgaPalette, 16,
                             pngError) != 0) {
    message = out + ": " + pngError;
    return kFailed;
  }
  return 0;
}

int PngCommand(int argc, char** argv) {
  PngExportOptions options;
  std::vector<std::string> names;
  for (int i = 0; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0) {
      std::fputs(kUsageText, stdout);
      return 0;
    }
    if (std::strcmp(a, "--ice") == 0) {
      options.iceColour = true;
    } else if (std::strcmp(a, "--blink") == 0) {
      options.iceColour = false;
    } else if (std::strcmp(a, "--9px") == 0) {
      options.nineDots = true;
    } else if (a[0] == '-' && a[1] != '\0') {
      std::fprintf(stderr, "cellsmith: unknown option %s\n%s", a, kUsageText);
      return kUsage;
    } else {
      names.push_back(a);
    }
  }
  if (names.empty() || names.size() > 2) {
    std::fputs(kUsageText, stderr);
    return kUsage;
  }
  std::string out = names.size() == 2 ? names[1] : PngNameFor(names[0]);
  if (out == names[0]) {
    std::fprintf(stderr, "cellsmith: the picture would replace %s itself\n", out.c_str());
    return kUsage;
  }
  std::string message;
  int code = ExportPng(names[0], out, options, message);
  if (code != 0) std::fprintf(stderr, "cellsmith: %s\n", message.c_str());
  return code;
}

}  // namespace cellsmith
