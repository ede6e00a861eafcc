/*
 * Loads each fuzz input as an IDF file into one document kept between runs.
 */
#include "cellsmith/formats/palette_font_formats.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cellsmith::Document document;
  cellsmith::LoadIdf(document, FuzzInputPath(data, size));
  return 0;
}
