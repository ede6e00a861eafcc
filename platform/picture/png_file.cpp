#include "platform/picture/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "platform/files/safe_write.h"

namespace platform {
namespace {

// PNG allows 2^31 - 1 pixels each way; libpng's own default is a million,
// which a tall piece scaled up passes.
constexpr png_uint_32 kMostPngSide = 0x7FFFFFFF;

// A write to the descriptor in blocks of this, not one per zlib buffer.
constexpr size_t kSinkBlock = 1 << 16;

// What the libpng callbacks share with the caller: the picture, the
// message of a failure and the sink's errno value.
struct Encoding {
  const PngLines* picture;
  std::string* error;
  int failure = 0;
};

void Send(png_structp png, png_bytep data, size_t length) {
  auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
  const PngLines& p = *encoding->picture;
  if (int failure = p.sink(p.sinkContext, reinterpret_cast<const char*>(data), length)) {
    encoding->failure = failure;
    png_error(png, std::strerror(failure));
  }
}

// The output is a string in memory, so there is nothing to flush.
void Flush(png_structp) {}

// libpng reports through longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* encoding = static_cast<Encoding*>(png_get_error_ptr(png));
  *encoding->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Kept out of the function that calls setjmp, so that no local of that one
// changes between setjmp and the longjmp.
void WriteRows(png_structp png, png_infop info, const PngLines& p, const png_color* entries) {
  png_set_user_limits(png, kMostPngSide, kMostPngSide);
  png_set_compression_level(png, p.zlibLevel);
  int depth = p.colours <= 16 ? 4 : 8;
  png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), depth,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, entries, p.colours);
  // Flat areas of few colours: the filters gain nothing and cost time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  if (depth < 8) png_set_packing(png);
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* line = p.line(p.lineContext, y);
    if (line == nullptr) png_error(png, "the picture's lines could not be drawn");
    png_write_row(png, line);
  }
  png_write_end(png, info);
}

struct Whole {
  const uint8_t* pixels;
  int width;
};

const uint8_t* WholeLine(void* context, int y) {
  auto* whole = static_cast<Whole*>(context);
  return whole->pixels + size_t(y) * size_t(whole->width);
}

int Append(void* context, const char* bytes, size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
  return 0;
}

struct Blocks {
  int fd;
  std::string pending;
};

int FlushBlocks(Blocks& blocks) {
  int failure = WriteAllTo(blocks.fd, blocks.pending);
  blocks.pending.clear();
  return failure;
}

int Gather(void* context, const char* bytes, size_t size) {
  auto& blocks = *static_cast<Blocks*>(context);
  blocks.pending.append(bytes, size);
  return blocks.pending.size() >= kSinkBlock ? FlushBlocks(blocks) : 0;
}

// Holds nothing the longjmp could leave stale: what it tells the caller
// goes through `encoding`, which lives in the caller.
bool Encode(Encoding& encoding) {
  const PngLines& picture = *encoding.picture;
  png_color entries[256];
  for (int i = 0; i < picture.colours; ++i) {
    entries[i].red = png_byte(picture.palette[i] >> 16);
    entries[i].green = png_byte(picture.palette[i] >> 8);
    entries[i].blue = png_byte(picture.palette[i]);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoding, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &encoding, Send, Flush);
  WriteRows(png, info, picture, entries);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int EncodePngLines(const PngLines& picture, std::string& error) {
  error.clear();
  if (picture.width <= 0 || picture.height <= 0 || picture.colours < 1 || picture.colours > 256) {
    error = "no picture to write";
    return ENOMEM;
  }
  Encoding encoding{&picture, &error};
  if (Encode(encoding)) return 0;
  if (error.empty()) error = "out of memory";
  return encoding.failure != 0 ? encoding.failure : ENOMEM;
}

int WritePngLinesTo(int fd, PngLines picture, std::string& error) {
  Blocks blocks{fd, {}};
  blocks.pending.reserve(kSinkBlock * 2);
  picture.sink = Gather;
  picture.sinkContext = &blocks;
  if (int failure = EncodePngLines(picture, error)) return failure;
  int failure = FlushBlocks(blocks);
  if (failure != 0) error = std::strerror(failure);
  return failure;
}

bool EncodePng(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colours,
               std::string& out, std::string& error, int zlibLevel) {
  out.clear();
  Whole whole{pixels, width};
  PngLines picture{width, height, palette, colours, WholeLine, &whole, Append, &out, zlibLevel};
  if (EncodePngLines(picture, error) == 0) return true;
  out.clear();
  return false;
}

int WritePngFile(const std::string& path, const uint8_t* pixels, int width, int height,
                 const uint32_t* palette, int colours, std::string& error) {
  std::string png;
  // Every encoding failure gives ENOMEM, refused dimensions included; the text in `error` tells
  // them apart.
  if (!EncodePng(pixels, width, height, palette, colours, png, error)) return ENOMEM;
  int failure = ReplaceFile(path, png);
  if (failure != 0) error = std::strerror(failure);
  return failure;
}

}  // namespace platform
