/*
 * Lets the user pick a TheDraw font from a scrolling list with a live preview. FontDialog gathers
 * the fonts of the user's folder and the session's folders once, then loops: it keeps the chosen
 * row in view, draws list and preview, waits for a key and lets Moved work out the next row. Only
 * Enter on a font that could be read changes the session, through ChooseArtFont. With no fonts at
 * all it shows where to put some and waits to be closed.
 */
#include "cellsmith/dialogs/font_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/edit/art_text.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/name_spelling.h"
#include "cellsmith/formats/tdf_library.h"
#include "cellsmith/formats/tdf_text.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/keyboard.h"

namespace cellsmith {
namespace {

using platform::ExtendedKey;
using platform::ScanCode;

// 1-based, as the console counts. The box stays over the viewport with the
// status line shown (rows 1-22), so repainting the viewport takes it away.
constexpr int kLeft = 3;
constexpr int kTop = 1;
constexpr int kWidth = 76;
constexpr int kHeight = 22;
constexpr int kColumn = kLeft + 4;
constexpr int kTextWidth = kWidth - 8;
// The rows follow from one another: heading on 4, list on 5 to 10, preview on 12 to 19, hint on
// 20. One more list or preview row would push the preview onto the hint unless kHeight grows too.
constexpr int kHeadRow = kTop + 3;
constexpr int kFirstListRow = kHeadRow + 1;
constexpr int kListRows = 6;
constexpr int kPreviewRow = kFirstListRow + kListRows + 1;
constexpr int kPreviewLines = 8;
constexpr int kHintRow = kTop + kHeight - 3;
constexpr int kNameWidth = 14;
constexpr int kTypeWidth = 9;

const char* TypeName(TdfType type) {
  switch (type) {
    case TdfType::kOutline: return "outline";
    case TdfType::kBlock: return "block";
    case TdfType::kColour: return "colour";
  }
  return "";
}

std::string Fitted(std::string text, int width) {
  // Cuts a longer text as well as padding a shorter one, so printing the result wipes whatever
  // stood in those columns.
  text.resize(size_t(width), ' ');
  return text;
}

// A file of several fonts names each as --tdf does, NAME.TDF:N.
std::string RowText(const FoundFont& found, bool severalInFile) {
  std::string file = DialogName(NameOf(found.file));
  // A file that failed has no font to describe, so this row skips the name and type columns.
  if (found.error != 0) return file + ": " + ReadFailureText(found.error);
  if (severalInFile) file += ":" + std::to_string(found.number);
  return Fitted(found.font.name, kNameWidth) + Fitted(TypeName(found.font.type), kTypeWidth) + file;
}

bool SeveralInFile(const std::vector<FoundFont>& fonts, size_t i) {
  // Looks only at the rows next to i, so it relies on the fonts of one file standing together in
  // the list. The bounds check comes first, as i + 1 may be past the end.
  auto same = [&](size_t j) { return j < fonts.size() && fonts[j].file == fonts[i].file; };
  return fonts[i].error == 0 && (same(i + 1) || (i > 0 && same(i - 1)));
}

// The first capitals the font has, else its first glyphs, as many as the
// preview shows.
std::string PreviewText(const TdfFont& font) {
  std::string text;
  auto add = [&](uint8_t first, uint8_t last) {
    // The counter is a uint8_t, so last must stay below 255: at 255 it would wrap to 0 and the
    // loop would not end.
    for (uint8_t c = first; c <= last; ++c) {
      if (TdfGlyph(font, c) == nullptr) continue;
      // The width is measured before a glyph is added, so the last glyph may reach past the edge:
      // at 67 columns one more is taken, at 68 none.
      if (MeasureTdfText(font, text).columns >= kTextWidth) return;
      text += char(c);
    }
  };
  add('A', 'Z');
  if (text.empty()) add(kFirstTdfCharacter, uint8_t(kFirstTdfCharacter + kTdfGlyphs - 1));
  return text;
}

// The preview's cells in their own colours; the console shows attribute
// bit 7 as the document's blink or bright background does.
void ShowPreview(const FoundFont* found, const EditSession& session) {
  // The canvas starts blank and is printed whole even when there is no font to draw, which clears
  // the preview of the row chosen before.
  Canvas preview = BlankCanvas(kTextWidth, kPreviewLines);
  if (found != nullptr && found->error == 0) {
    DrawTdfText(preview, found->font, PreviewText(found->font), 0, 0,
                TdfLook{.attribute = CurrentAttribute(session), .outlineStyle = 0});
  }
  NormalizeCells(preview);
  HidePointer();
  for (int line = 0; line < kPreviewLines; ++line) {
    for (int column = 0; column < kTextWidth; ++column) {
      const uint8_t* cell = CanvasCell(preview, column, line);
      // Bit 7 becomes 16 on top of the foreground. Attribute 158 (9Eh) gives 14 + 16 = 30 in front
      // and (158 >> 4) & 7 = 1 behind.
      int foreground = (cell[1] & 15) + ((cell[1] & 128) != 0 ? 16 : 0);
      PrintAt(kPreviewRow + line, kColumn + column, std::string(1, char(cell[0])), foreground,
              (cell[1] >> 4) & 7);
    }
  }
  ShowPointer();
}

void ShowNoFonts(const std::vector<std::string>& folders) {
  HidePointer();
  PrintAt(kFirstListRow, kColumn, "No fonts found. Put TheDraw fonts (.TDF files) in", 10, 0);
  // The user's own folder is the first in the list, as FontDialog builds it; when its name is
  // empty a fixed path is shown instead.
  std::string user = folders.empty() || folders[0].empty() ? "~/.local/share/cellsmith/fonts"
                                                           : DialogName(folders[0]);
  PrintAt(kFirstListRow + 1, kColumn, Fitted("  " + user, kTextWidth), 15, 0);
  PrintAt(kFirstListRow + 2, kColumn, "or name a folder of them with cellsmith --fonts DIR.", 10,
          0);
  ShowPointer();
}

void ShowList(const std::vector<FoundFont>& fonts, int top, int chosen) {
  HidePointer();
  PrintAt(kHeadRow, kColumn,
          Fitted(Fitted("Font", kNameWidth) + Fitted("Type", kTypeWidth) + "File", kTextWidth), 8,
          0);
  for (int row = 0; row < kListRows; ++row) {
    size_t i = size_t(top + row);
    std::string text = i < fonts.size() ? RowText(fonts[i], SeveralInFile(fonts, i)) : "";
    int foreground = i < fonts.size() && fonts[i].error != 0 ? 4 : 2;
    int background = 0;
    // The chosen row swaps its colours, black on what was its text colour, so an unreadable file
    // still stands out when highlighted.
    if (int(i) == chosen) {
      foreground = 0;
      background = fonts[i].error != 0 ? 4 : 2;
    }
    PrintAt(kFirstListRow + row, kColumn, Fitted(text, kTextWidth), foreground, background);
  }
  ShowPointer();
}

// The font in use, to start on; else the first.
int StartingRow(const std::vector<FoundFont>& fonts, const ArtTextState& art) {
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (art.fontChosen && fonts[i].error == 0 && fonts[i].file == art.fontFile &&
        fonts[i].font.name == art.font.name) {
      return int(i);
    }
  }
  return 0;
}

// Stops at both ends instead of wrapping: PgUp from row 3 gives max(0, 3 - 6) = 0. Any other key
// returns the row unchanged; count must be at least 1.
int Moved(const Key& key, int chosen, int count) {
  if (key == kUpKey) return std::max(0, chosen - 1);
  if (key == kDownKey) return std::min(count - 1, chosen + 1);
  if (key == ExtendedKey(ScanCode::PgUp)) return std::max(0, chosen - kListRows);
  if (key == ExtendedKey(ScanCode::PgDn)) return std::min(count - 1, chosen + kListRows);
  if (key == ExtendedKey(ScanCode::Home)) return 0;
  if (key == ExtendedKey(ScanCode::End)) return count - 1;
  return chosen;
}

}  // namespace

