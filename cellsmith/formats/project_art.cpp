/*
 * Writes a document into a project database as rows of facts, layers, frames and cels, in that
 * order. One Statement is prepared anew for each table, and the first SQLite failure ends the work
 * with its result, leaving the rows already written for the caller to roll back. A document
 * without layers passes through the same loops as one layer and one frame.
 */
#include "cellsmith/formats/project_art.h"

#include <string>
#include <vector>

#include "cellsmith/formats/project_cels.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/sqlite_db.h"

namespace cellsmith {
namespace {

// Packs one cel and inserts it, with a checksum taken over the packed bytes, not the cells. The
// reset comes first because SQLite refuses to bind to a statement that has been stepped and not
// reset. Success is SQLITE_DONE, not SQLITE_OK.
int WriteCel(Statement& insert, int layer, int frame, const Canvas& cel) {
  std::vector<uint8_t> packed = EncodeCel(cel);
  sqlite3_reset(insert.statement);
  BindInt(insert, 1, layer);
  BindInt(insert, 2, frame);
  BindBlob(insert, 3, packed.data(), packed.size());
  BindInt(insert, 4, int64_t(ProjectChecksum(packed.data(), packed.size())));
  return sqlite3_step(insert.statement);
}

}  // namespace

int WriteArtRows(sqlite3* db, const Document& document) {
  // The cels go in this version's packing: a file of an older version whose
  // art is written anew in place (a change of its layers) is of this one.
  const std::string version = "PRAGMA user_version = " + std::to_string(kProjectVersion);
  if (int result = Execute(db, version.c_str()); result != SQLITE_OK) return result;
  Statement statement;
  int result = Prepare(db,
                       "INSERT INTO facts (name, width, height, sauce, font, font_height, "
                       "palette, ice_colour, frame_rate, layer_in_hand, frame_in_hand, "
                       "saved_through) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       statement);
  if (result != SQLITE_OK) return result;
  const LayerStack& stack = document.stack;
  bool flat = stack.layers.empty();
  BindText(statement, 1, document.fileName);
  BindInt(statement, 2, document.canvas.columns);
  BindInt(statement, 3, document.canvas.lines);
  // Declared outside the condition so that the bytes live until the step. Without a record
  // parameter 4 stays unbound, which SQLite stores as NULL.
  std::string sauce = EncodeSauce(document.sauce);
  if (document.hasSauce) BindBlob(statement, 4, sauce.data(), sauce.size());
  BindBlob(statement, 5, document.font.data(), document.font.size());
  BindInt(statement, 6, document.fontHeight);
  BindBlob(statement, 7, document.palette.data(), document.palette.size());
  BindInt(statement, 8, document.iceColor != 0 ? 1 : 0);
  BindInt(statement, 9, stack.frameRate);
  BindInt(statement, 10, flat ? 0 : stack.layerInHand);
  BindInt(statement, 11, flat ? 0 : stack.frameInHand);
  if ((result = sqlite3_step(statement.statement)) != SQLITE_DONE) return result;

  if ((result = Prepare(db, "INSERT INTO layers (id, position, name, visible) VALUES (?, ?, ?, ?)",
                        statement)) != SQLITE_OK) {
    return result;
  }
  size_t layers = flat ? 1 : stack.layers.size();
  for (size_t i = 0; i < layers; ++i) {
    sqlite3_reset(statement.statement);
    // The id is the index from 0, the same number the cels rows use for their layer.
    BindInt(statement, 1, int64_t(i));
    BindInt(statement, 2, int64_t(i));
    BindText(statement, 3, flat ? std::string("Layer 1") : stack.layers[i].name);
    // flat is tested first, as layers[i] does not exist in an empty stack.
    BindInt(statement, 4, flat || stack.layers[i].visible ? 1 : 0);
    if ((result = sqlite3_step(statement.statement)) != SQLITE_DONE) return result;
  }
  if ((result = Prepare(db, "INSERT INTO frames (id, position) VALUES (?, ?)", statement)) !=
      SQLITE_OK) {
    return result;
  }
  size_t frames = flat ? 1 : stack.frames.size();
  for (size_t i = 0; i < frames; ++i) {
    sqlite3_reset(statement.statement);
    BindInt(statement, 1, int64_t(i));
    BindInt(statement, 2, int64_t(i));
    if ((result = sqlite3_step(statement.statement)) != SQLITE_DONE) return result;
  }
  if ((result = Prepare(db, "INSERT INTO cels (layer, frame, cells, checksum) VALUES (?, ?, ?, ?)",
                        statement)) != SQLITE_OK) {
    return result;
  }
  // Each frame has a cel for each layer, so 3 frames of 2 layers give 6 rows; every frame's cels
  // must hold at least as many entries as there are layers.
  for (size_t f = 0; f < frames; ++f) {
    for (size_t l = 0; l < layers; ++l) {
      bool inHand = flat || (int(f) == stack.frameInHand && int(l) == stack.layerInHand);
      // The cel in hand is taken from document.canvas, not from its place in the stack, so the
      // project gets the canvas as it is now.
      const Canvas& cel = inHand ? document.canvas : stack.frames[f].cels[l];
      if ((result = WriteCel(statement, int(l), int(f), cel)) != SQLITE_DONE) return result;
    }
  }
  // result holds SQLITE_DONE here, so success is returned by name.
  return SQLITE_OK;
}

}  // namespace cellsmith
