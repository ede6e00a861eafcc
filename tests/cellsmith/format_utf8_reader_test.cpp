#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/ansi_reader.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/utf8_ansi.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::TempDir;

// Glyphs that UTF-8 text carries in several bytes, or that the reader must
// not take for what their CP437 byte means: the control pictures (among
// them the glyphs of LF 0x0A, CR 0x0D, Ctrl-Z 0x1A and ESC 0x1B), the house
// 0x7F, accented letters, Greek, shades, blocks and box drawing.
std::vector<uint8_t> TrickyGlyphs() {
  std::vector<uint8_t> glyphs;
  for (int byte = 1; byte < 32; ++byte) glyphs.push_back(uint8_t(byte));
  for (int byte : {0x7F, 0x80, 0x82, 0x8E, 0x94, 0x9B, 0x9F, 0xA8, 0xAE, 0xB0, 0xB1, 0xB2, 0xB3,
                   0xBA, 0xBF, 0xC0, 0xC4, 0xC5, 0xC9, 0xCD, 0xCE, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD,
                   0xDE, 0xDF, 0xE0, 0xE1, 0xE3, 0xEC, 0xEF, 0xF0, 0xF1, 0xFB, 0xFD, 0xFE}) {
    glyphs.push_back(uint8_t(byte));
  }
  return glyphs;
}

// Lines of the tricky glyphs in changing colours: every foreground on every
// background (bit 7 included), 30 lines so that rows scroll into the canvas,
// two of them filling all 80 columns (a terminal's cursor waits at the edge,
// so the newline after them starts the next line, not one further).
Document TrickyArt() {
  Document document;
  document.canvas = BlankCanvas(kCanvasColumns, kCanvasLines);
  std::vector<uint8_t> glyphs = TrickyGlyphs();
  size_t next = 0;
  for (int line = 0; line < 30; ++line) {
    int columns = line == 3 || line == 29 ? kCanvasColumns : 20 + line;
    for (int column = 0; column < columns; ++column) {
      uint8_t* cell = CanvasCell(document.canvas, column, line);
      cell[0] = glyphs[next++ % glyphs.size()];
      cell[1] = uint8_t((line * 37 + column * 11) & 0xFF);
      // A space on black is no used cell: make the line's end one that is.
      if (column == columns - 1) cell[1] = uint8_t(cell[1] | 0x10);
    }
  }
  NormalizeCells(document.canvas);
  return document;
}

class Utf8AnsiReader : public ::testing::Test {
 protected:
  // Loads bytes as a file's content into a blank canvas; the cells as the
  // load dialog leaves them.
  Canvas Load(const std::string& bytes) {
    std::string path = dir_.File("art.ans");
    testing::WriteBytes(path, bytes);
    document_ = Document();
    document_.canvas = BlankCanvas();
    EXPECT_EQ(LoadAnsi(document_, path), 0);
    NormalizeCells(document_.canvas);
    return document_.canvas;
  }
  std::string Line(int line, size_t size) {
    const uint8_t* cells = CanvasLine(document_.canvas, line);
    std::string text;
    for (size_t i = 0; i < size; ++i) text += char(cells[i * 2]);
    return text;
  }
  Document document_;
  TempDir dir_;
};

// What the UTF-8 writer writes (for the save dialog and --cat, in 24-bit
// and in the 16 colours, iCE or blinking) reads back to the same cells.
TEST_F(Utf8AnsiReader, WhatTheWriterWritesReadsBackToTheSameCells) {
  Document art = TrickyArt();
  for (bool sixteen : {false, true}) {
    for (bool ice : {false, true}) {
      SCOPED_TRACE(std::string(sixteen ? "16 colours" : "24-bit") + (ice ? ", iCE" : ", blink"));
      Utf8AnsiLook look{.sixteenColours = sixteen, .iceColour = ice};
      Canvas back = Load(EncodeUtf8Ansi(art, look));
      ASSERT_EQ(back.columns, art.canvas.columns);
      ASSERT_EQ(LastUsedLine(back), LastUsedLine(art.canvas));
      // Bit 7 is shown as it was: bright backgrounds make the copy iCE art.
      EXPECT_EQ(document_.iceColor != 0, ice);
      for (int line = 0; line <= LastUsedLine(art.canvas); ++line) {
        for (int column = 0; column < kCanvasColumns; ++column) {
          const uint8_t* want = CanvasCell(art.canvas, column, line);
          const uint8_t* got = CanvasCell(back, column, line);
          ASSERT_EQ(int(got[0]), int(want[0])) << "line " << line << " column " << column;
          ASSERT_EQ(int(got[1]), int(want[1])) << "line " << line << " column " << column;
        }
      }
    }
  }
}