bool FontDialog(Document& document, EditSession& session) {
  std::vector<std::string> folders{UserFontFolder()};
  folders.insert(folders.end(), session.fontFolders.begin(), session.fontFolders.end());
  std::vector<FoundFont> fonts = FindTdfFonts(folders);
  DrawDialogFrame(kLeft, kTop, "Fonts:", "Alt+D", kWidth, kHeight);
  PrintAt(kHintRow, kColumn, "Up/Down choose, Enter takes the font, Esc leaves", 8, 0);
  bool taken = false;
  if (fonts.empty()) {
    ShowNoFonts(folders);
    for (Key key = WaitForKey(); key != kEscKey && key != kEnterKey; key = WaitForKey()) {
    }
  } else {
    int count = int(fonts.size());
    int chosen = StartingRow(fonts, session.draw.artText);
    int top = chosen - chosen % kListRows;
    for (;;) {
      // Scrolls no further than needed to show the chosen row. With top 6, moving from row 11 to
      // 12 clamps top to 12 - 6 + 1 = 7, so row 12 becomes the last one shown.
      top = std::clamp(top, std::max(0, chosen - kListRows + 1), chosen);
      ShowList(fonts, top, chosen);
      ShowPreview(&fonts[size_t(chosen)], session);
      Key key = WaitForKey();
      if (key == kEscKey) break;
      const FoundFont& found = fonts[size_t(chosen)];
      // Enter on a file that could not be read falls through to Moved, which leaves the row as it
      // is, so the dialog stays open.
      if (key == kEnterKey && found.error == 0) {
        ChooseArtFont(session, found.font, found.file);
        taken = true;
        break;
      }
      chosen = Moved(key, chosen, count);
    }
  }
  RepaintViewport(document, session);
  return taken;
}

}  // namespace cellsmith
