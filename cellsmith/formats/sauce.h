#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cellsmith/art/sauce_record.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

// Looks for a record at the end of tail (the last bytes of a file, or all of
// it) and for its comment block just before it. Returns how many bytes at
// the end of tail the two take, 0 when there is no record. Nothing in the
// record is trusted: a comment block that does not fit or does not begin
// with "COMNT" counts as none, a text field ends at its first byte 0 and
// loses its padding, and control bytes in it become spaces.
size_t DecodeSauce(std::string_view tail, SauceRecord& record);

// The comment block (when there are comments) and the 128-byte record, with
// text padded by spaces (the font name by zeros) and cut to its field.
std::string EncodeSauce(const SauceRecord& record);

// contentBytes of a file without a record: its content runs to its end.
constexpr uint64_t kContentToEnd = UINT64_MAX;

// Reads the record at the end of a file OpenInput opened (a regular file of
// file.size bytes) with one positioned read of at most kSauceMaxTailBytes,
// leaving the read position alone.
// found tells whether there was one; contentBytes is where the content ends,
// before the comments and the record (kContentToEnd without a record). A
// failed read sets file.error.
void ReadSauce(InputFile& file, SauceRecord& record, bool& found, uint64_t& contentBytes);

}  // namespace cellsmith
