#include "cellsmith/edit/insert_file.h"

#include "cellsmith/edit/block.h"
#include "cellsmith/formats/art_file.h"

namespace cellsmith {

std::string InsertFile(Document& document, const EditSession& session, const std::string& folder,
                       const std::string& name) {
  // The reader replaces what it reads into, and a failed read must leave the
  // art in hand alone whatever the reader did first.
  Document scratch;
  std::string notice;
  if (int error = ReadArtFile(scratch, folder, name, notice)) return ReadFailureText(error);
  BlockClipboard block = ArtBlock(scratch.canvas);
  if (block.width == 0 || block.height == 0) return "The file holds no art to insert";
  PasteBlock(document, session, block);
  return "";
}

}  // namespace cellsmith
