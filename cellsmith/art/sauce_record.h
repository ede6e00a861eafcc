#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace cellsmith
