/*
 * Reads a file's content into memory in one go, once TakeSauce has told where it ends.
 */
#include "cellsmith/formats/content_bytes.h"

#include <algorithm>

#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

int ReadContentBytes(Document& document, const std::string& fileName, size_t maxBytes,
                     std::vector<uint8_t>& bytes) {
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  uint64_t contentBytes = std::min(TakeSauce(document, file), file.size);
  bytes.resize(size_t(std::min<uint64_t>(contentBytes, maxBytes)));
  // Shrinks the buffer to the bytes really read, which are fewer if the file has become shorter
  // since it was opened.
  bytes.resize(ReadInput(file, bytes.data(), bytes.size()));
  CloseInput(file);
  return file.error;
}

}  // namespace cellsmith
