#pragma once
#include <sqlite3.h>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The document's rows of a project: the facts (saved_through 0, for the
// caller to set), the layers, the frames and every cel, a flat document as
// one layer, one frame and one cel. Into tables that hold none; the
// caller's transaction makes them one. An SQLite result.
int WriteArtRows(sqlite3* db, const Document& document);

}  // namespace cellsmith
