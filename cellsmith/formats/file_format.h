#pragma once
#include <string>
#include <string_view>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"

namespace cellsmith {

// Utf8Ansi is written only (ANSI text for today's terminals); Pcb, Tnd, Adf
// and Idf are read only.
enum class FileFormat { Binary, Ascii, Ansi, TheDraw, XBin, Utf8Ansi, Pcb, Tnd, Adf, Idf, Project };

// "BIN", "ASC", "ANS", "TD", "XB", "ANS", "PCB", "TND", "ADF", "IDF", "CSM".
const char* DefaultExtension(FileFormat format);

// The reader for a file's extension: each format's own in any letter case
// (names on this file system keep the case they were given), ANSI text for
// every other extension, the empty one included.
FileFormat FormatForExtension(std::string_view extension);

// The reader for a file: its own magic (a project's SQLite header, XBin,
// TheDraw, TND, IDF) first,
// then its SAUCE record's type, then its extension; a file that cannot be
// opened goes by its extension (the load reports the error).
FileFormat FormatForFile(const std::string& path, std::string_view extension);

// Whether the extension is the format's own: "BIN", "ASC" and "TD" in any
// letter case for their formats; ANSI owns every other, the empty one too.
bool ExtensionFitsFormat(std::string_view extension, FileFormat format);

// The writer or reader of the format; 0 or an errno value. There is no ASCII
// reader: Ascii loads as ANSI text. A load keeps the file's SAUCE record in
// the document, takes the file's own font and palette (clearing those of the
// last file), turns the document's iCE colour on when the record or the file
// asks for it (showing it is the caller's part) and leaves what the user
// should be told of the file in `notice`. A watcher sees the ANSI reader's
// load screen as the file plays (ANSI, ASCII and PCB text).
int SaveArtwork(Document& document, FileFormat format, const std::string& fileName);

// Saves the format cannot hold, besides the errno values: TheDraw files are
// 80 columns wide, and a BIN's record gives its width as a byte of half the
// width.
constexpr int kTooWideForTheDraw = -80;
constexpr int kTooWideForBinary = -510;
constexpr int kMaxBinaryColumns = 510;

// The text the editor shows for a reader's or writer's result.
std::string ArtworkErrorText(int error);
int LoadArtwork(Document& document, FileFormat format, const std::string& fileName);
int LoadArtwork(Document& document, FileFormat format, const std::string& fileName,
                std::string& notice, const PlayWatcher* watcher = nullptr);

}  // namespace cellsmith
