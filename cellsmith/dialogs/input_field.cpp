/*
 * Edits one line of text in place, with a cursor glyph after its last character. InputField keeps
 * two strings of equal length, the real text and what is shown for it, and adds to or removes from
 * both together. Once the shown text outgrows its places, the whole field is printed again with
 * its end in view.
 */
#include "cellsmith/dialogs/input_field.h"

#include <algorithm>

namespace cellsmith {
namespace {

bool IsTypedCharacter(const Key& key) {
  // The cast matters where char is signed: without it bytes from 128 up would be negative and be
  // refused.
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
}

}  // namespace

void PrintAt(int row, int column, const std::string& text, int foreground, int background) {
  PlaceTextCursor(row, column);
  SetTextColour(foreground, background);
  PrintText(text);
}

std::string InputField(int column, int row, const std::string& glyph, int maxLength,
                       const std::string& echo, int textFg, int textBg, int glyphFg, int glyphBg,
                       const std::string& startText, int places,
                       const std::function<void(const Key&)>& otherKey) {
  const int x0 = column;
  const size_t shownPlaces = size_t(places > 0 && places < maxLength ? places : maxLength);
  std::string text = startText;
  // What each place shows: the start text as it is, typed keys as the echo.
  std::string shown = startText;
  auto glyphColumn = [&] { return x0 + int(std::min(shown.size(), shownPlaces)); };
  auto showPlaces = [&] {
    if (shown.size() <= shownPlaces) return PrintAt(row, x0, shown, textFg, textBg);
    PrintAt(row, x0, std::string(1, kScrolledMark), glyphFg, glyphBg);
    // The mark takes one place, so 14 characters in 10 places show as the mark and the last 9.
    PrintAt(row, x0 + 1, shown.substr(shown.size() - (shownPlaces - 1)), textFg, textBg);
  };
  showPlaces();
  Key key;
  for (;;) {
    PrintAt(row, glyphColumn(), glyph, glyphFg, glyphBg);
    key = WaitForKey();
    if (key == kEscKey || key == kEnterKey) break;
    if (key == kBackspaceKey) {
      if (text.empty()) continue;
      int before = glyphColumn();
      // With the places full the glyph stood just right of them, outside.
      bool outside = before == x0 + int(shownPlaces);
      text.pop_back();
      shown.pop_back();
      if (glyphColumn() != before) {
        PrintAt(row, before, " ", outside ? 7 : textFg, outside ? 0 : textBg);
      }
      // The text was scrolled before this key, so every place changes; going from 11 characters to
      // 10 in 10 places also removes the mark.
      if (shown.size() >= shownPlaces) showPlaces();
    } else if (IsTypedCharacter(key) && int(text.size()) < maxLength) {
      text += key;
      shown += echo.empty() ? key[0] : echo[0];
      if (shown.size() <= shownPlaces) {
        PrintAt(row, glyphColumn() - 1, echo.empty() ? key : echo, textFg, textBg);
      } else {
        showPlaces();
      }
    } else if (otherKey && !IsTypedCharacter(key)) {
      otherKey(key);
    }
  }
  int x = glyphColumn();
  PrintAt(row, x, " ", glyphFg, glyphBg);
  // Beside a full field the glyph stood outside it, so that column goes back to plain 7 on 0.
  if (x == x0 + int(shownPlaces)) PrintAt(row, x, " ", 7, 0);
  return key == kEscText ? kEscText : text;
}

}  // namespace cellsmith
