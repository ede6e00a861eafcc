/*
 * Carries the SAUCE record from load to save. A reader takes the record into the document and
 * learns where the content ends; the width can then be asked of it. A save works on a copy of the
 * record, refreshed from the canvas and the format, and appends it to the content before the file
 * is replaced.
 */
#include "cellsmith/formats/artwork_sauce.h"

#include <algorithm>
#include <cstdio>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/sauce.h"
#include "platform/files/safe_write.h"
#include "platform/text/timer.h"

namespace cellsmith {
namespace {

constexpr char kCtrlZ = 26;

std::string Today() {
  int year = 0;
  int month = 0;
  int day = 0;
  platform::LocalDate(year, month, day);
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", year % 10000, month % 100, day % 100);
  return date;
}

}  // namespace

uint64_t TakeSauce(Document& document, InputFile& file) {
  uint64_t contentBytes = kContentToEnd;
  bool found = false;
  ReadSauce(file, document.sauce, found, contentBytes);
  document.hasSauce = found;
  return contentBytes;
}

std::string SauceTrailer(Document& document, FileFormat format, uint64_t contentBytes) {
  if (format == FileFormat::TheDraw) return "";
  // Art of another width than 80 reads back right only with its width.
  bool wide = document.canvas.columns != kCanvasColumns;
  if (!document.hasSauce && !wide) return "";
  SauceRecord fresh;
  // A reference, so a date filled in below stays in the document when it has a record; a fresh
  // record is dropped after this save.
  SauceRecord& kept = document.hasSauce ? document.sauce : fresh;
  if (kept.date.empty()) kept.date = Today();
  SauceRecord out = kept;
  // The record describes what is written now; only the artist's own fields,
  // the font and the letter-spacing and aspect bits stay as they came.
  out.fileSize = uint32_t(std::min<uint64_t>(contentBytes, UINT32_MAX));
  out.tinfo1 = 0;
  out.tinfo2 = 0;
  out.tinfo3 = 0;
  out.tinfo4 = 0;
  if (format == FileFormat::Binary) {
    out.dataType = kSauceBinaryTextData;
    // Half the width rounded up: 81 columns give 41, read back as 82, which matches the blank cell
    // EncodeBinary adds to odd lines.
    out.fileType = uint8_t((document.canvas.columns + 1) / 2);
  } else if (format == FileFormat::XBin) {
    // The header holds the size; the record types the file only.
    out.dataType = kSauceXBinData;
    out.fileType = 0;
  } else {
    out.dataType = kSauceCharacterData;
    out.fileType = format == FileFormat::Ascii ? kSauceAsciiFile : kSauceAnsiFile;
    out.tinfo1 = uint16_t(document.canvas.columns);
    out.tinfo2 = uint16_t(LastUsedLine(document.canvas) + 1);
  }
  // Cleared first, so a flag that came with the file goes when the document's iCE colour is off.
  out.flags = uint8_t(out.flags & ~kSauceIceColourFlag);
  if (document.iceColor != 0) out.flags = uint8_t(out.flags | kSauceIceColourFlag);
  bool text = format != FileFormat::Binary && format != FileFormat::XBin;
  std::string trailer = text ? std::string(1, kCtrlZ) : "";
  return trailer + EncodeSauce(out);
}

int WriteArtworkFile(Document& document, FileFormat format, const std::string& fileName,
                     std::string content) {
  // The size is taken before the trailer is added, so the record counts the content alone.
  content += SauceTrailer(document, format, content.size());
  return platform::ReplaceFile(fileName, content);
}

int SauceWidth(const Document& document) {
  if (!document.hasSauce) return 0;
  const SauceRecord& r = document.sauce;
  int width = 0;
  if (r.dataType == kSauceCharacterData && r.fileType <= kSauceAnsimationFile) width = r.tinfo1;
  if (r.dataType == kSauceBinaryTextData) width = r.fileType * 2;
  if (r.dataType == kSauceXBinData) width = r.tinfo1;
  // Zero stands for no usable width, as for the XBin records SauceTrailer writes, whose tinfo1 is
  // 0.
  return width >= 1 && width <= kMaxCanvasColumns ? width : 0;
}

void ClearSauce(Document& document) {
  document.sauce = SauceRecord{};
  document.hasSauce = false;
}

}  // namespace cellsmith
