#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/content_bytes.h"

namespace cellsmith {

// XBin: "XBIN" 0x1A, width and height (16-bit little-endian), font height,
// flags; then the palette, the font and the cells as the flags say.
constexpr uint8_t kXBinMagic[5] = {'X', 'B', 'I', 'N', 0x1A};
constexpr int kXBinHeaderBytes = 11;
constexpr uint8_t kXBinPaletteFlag = 1;
constexpr uint8_t kXBinFontFlag = 2;
constexpr uint8_t kXBinCompressedFlag = 4;
constexpr uint8_t kXBinNonBlinkFlag = 8;
constexpr uint8_t kXBinWideFontFlag = 16;  // 512 characters

bool IsXBin(const uint8_t* bytes, size_t size);

// The document's cells (lines 0 to the last used one, at least one), palette
// and font as an XBin file: compressed when that is smaller.
std::string EncodeXBin(const Document& document);
int SaveXBin(Document& document, const std::string& fileName);

// Decodes XBin content into the document: a canvas of the header's width
// and as many of its lines as the file's cells reach (cut to 1,000 ×
// 10,000, at least one line), its palette and font when it brings them, iCE
// colour in extras. A 512-character font keeps its first 256 glyphs and the
// notice says so. Cells a cut file lacks stay blank. EBADMSG when the bytes
// are no XBin or its size is 0.
int DecodeXBin(const std::vector<uint8_t>& bytes, Document& document, ReadExtras& extras);
// The file's load: its record to the document, its content decoded, the
// canvas then at least 400 lines for drawing below the art.
int LoadXBin(Document& document, const std::string& fileName, ReadExtras& extras);

}  // namespace cellsmith
