/*
 * Runs the XBin reader on each fuzz input, with fresh extras but a document reused across runs.
 */
#include "cellsmith/formats/xbin_format.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cellsmith::Document document;
  cellsmith::ReadExtras extras;
  cellsmith::LoadXBin(document, FuzzInputPath(data, size), extras);
  return 0;
}
