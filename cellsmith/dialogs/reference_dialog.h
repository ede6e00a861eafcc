#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Asks for the path of a PNG picture to draw over (Alt+G), starting from
// `path` (the last one asked for); a note (why the last one could not be
// read) goes under the field. The path typed, or kEscText after Esc.
std::string ReferenceDialog(const Document& document, const EditSession& session,
                            const std::string& path, const std::string& note);

}  // namespace cellsmith
