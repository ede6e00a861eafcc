#pragma once
#include <string>

#include "cellsmith/core/console.h"
#include "cellsmith/core/keys.h"

namespace cellsmith {

// What InputField returns when the field was left with Esc: the one byte 27.
inline const std::string kEscText = kEscKey;

// The cursor glyph of the file dialogs' fields: character 4, a diamond.
inline const std::string kFieldGlyph = "\x04";

// A one-line text field at a 1-based position: shows startText, takes up to
// maxLength characters (shown as echo when it is not empty), Backspace
// removes the last one; Enter returns the text, Esc returns kEscText.
// Extended keys and bytes below 32 are ignored, so no control byte ever
// reaches a file name.
std::string InputField(int column, int row, const std::string& glyph, int maxLength,
                       const std::string& echo, int textFg, int textBg, int glyphFg, int glyphBg,
                       const std::string& startText);

// Prints text at a 1-based position in one colour.
void PrintAt(int row, int column, const std::string& text, int foreground, int background);

// A key with the letters a-z turned to upper case; other keys unchanged.
Key UpperCaseKey(const Key& key);

}  // namespace cellsmith
