/*
 * Picks the format of an art file and passes saves and loads on to that format's writer or reader.
 * To pick one, the first bytes are weighed before the SAUCE record, and the record before the
 * extension. A save of a layered document goes through a flattened copy. A load clears the last
 * file's font and palette, runs the reader, then acts on what it reports besides the cells.
 * Results are 0, an errno value or one of the editor's own codes, which are turned into text here.
 */
#include "cellsmith/formats/file_format.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/flatten.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/formats/ansi_reader.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/ascii_format.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/input_file.h"
#include "cellsmith/formats/palette_font_formats.h"
#include "cellsmith/formats/pcb_format.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/thedraw_format.h"
#include "cellsmith/formats/utf8_ansi.h"
#include "cellsmith/formats/xbin_format.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast keeps bytes above 127 from reaching toupper as negative values, which it is not
    // defined for.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const char* DefaultExtension(FileFormat format) {
  // There is no default, so a compiler can warn of a format added without a case.
  switch (format) {
    case FileFormat::Binary: return "BIN";
    case FileFormat::Ascii: return "ASC";
    case FileFormat::Ansi: return "ANS";
    case FileFormat::TheDraw: return "TD";
    case FileFormat::XBin: return "XB";
    case FileFormat::Utf8Ansi: return "ANS";
    case FileFormat::Pcb: return "PCB";
    case FileFormat::Tnd: return "TND";
    case FileFormat::Adf: return "ADF";
    case FileFormat::Idf: return "IDF";
    case FileFormat::Project: return "CSM";
  }
  return "";
}

FileFormat FormatForExtension(std::string_view extension) {
  // Ansi, Ascii and Utf8Ansi are not listed, as their extensions fall through to ANSI: "xb" gives
  // XBin, but "asc" gives Ansi. A new format with its own extension must be added here to be found
  // by name.
  const FileFormat owners[] = {FileFormat::TheDraw, FileFormat::Binary, FileFormat::XBin,
                               FileFormat::Pcb,     FileFormat::Tnd,    FileFormat::Adf,
                               FileFormat::Idf,     FileFormat::Project};
  for (FileFormat format : owners) {
    if (SameIgnoringCase(extension, DefaultExtension(format))) return format;
  }
  return FileFormat::Ansi;
}

namespace {

constexpr uint8_t kSaucePcbFile = 4;
constexpr uint8_t kSauceTndFile = 8;
constexpr uint8_t kTndMagic[9] = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
constexpr uint8_t kIdfMagic[4] = {4, '1', '.', '4'};

bool StartsWith(const uint8_t* bytes, size_t size, const uint8_t* magic, size_t magicBytes) {
  // The size comes first, so bytes past a short read are not compared.
  return size >= magicBytes && std::memcmp(bytes, magic, magicBytes) == 0;
}

// A record names the format only where its type is one of the readers'; the
// text types stay with the extension's reader (ASCII, ANSI and PCB text all
// read as text), except where the extension names a binary format.
bool FormatOfSauce(const SauceRecord& record, FileFormat byExtension, FileFormat& format) {
  if (record.dataType == kSauceXBinData) {
    format = FileFormat::XBin;
  } else if (record.dataType == kSauceBinaryTextData) {
    format = FileFormat::Binary;
  } else if (record.dataType == kSauceCharacterData && record.fileType == kSaucePcbFile) {
    format = FileFormat::Pcb;
  } else if (record.dataType == kSauceCharacterData && record.fileType == kSauceTndFile) {
    format = FileFormat::Tnd;
  } else if (record.dataType == kSauceCharacterData &&
             (record.fileType == kSauceAnsiFile || record.fileType == kSauceAsciiFile ||
              record.fileType == kSauceAnsimationFile)) {
    bool text = byExtension == FileFormat::Ansi || byExtension == FileFormat::Ascii ||
                byExtension == FileFormat::Pcb;
    // A character record of these types leaves a .PCB name with the PCB reader but turns a .BIN
    // name to ANSI.
    format = text ? byExtension : FileFormat::Ansi;
  } else {
    return false;
  }
  return true;
}

}  // namespace

FileFormat FormatForFile(const std::string& path, std::string_view extension) {
  FileFormat byExtension = FormatForExtension(extension);
  InputFile file;
  if (OpenInput(path, file) != 0) return byExtension;
  uint8_t head[32];
  // A file shorter than head fills only part of it, so each test below is given the size read.
  size_t size = ReadInput(file, head, sizeof head);
  SauceRecord record;
  bool found = false;
  uint64_t contentBytes = 0;
  ReadSauce(file, record, found, contentBytes);
  CloseInput(file);
  // The magic outranks the record: a file that starts as XBin is read as XBin even if its record
  // says binary text.
  if (IsSqliteHead(head, size)) return FileFormat::Project;
  if (IsXBin(head, size)) return FileFormat::XBin;
  if (IsTheDraw(head, size)) return FileFormat::TheDraw;
  if (StartsWith(head, size, kTndMagic, sizeof kTndMagic)) return FileFormat::Tnd;
  if (StartsWith(head, size, kIdfMagic, sizeof kIdfMagic)) return FileFormat::Idf;
  FileFormat format = byExtension;
  if (found && FormatOfSauce(record, byExtension, format)) return format;
  return byExtension;
}

