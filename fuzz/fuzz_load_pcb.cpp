/*
 * Feeds each fuzz input to the PCB reader, over whatever document the previous input left.
 */
#include "cellsmith/formats/pcb_format.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cellsmith::Document document;
  cellsmith::LoadPcb(document, FuzzInputPath(data, size));
  return 0;
}
