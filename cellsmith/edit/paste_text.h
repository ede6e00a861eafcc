#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Text pasted into the editor (CP437), at the cursor. Plain text is typed in
// the session's colour, each line from the cursor's column on the next line
// (CR, LF and CR LF each end a line; other control bytes are left out), and
// the cursor ends after it. Text with ANSI colour sequences is read as the
// ANSI reader reads a file, as wide as the canvas, and its art is placed as
// a block at the cursor, colours kept, its lines ended as plain text's are.
// Nothing pasted is a command. The
// caller makes the whole paste one undo step.
void PasteText(Document& document, EditSession& session, const std::string& cp437);

}  // namespace cellsmith
