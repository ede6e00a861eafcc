#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cellsmith/formats/input_file.h"

namespace cellsmith {

// SAUCE, the scene's metadata record: 128 bytes at the very end of an art
// file, optionally preceded by a comment block ("COMNT" and 64-byte lines).
constexpr size_t kSauceRecordBytes = 128;
constexpr size_t kSauceCommentBytes = 64;
constexpr size_t kSauceCommentIdBytes = 5;  // "COMNT"
constexpr size_t kSauceMaxComments = 255;   // the count is one byte
// The most of a file's end that a record and its comments can take.
constexpr size_t kSauceMaxTailBytes =
    kSauceRecordBytes + kSauceCommentIdBytes + kSauceMaxComments * kSauceCommentBytes;

constexpr size_t kSauceTitleBytes = 35;
constexpr size_t kSauceAuthorBytes = 20;
constexpr size_t kSauceGroupBytes = 20;
constexpr size_t kSauceDateBytes = 8;
constexpr size_t kSauceFontBytes = 22;

// Data types and the flag bit that the editor's formats use.
constexpr uint8_t kSauceCharacterData = 1;   // file type 0 ASCII, 1 ANSI
constexpr uint8_t kSauceBinaryTextData = 5;  // file type = width / 2
constexpr uint8_t kSauceXBinData = 6;        // file type 0; the size is the file's
constexpr uint8_t kSauceAsciiFile = 0;
constexpr uint8_t kSauceAnsiFile = 1;
constexpr uint8_t kSauceAnsimationFile = 2;
constexpr uint8_t kSauceIceColourFlag = 1;  // bit 7 of an attribute is a bright background

// One record as read or to be written. The text fields hold their CP437
// bytes without padding; the numbers are those of the record.
struct SauceRecord {
  std::string title;   // at most 35 bytes
  std::string author;  // at most 20
  std::string group;   // at most 20
  std::string date;    // "CCYYMMDD" as the file had it (not checked); empty when unset
  uint32_t fileSize = 0;
  uint8_t dataType = 0;
  uint8_t fileType = 0;
  uint16_t tinfo1 = 0;
  uint16_t tinfo2 = 0;
  uint16_t tinfo3 = 0;
  uint16_t tinfo4 = 0;
  uint8_t flags = 0;
  std::string fontName;               // the zero-padded tinfos, at most 22
  std::vector<std::string> comments;  // each at most 64 bytes, at most 255

  bool operator==(const SauceRecord&) const = default;
};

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
