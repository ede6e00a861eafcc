/*
 * Each input becomes an in-memory file that LoadAnsi parses, its result discarded.
 */
#include "cellsmith/formats/ansi_reader.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cellsmith::LoadAnsi(FuzzInputPath(data, size));
  return 0;
}
