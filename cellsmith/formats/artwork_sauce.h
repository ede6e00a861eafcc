#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

// The canvas's SAUCE record (document.sauce): taken from every file a reader
// opens, written after the content of every save that can carry it.

// Reads the record at the end of a file a reader has just opened into the
// document (a file without one clears it) and returns where the
// file's content ends: the reader reads no further.
uint64_t TakeSauce(Document& document, InputFile& file);

// What follows the content of a save in the format: nothing when the art
// has no metadata and is 80 columns wide, or for TheDraw files (that format
// defines no trailer); otherwise a Ctrl-Z for the text formats, then the
// comments and the record brought up to date (a new one for art of another
// width, which reads back right only with it): the content's size, the
// format's data and file type, the canvas's width and the lines written,
// the iCE colour option, the date kept (today's when there was none).
std::string SauceTrailer(Document& document, FileFormat format, uint64_t contentBytes);

// Writes the content and its trailer as the file's new content (through a
// replacement, so a failure keeps the old file); 0 or an errno value.
int WriteArtworkFile(Document& document, FileFormat format, const std::string& fileName,
                     std::string content);

// The art's width as its record gives it (the width of character files, the
// file type of binary text as half the width, XBin's width), or 0 when there
// is no record or it gives none within 1-1,000 columns.
int SauceWidth(const Document& document);

// New canvas: no metadata.
void ClearSauce(Document& document);

}  // namespace cellsmith
