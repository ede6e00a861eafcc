/*
 * Renders one art file, either to a PNG written line by line or to a picture in memory. ExportPng
 * reads the file into a document, flattens it, prepares an ArtLines from it with StartArtLines and
 * passes that to WriteOut, where the PNG writer pulls each line through NextArtLine.
 * DrawArtPicture takes a document from its caller and copies the same kind of lines into one
 * buffer.
 */
#include "cellsmith/render/png_export.h"

#include <unistd.h>

#include <cstring>

#include "cellsmith/art/flatten.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/render/art_lines.h"
#include "platform/files/safe_write.h"
#include "platform/picture/png_file.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

constexpr int kFailed = 1;

// A picture held whole (DrawArtPicture's) of more pixels than this is
// refused: 1,000 columns of 9 pixels by 10,000 lines of 32 rows, scaled 8
// times and stretched, would take a terabyte. A PNG is written a line at a
// time instead and has no such limit.
constexpr uint64_t kMostPixels = uint64_t(1) << 30;

const uint8_t* NextArtLine(void* context, int y) {
  return ArtLine(*static_cast<ArtLines*>(context), y);
}

// The result points back to art as its line context, so art must outlive the writing.
platform::PngLines PngOf(ArtLines& art) {
  return {.width = art.width,
          .height = art.height,
          .palette = art.palette,
          .colours = 16,
          .line = NextArtLine,
          .lineContext = &art};
}

// Travels through the writer's single context pointer: the art goes in, the PNG writer's error
// text comes back.
struct FileOut {
  ArtLines* art;
  std::string error;
};

int WriteArtTo(int fd, void* context) {
  auto& out = *static_cast<FileOut*>(context);
  return platform::WritePngLinesTo(fd, PngOf(*out.art), out.error);
}

int WriteOut(const std::string& out, ArtLines& art, std::string& message) {
  FileOut file{&art, {}};
  int failure = out == "-" ? WriteArtTo(STDOUT_FILENO, &file)
                           : platform::ReplaceFileWith(out, WriteArtTo, &file);
  if (failure == 0) return 0;
  std::string where = out == "-" ? "standard output" : platform::PrintableText(out);
  // The PNG writer's own text is preferred; without one, the failure is read as an errno value.
  message = where + ": " + (file.error.empty() ? std::strerror(failure) : file.error);
  return kFailed;
}

}  // namespace

// Only the last extension is replaced: art/a.b.ans gives art/a.b.png. A name whose only dot comes
// first keeps it whole, so .ans gives .ans.png.
std::string PngNameFor(const std::string& file) {
  std::string name = NameOf(file);
  size_t dot = name.rfind('.');
  return FolderOf(file) + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) +
         ".png";
}

// The extension stays, so X.ANS and X.XB get separate pictures. DIR and DIR/ give the same path,
// and an empty folder adds no slash that would point to the root.
std::string PackPngName(const std::string& folder, const std::string& file) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + NameOf(file) + ".png";
}

bool DrawArtPicture(const Document& document, const PngExportOptions& options, ArtPicture& picture,
                    std::string& message) {
  ArtLines art;
  if (!StartArtLines(document, options, art, message)) return false;
  uint64_t pixels = uint64_t(art.width) * uint64_t(art.height);
  // Checked in 64 bits before memory is taken: 8,000 by 200,000 is 1,600,000,000 pixels, above the
  // limit of 1,073,741,824, and is refused with picture untouched.
  if (pixels > kMostPixels) {
    message = "the picture would take " + std::to_string(pixels) +
              " pixels, more than this renderer holds (" + std::to_string(kMostPixels) + ")";
    return false;
  }
  picture.pixels.resize(size_t(pixels));
  for (int y = 0; y < art.height; ++y) {
    std::memcpy(picture.pixels.data() + size_t(y) * size_t(art.width), ArtLine(art, y),
                size_t(art.width));
  }
  picture.width = art.width;
  picture.height = art.height;
  std::memcpy(picture.palette, art.palette, sizeof picture.palette);
  return true;
}

int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message) {
  std::string notice;
  return ExportPng(file, out, options, message, notice);
}

int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message, std::string& notice) {
  // The load dialog's own read: the reader the file selects, on a blank canvas.
  Document document;
  // Zero or less means no width was asked for.
  int columns = options.columns > 0 ? options.columns : kCanvasColumns;
  if (int error = ReadArtFile(document, FolderOf(file), NameOf(file), notice, columns)) {
    message = platform::PrintableText(file) + ": " + ReadFailureText(error);
    return kFailed;
  }
  // Must come before StartArtLines, which prepares the lines from the document as it stands.
  FlattenDocument(document);
  ArtLines art;
  if (!StartArtLines(document, options, art, message)) {
    // The file's name is added here; WriteOut's messages name the output instead.
    message = platform::PrintableText(file) + ": " + message;
    return kFailed;
  }
  return WriteOut(out, art, message);
}

}  // namespace cellsmith