bool ExtensionFitsFormat(std::string_view extension, FileFormat format) {
  // Both formats use the ANS extension, so UTF-8 ANSI is judged by the ANSI rule.
  if (format == FileFormat::Utf8Ansi) format = FileFormat::Ansi;
  if (format != FileFormat::Ansi) return SameIgnoringCase(extension, DefaultExtension(format));
  // FormatForExtension gives Ansi for ASC too, so that one is ruled out by itself: "TXT" and ""
  // fit ANSI, "asc" and "xb" do not.
  return FormatForExtension(extension) == FileFormat::Ansi && !SameIgnoringCase(extension, "ASC");
}

// The codes that are not errno values are picked out first; the rest go to the file services for
// their text.
std::string ArtworkErrorText(int error) {
  if (error == kTooWideForTheDraw) return "TheDraw files are 80 columns wide";
  if (error == kTooWideForBinary) return "BIN files are at most 510 wide";
  if (error == kProjectNewer) return "written by a newer cellsmith";
  if (error == kProjectForeign) return "not a cellsmith project";
  return platform::FileErrorText(error);
}

int SaveArtwork(Document& document, FileFormat format, const std::string& fileName) {
  // The flat formats hold the picture: the visible layers flattened, then
  // cleaned as any canvas is before it is written. The layers stay as they
  // are, transparent cells and all.
  if (HasLayers(document)) {
    Document flat;
    FlatCopy(document, flat);
    NormalizeCells(flat.canvas);
    return SaveArtwork(flat, format, fileName);
  }
  switch (format) {
    case FileFormat::Binary: return SaveBinary(document, fileName);
    case FileFormat::Ascii: return SaveAscii(document, fileName);
    case FileFormat::Ansi: return SaveAnsi(document, fileName);
    case FileFormat::TheDraw: return SaveTheDraw(document, fileName);
    case FileFormat::XBin: return SaveXBin(document, fileName);
    case FileFormat::Utf8Ansi: return SaveUtf8Ansi(document, fileName);
    case FileFormat::Project: return SaveProject(document, fileName);
    // The formats that are only read end here with an error, before a file is touched.
    case FileFormat::Pcb:
    case FileFormat::Tnd:
    case FileFormat::Adf:
    case FileFormat::Idf: return ENOTSUP;
  }
  return 0;
}

namespace {

// Only the readers that play text are given the watcher, and only XBin and TND the extras; for the
// others the extras keep their defaults.
int ReadArtwork(Document& document, FileFormat format, const std::string& fileName,
                ReadExtras& extras, const PlayWatcher* watcher) {
  switch (format) {
    case FileFormat::Binary: return LoadBinary(document, fileName);
    case FileFormat::TheDraw: return LoadTheDraw(document, fileName);
    case FileFormat::XBin: return LoadXBin(document, fileName, extras);
    case FileFormat::Tnd: return LoadTnd(document, fileName, extras);
    case FileFormat::Adf: return LoadAdf(document, fileName);
    case FileFormat::Idf: return LoadIdf(document, fileName);
    case FileFormat::Pcb: return LoadPcb(document, fileName, watcher);
    case FileFormat::Project: return LoadProject(document, fileName);
    case FileFormat::Utf8Ansi:
    case FileFormat::Ascii:
    case FileFormat::Ansi: return LoadAnsi(document, fileName, watcher);
  }
  return 0;
}

}  // namespace

int LoadArtwork(Document& document, FileFormat format, const std::string& fileName) {
  // The notice is thrown away and no watcher is passed, so the load plays unseen.
  std::string notice;
  return LoadArtwork(document, format, fileName, notice);
}

int LoadArtwork(Document& document, FileFormat format, const std::string& fileName,
                std::string& notice, const PlayWatcher* watcher) {
  // The font and palette are the file's: one without them shows the VGA's.
  document.font.clear();
  // Cleared ahead of the read, since doing it afterwards would wipe what the reader has just
  // stored. Nothing here brings the old ones back when the load fails.
  document.fontHeight = 0;
  document.palette.clear();
  ReadExtras extras;
  int error = ReadArtwork(document, format, fileName, extras, watcher);
  // Set after a failure too, so the notice of an earlier load does not linger.
  notice = extras.notice;
  // Art drawn for bright backgrounds says so in its record; shown blinking
  // it would look wrong, and saved again it would lose the flag.
  bool iceArt =
      extras.iceColour || (document.hasSauce && (document.sauce.flags & kSauceIceColourFlag) != 0);
  // This step only turns iCE colour on: a file without the flag leaves it as it is, and a failed
  // load skips it.
  if (error == 0 && iceArt && document.iceColor == 0) document.iceColor = -1;
  return error;
}

}  // namespace cellsmith
