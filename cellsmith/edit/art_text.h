#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/formats/tdf_font.h"

namespace cellsmith {

// The most letters Backspace can take back in a row; older ones stay drawn.
constexpr size_t kMostArtLetters = 256;

// The font the Art text tool draws with from now on (the font dialog's
// choice); the letters of the old one can no longer be taken back.
void ChooseArtFont(EditSession& session, const TdfFont& font, const std::string& file);

bool ArtTextInHand(const EditSession& session);

// A key typed with the Art text tool: a letter of the font drawn with its
// top left at the cursor, the cursor moved past it by its width and the
// font's spacing (as far as the canvas's last column), the lines it took
// marked for the paint step. Colour fonts draw in their own colours, block
// and outline fonts in the current one. A space only moves the cursor; a
// letter the font lacks is said on the status line. False for a key that
// is no character.
bool TypeArtLetter(Document& document, EditSession& session, const Key& key);

// Backspace with the Art text tool: the last letter drawn is taken back
// (the cells under it as they were, the cursor where it stood) while the
// cursor is where that letter left it and its cells are still on the
// canvas; false when there is none to take back.
bool TakeBackArtLetter(Document& document, EditSession& session);

}  // namespace cellsmith
