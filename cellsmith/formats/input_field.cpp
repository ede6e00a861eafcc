/*
 * Runs the one-line text field of the dialogs on the text screen. The field redraws the glyph
 * before each key and keeps its column in step with the text, so the distance from the start is
 * the text's length.
 */
#include "cellsmith/formats/input_field.h"

namespace cellsmith {
namespace {

// Extended keys fail the size test; the cast lets bytes 128-255 pass.
bool IsTypedCharacter(const Key& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
}

}  // namespace

void PrintAt(int row, int column, const std::string& text, int foreground, int background) {
  PlaceTextCursor(row, column);
  SetTextColour(foreground, background);
  PrintText(text);
}

Key UpperCaseKey(const Key& key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return Key(1, char(key[0] - 'a' + 'A'));
  return key;
}

std::string InputField(int column, int row, const std::string& glyph, int maxLength,
                       const std::string& echo, int textFg, int textBg, int glyphFg, int glyphBg,
                       const std::string& startText) {
  const int x0 = column;
  std::string text = startText;
  int x = x0 + int(startText.size());
  PrintAt(row, x0, startText, textFg, textBg);
  Key key;
  for (;;) {
    PrintAt(row, x, glyph, glyphFg, glyphBg);
    key = WaitForKey();
    if (key == kEscKey || key == kEnterKey) break;
    if (key == kBackspaceKey) {
      if (x > x0) {
        // With the field full the glyph stood just right of it, outside.
        bool full = x - x0 == maxLength;
        PrintAt(row, x, " ", full ? 7 : textFg, full ? 0 : textBg);
        x -= 1;
        text.pop_back();
      }
    } else if (IsTypedCharacter(key) && x - x0 < maxLength) {
      PrintAt(row, x, echo.empty() ? key : echo, textFg, textBg);
      x += 1;
      text += key;
    }
  }
  // Wipes the glyph. In a full field it stood outside, so the next line repaints that cell in 7 on
  // 0.
  PrintAt(row, x, " ", glyphFg, glyphBg);
  if (x - x0 == maxLength) PrintAt(row, x, " ", 7, 0);
  // Esc gives up the text, whether it was changed or not.
  return key == kEscText ? kEscText : text;
}

}  // namespace cellsmith
