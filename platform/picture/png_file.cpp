/*
 * Encodes palette pictures as PNG in memory and puts the result in a file. EncodePng checks the
 * arguments, converts the palette and sets up libpng, whose output Append collects in a string;
 * WriteRows makes the calls that produce it. WritePngFile passes only a complete encoding to
 * ReplaceFile, so an encoding failure never touches the target.
 */
#include "platform/picture/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "platform/files/safe_write.h"

namespace platform {
namespace {

void Append(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// The output is a string in memory, so there is nothing to flush.
void Flush(png_structp) {}

// libpng reports through longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  // libpng requires that an error handler does not return; this lands in the setjmp branch of
  // EncodePng.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Kept out of the function that calls setjmp, so that no local of that one
// changes between setjmp and the longjmp.
void WriteRows(png_structp png, png_infop info, const uint8_t* pixels, int width, int height,
               const png_color* entries, int colours, int zlibLevel) {
  png_set_compression_level(png, zlibLevel);
  // Pixel values must be below `colours`: 16 colours fit in 4 bits, 17 already need 8.
  int depth = colours <= 16 ? 4 : 8;
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, entries, colours);
  // Flat areas of few colours: the filters gain nothing and cost time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Lets the rows stay one byte a pixel in memory while libpng packs two into each byte of the
  // file.
  if (depth < 8) png_set_packing(png);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels + size_t(y) * size_t(width));
  }
  png_write_end(png, info);
}

}  // namespace

bool EncodePng(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colours,
               std::string& out, std::string& error, int zlibLevel) {
  out.clear();
  if (width <= 0 || height <= 0 || colours < 1 || colours > 256) {
    error = "no picture to write";
    return false;
  }
  png_color entries[256];
  for (int i = 0; i < colours; ++i) {
    entries[i].red = png_byte(palette[i] >> 16);
    entries[i].green = png_byte(palette[i] >> 8);
    entries[i].blue = png_byte(palette[i]);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  if (png == nullptr) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Errors raised after this point come back here, so this one branch frees both structs for every
  // later failure.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (error.empty()) error = "out of memory";
    // Append may already have added part of the picture.
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, Append, Flush);
  WriteRows(png, info, pixels, width, height, entries, colours, zlibLevel);
  png_destroy_write_struct(&png, &info);
  return true;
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
