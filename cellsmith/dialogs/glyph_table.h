#pragma once
#include <cstdint>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Where the glyph table draws (1-based, as the console counts): glyph c on
// row kGlyphTableTop + 4 + c / 16, column kGlyphTableLeft + 4 + (c % 16) * 2.
inline constexpr int kGlyphTableLeft = 21;
inline constexpr int kGlyphTableTop = 2;

// The 256 CP437 glyphs, 16 a row, to choose the brush's character (the Draw
// dialog's G): the arrows move the brackets (wrapping), Enter takes the
// glyph in them, Esc leaves the character as it was.
void GlyphTable(const Document& document, EditSession& session);

}  // namespace cellsmith
