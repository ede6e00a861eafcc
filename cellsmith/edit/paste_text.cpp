#include "cellsmith/edit/paste_text.h"

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/typing.h"
#include "cellsmith/edit/view_moves.h"
#include "cellsmith/formats/ansi_reader.h"
#include "platform/text/keyboard.h"

namespace cellsmith {
namespace {

constexpr char kEsc = 27;

// The cursor one line down at the column the paste began in, the view
// scrolled to keep it; false on the canvas's last line.
bool NextLine(const Document& document, EditSession& session, int16_t column) {
  if (session.cursor.line >= document.canvas.LastLine()) return false;
  ++session.cursor.line;
  Viewport& view = session.viewport;
  if (view.cursorRow < view.lastRow) {
    ++view.cursorRow;
  } else {
    ++view.topLine;
  }
  session.cursor.column = column;
  return true;
}

void TypeText(Document& document, EditSession& session, const std::string& text) {
  int16_t column = session.cursor.column;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!NextLine(document, session, column)) return;
      continue;
    }
    if (uint8_t(c) < 32 || uint8_t(c) == 127) continue;
    TypeKey(document, session, platform::CharKey(uint8_t(c)));
  }
}

// The reader ends lines at LF, as files do; a paste may end them with CR
// alone (tmux pastes so), which the reader would show as a glyph.
std::string LoneCrAsLf(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
  }
  return text;
}

// The art of the text, at its own extent, over the cells at the cursor.
void PlaceArt(Document& document, const EditSession& session, const std::string& text) {
  Canvas art = BlankCanvas(document.canvas.columns, kCanvasLines);
  PlayAnsiText(art, LoneCrAsLf(text));
  NormalizeCells(art);
  PasteBlock(document, session, ArtBlock(art));
}

}  // namespace

void PasteText(Document& document, EditSession& session, const std::string& cp437) {
  bool coloured = cp437.find(std::string{kEsc, '['}) != std::string::npos;
  if (coloured) {
    PlaceArt(document, session, cp437);
  } else {
    TypeText(document, session, cp437);
  }
  FollowCursorAcross(document, session);
}

}  // namespace cellsmith
