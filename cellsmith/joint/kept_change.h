#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/joint/wire.h"

namespace cellsmith::joint {

// Applies a change the server ordered. In a served project (its document
// keeps its steps) the change's cells are also one step of its log, with the
// artist's name, written before the change goes out to anyone.
void KeepOrderedChange(Document& document, const Change& change, const std::string& artist);

}  // namespace cellsmith::joint
