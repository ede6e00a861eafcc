/*
 * Each input becomes an in-memory file that LoadBinary parses, its result discarded.
 */
#include "cellsmith/formats/binary_format.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cellsmith::LoadBinary(FuzzInputPath(data, size));
  return 0;
}
