/*
 * Turns the SAUCE trailer of an art file into a SauceRecord and back. ReadSauce fetches the last
 * bytes of an open file and hands them to DecodeSauce, which works backwards from the end: first
 * the fixed-size record, then the comment block that the record's count byte announces.
 * EncodeSauce writes the same layout forwards, comments first. Both directions share the
 * little-endian order and the field widths, so a change to one side needs the same change in the
 * other.
 */
#include "cellsmith/formats/sauce.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace cellsmith {
namespace {

// Arrays, not views: a view's pointer would be data the loader relocates.
constexpr char kRecordId[] = "SAUCE00";
constexpr char kCommentId[] = "COMNT";

// Offsets of the fields in the record.
constexpr size_t kTitleAt = 7;
// Each text offset is the one before plus that field's width: the title takes 7 to 41, the author
// 42 to 61, the group 62 to 81.
constexpr size_t kAuthorAt = 42;
constexpr size_t kGroupAt = 62;
constexpr size_t kDateAt = 82;
constexpr size_t kFileSizeAt = 90;
constexpr size_t kDataTypeAt = 94;
constexpr size_t kFileTypeAt = 95;
constexpr size_t kTInfo1At = 96;
constexpr size_t kTInfo2At = 98;
constexpr size_t kTInfo3At = 100;
constexpr size_t kTInfo4At = 102;
constexpr size_t kCommentsAt = 104;
constexpr size_t kFlagsAt = 105;
constexpr size_t kFontAt = 106;

// Real files pad with zeros as often as with spaces, and now and then carry
// a stray control byte; none of that belongs to the text.
std::string FieldText(std::string_view bytes) {
  // Without a zero byte find gives npos, and substr then keeps the whole field.
  bytes = bytes.substr(0, bytes.find('\0'));
  std::string text(bytes);
  for (char& c : text) {
    // The cast matters where char is signed: bytes from 128 up would compare as negative and be
    // blanked. Blanking comes before the trim, so trailing control bytes are dropped too.
    if (uint8_t(c) < 32) c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

uint16_t Word(std::string_view r, size_t at) {
  return uint16_t(uint8_t(r[at]) | uint8_t(r[at + 1]) << 8);
}

// Low word first: the bytes 02 00 01 00 give 2 + 65536 = 65538.
uint32_t DoubleWord(std::string_view r, size_t at) {
  return uint32_t(Word(r, at)) | uint32_t(Word(r, at + 2)) << 16;
}

void PutField(std::string& out, const std::string& text, size_t width, char pad) {
  // Cutting and then padding makes the field exactly width bytes, which keeps every later field at
  // its offset.
  std::string field = text.substr(0, width);
  field.resize(width, pad);
  out += field;
}

void PutWord(std::string& out, uint16_t value) {
  out += char(value & 0xFF);
  out += char(value >> 8);
}

}  // namespace

size_t DecodeSauce(std::string_view tail, SauceRecord& record) {
  record = SauceRecord{};
  if (tail.size() < kSauceRecordBytes) return 0;
  std::string_view r = tail.substr(tail.size() - kSauceRecordBytes);
  if (!r.starts_with(kRecordId)) return 0;
  record.title = FieldText(r.substr(kTitleAt, kSauceTitleBytes));
  record.author = FieldText(r.substr(kAuthorAt, kSauceAuthorBytes));
  record.group = FieldText(r.substr(kGroupAt, kSauceGroupBytes));
  record.date = FieldText(r.substr(kDateAt, kSauceDateBytes));
  record.fileSize = DoubleWord(r, kFileSizeAt);
  record.dataType = uint8_t(r[kDataTypeAt]);
  record.fileType = uint8_t(r[kFileTypeAt]);
  record.tinfo1 = Word(r, kTInfo1At);
  record.tinfo2 = Word(r, kTInfo2At);
  record.tinfo3 = Word(r, kTInfo3At);
  record.tinfo4 = Word(r, kTInfo4At);
  record.flags = uint8_t(r[kFlagsAt]);
  record.fontName = FieldText(r.substr(kFontAt, kSauceFontBytes));
  size_t count = uint8_t(r[kCommentsAt]);
  if (count == 0) return kSauceRecordBytes;
  size_t block = kSauceCommentIdBytes + count * kSauceCommentBytes;
  // The count is only a claim of the file. The subtraction cannot wrap, as tail was found to hold
  // a record above; a block that does not fit leaves the record valid without comments.
  if (block > tail.size() - kSauceRecordBytes) return kSauceRecordBytes;
  std::string_view comments = tail.substr(tail.size() - kSauceRecordBytes - block, block);
  if (!comments.starts_with(kCommentId)) return kSauceRecordBytes;
  for (size_t i = 0; i < count; ++i) {
    size_t at = kSauceCommentIdBytes + i * kSauceCommentBytes;
    record.comments.push_back(FieldText(comments.substr(at, kSauceCommentBytes)));
  }
  return kSauceRecordBytes + block;
}

std::string EncodeSauce(const SauceRecord& record) {
  std::string out;
  // The same capped count drives the lines written and the count byte in the record, so a reader
  // finds the block where it looks for it.
  size_t count = std::min(record.comments.size(), kSauceMaxComments);
  if (count > 0) {
    out += kCommentId;
    for (size_t i = 0; i < count; ++i) PutField(out, record.comments[i], kSauceCommentBytes, ' ');
  }
  out += kRecordId;
  PutField(out, record.title, kSauceTitleBytes, ' ');
  PutField(out, record.author, kSauceAuthorBytes, ' ');
  PutField(out, record.group, kSauceGroupBytes, ' ');
  PutField(out, record.date, kSauceDateBytes, ' ');
  // Two words, low half first, which is the order DoubleWord reads.
  PutWord(out, uint16_t(record.fileSize & 0xFFFF));
  PutWord(out, uint16_t(record.fileSize >> 16));
  out += char(record.dataType);
  out += char(record.fileType);
  PutWord(out, record.tinfo1);
  PutWord(out, record.tinfo2);
  PutWord(out, record.tinfo3);
  PutWord(out, record.tinfo4);
  out += char(count);
  out += char(record.flags);
  PutField(out, record.fontName, kSauceFontBytes, '\0');
  return out;
}

void ReadSauce(InputFile& file, SauceRecord& record, bool& found, uint64_t& contentBytes) {
  record = SauceRecord{};
  found = false;
  // Set before anything can return, so a short file, a failed read or a missing record all leave
  // the content running to the end.
  contentBytes = kContentToEnd;
  uint64_t size = file.size;
  if (size < kSauceRecordBytes) return;
  size_t tailBytes = size_t(std::min<uint64_t>(size, kSauceMaxTailBytes));
  char tail[kSauceMaxTailBytes];
  size_t done = 0;
  while (done < tailBytes) {
    // pread may return fewer bytes than asked, so the loop goes on from done, both in the buffer
    // and in the file.
    ssize_t n = pread(file.fd, tail + done, tailBytes - done, off_t(size - tailBytes + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.error = errno;
      return;
    }
    // A file that shrank under us has no end to look at: read it as it comes.
    if (n == 0) return;
    done += size_t(n);
  }
  size_t taken = DecodeSauce(std::string_view(tail, tailBytes), record);
  found = taken > 0;
  // A 1000-byte file with a record and no comments has 1000 - 128 = 872 bytes of content.
  if (found) contentBytes = size - taken;
}

}  // namespace cellsmith
