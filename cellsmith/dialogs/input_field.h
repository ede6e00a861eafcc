#pragma once
#include <functional>
#include <string>

#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"

namespace cellsmith {

// What InputField returns when the field was left with Esc: the one byte 27.
inline const std::string kEscText = kEscKey;

// The cursor glyph of the file dialogs' fields: character 4, a diamond.
inline const std::string kFieldGlyph = "\x04";

// A one-line text field at a 1-based position: shows startText, takes up to
// maxLength characters (shown as echo when it is not empty), Backspace
// removes the last one; Enter returns the text, Esc returns kEscText.
// Extended keys and bytes below 32 are ignored, so no control byte ever
// reaches a file name. With places between 1 and maxLength the field shows
// that many characters: a longer text scrolls, its end in view, behind a
// mark (kScrolledMark in the glyph's colours) in the first place. The keys
// the field ignores go to otherKey when one is given (a list beside the
// field scrolling with PgUp and PgDn, say).
std::string InputField(int column, int row, const std::string& glyph, int maxLength,
                       const std::string& echo, int textFg, int textBg, int glyphFg, int glyphBg,
                       const std::string& startText, int places = 0,
                       const std::function<void(const Key&)>& otherKey = {});

// The first place of a scrolled field: more of the text lies to its left.
inline constexpr char kScrolledMark = char(17);  // a left-pointing triangle

// Prints text at a 1-based position in one colour.
void PrintAt(int row, int column, const std::string& text, int foreground, int background);

}  // namespace cellsmith
