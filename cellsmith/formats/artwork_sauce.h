#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/core/document.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

// The canvas's SAUCE record (document.sauce): taken from every file a reader
// opens, written after the content of every save that can carry it.

// Reads the record at the end of a file a reader has just opened into the
// document (a file without one clears it) and returns where the
// file's content ends: the reader reads no further.
uint64_t TakeSauce(Document& document, InputFile& file);

// What follows the content of a save in the format: nothing when the canvas
// has no metadata or for TheDraw files (that format defines no trailer);
// otherwise a Ctrl-Z for the text formats, then the comments and the record
// brought up to date: the content's size, the format's data and file type,
// 80 columns and the lines written, the iCE colour option, the date kept
// (today's when there was none).
std::string SauceTrailer(Document& document, FileFormat format, uint64_t contentBytes);

// Writes the content and its trailer as the file's new content (through a
// replacement, so a failure keeps the old file); 0 or an errno value.
int WriteArtworkFile(Document& document, FileFormat format, const std::string& fileName,
                     std::string content);

// New canvas: no metadata.
void ClearSauce(Document& document);

}  // namespace cellsmith
