#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/formats/file_format.h"

namespace cellsmith {

// The format box of the save dialog: B, I, A or T choose, Enter keeps
// `format` as proposed, Esc cancels (false). Its key help goes over the
// document's viewport.
bool ChooseSaveFormat(FileFormat& format, const Document& document, const EditSession& session);

// The name and extension fields and the write, for a chosen format.
void AskNameAndSave(Document& document, EditSession& session, FileFormat format);

}  // namespace cellsmith
