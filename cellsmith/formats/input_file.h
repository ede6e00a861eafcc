#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace cellsmith {

// A file opened for reading byte for byte. error holds the errno value of the
// first failure, 0 while there is none.
struct InputFile {
  int fd = -1;
  int error = 0;
  uint64_t size = 0;  // its length when it was opened
};

// Opens a regular file; returns 0 or the errno value of the failed open
// (EISDIR for a directory, ENXIO for a FIFO, a device or a socket).
int OpenInput(const std::string& path, InputFile& file);

// Reads up to size bytes, fewer only at the end of the file or on an error
// (then error is set); returns the number read.
size_t ReadInput(InputFile& file, uint8_t* buffer, size_t size);

// Back to the file's first byte, for a second read (an error is kept in
// error, and the reads after it give nothing).
void RewindInput(InputFile& file);

void CloseInput(InputFile& file);

}  // namespace cellsmith