// A character that a block's end cuts in two is read whole.
TEST_F(Utf8AnsiReader, ACharacterAcrossABlockBoundaryIsOneGlyph) {
  for (size_t before : {kAnsiBlockBytes - 1, kAnsiBlockBytes - 2, kAnsiBlockBytes - 3}) {
    std::string text;
    for (size_t n = 0; n < before / 80; ++n) text += std::string(79, 'b') + "\n";
    text += std::string(before % 80, 'a');
    ASSERT_EQ(text.size(), before);
    text += "\xE2\x96\x88\xE2\x98\xBA!\n";  // a full block and a smiling face
    Load(text);
    size_t column = before % 80;
    EXPECT_EQ(Line(int(before / 80), column + 3).substr(column), "\xDB\x01!") << before;
  }
}

// Plain CP437 art reads as it always has: its bytes are the glyphs. So does
// CP437 text that happens to be well-formed UTF-8 when the characters it
// makes are ones CP437 has no glyph for, unless its record says UTF-8.
TEST_F(Utf8AnsiReader, WhichTextIsUtf8) {
  const struct {
    const char* what;
    std::string content;
    std::string fontName;  // of a SAUCE record, when not empty
    std::string cells;
  } cases[] = {
      {"CP437 blocks and shades", "\xDB\xDB\xB2\xB1\xB0 \xC9\xCD\xBB", "",
       "\xDB\xDB\xB2\xB1\xB0 \xC9\xCD\xBB"},
      {"CP437 accented letters", "caf\x82 na\x8Cve", "", "caf\x82 na\x8Cve"},
      {"CP437 pairs that are UTF-8 by chance", "\xDB\xB2\xDB\xB2", "", "\xDB\xB2\xDB\xB2"},
      {"UTF-8 blocks and a face", "\xE2\x96\x88\xE2\x96\x93\xE2\x98\xBA", "", "\xDB\xB2\x01"},
      {"UTF-8 with one character CP437 lacks", "\xE2\x96\x88\xE2\x96\x93\xE2\x80\x94", "",
       "\xDB\xB2?"},
      {"UTF-8 house and arrows", "\xE2\x8C\x82\xE2\x86\x90\xE2\x86\x92", "", "\x7F\x1B\x1A"},
      {"UTF-8 mostly of characters CP437 lacks", "\xE2\x96\x88\xE2\x80\x94\xE2\x80\x94", "",
       "\xE2\x96\x88\xE2\x80\x94\xE2\x80\x94"},
      {"the same, its record saying UTF-8", "\xE2\x96\x88\xE2\x80\x94\xE2\x80\x94", "UTF-8",
       "\xDB??"},
      {"a record of another font", "\xE2\x96\x88", "IBM VGA", "\xDB"},
      {"ASCII", "plain", "", "plain"},
  };
  for (const auto& c : cases) {
    std::string file = c.content;
    if (!c.fontName.empty()) {
      SauceRecord record;
      record.dataType = kSauceCharacterData;
      record.fileType = kSauceAnsiFile;
      record.tinfo1 = 80;
      record.fontName = c.fontName;
      file += '\x1a' + EncodeSauce(record);
    }
    Load(file);
    EXPECT_EQ(Line(0, c.cells.size()), c.cells) << c.what;
  }
}

// ESC [ and its parameters are ASCII in UTF-8 too; a glyph inside a sequence
// ends it as an unknown command would, and a lone ESC before one is a glyph.
TEST_F(Utf8AnsiReader, GlyphsNextToEscapeSequences) {
  Load("\x1b[1;31m\xE2\x96\x88\x1b[0m\x1b\xE2\x96\x88\x1b[3\xE2\x96\x88x\xE2\x96\x88");
  EXPECT_EQ(Line(0, 4), "\xDB\x1B\xDBx");
  EXPECT_EQ(CanvasCell(document_.canvas, 0, 0)[1], 0x0C);
  EXPECT_EQ(CanvasCell(document_.canvas, 1, 0)[1], 0x07);
  EXPECT_EQ(CanvasCell(document_.canvas, 4, 0)[0], 0xDB);
}

}  // namespace
}  // namespace cellsmith
