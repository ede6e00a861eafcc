#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/utf8_blocks.h"

namespace cellsmith {

constexpr size_t kAnsiBlockBytes = 16384;

// A file's cursor moves count on a screen of 25 rows; below them lies the
// hidden row 25, where a line that ends on the last row goes on.
constexpr int kAnsiScreenRows = 25;
constexpr int kLoadScreenRows = kAnsiScreenRows + 1;

// Repeated moves of one command, folded as their parameters arrive: x goes
// to clamp(x + shift, low, high).
struct AnsiMoves {
  int shift = 0;
  int low = 0;
  int high = 0;
};

// What an escape sequence comes to for each command byte that may end it,
// gathered parameter by parameter: the command is known only at the end, and
// the parameters before it may be longer than any buffer.
struct AnsiSequence {
  // The parameter being read: the number its digits form, and how many of
  // its bytes have come (counted up to 2: the rules ask only whether its text
  // is empty or ";" alone).
  uint16_t value = 0;
  size_t textBytes = 0;
  // The command byte when it was already in sight as the sequence began
  // (then only its own summary is kept), else 0.
  uint8_t command = 0;
  int applications = 0;  // parameters finished
  // "m": the fields the applications set, -1 where none did.
  int16_t foreground = -1;
  int16_t background = -1;
  int16_t bold = -1;
  int16_t blink = -1;
  bool brightBackground = false;  // a background colour of the bright eight
  AnsiMoves up;
  AnsiMoves down;
  AnsiMoves right;
  AnsiMoves left;
  // "H" and "f": the first parameter's number places the row, the last one's
  // (when there are two or more) the column.
  int firstPlace = 1;
  int lastPlace = 1;
  // "38;2;r;g;b", "48;2;r;g;b" and "38;5;n": the 38 or 48 being read, how
  // many of its numbers have come and the colour they give.
  int16_t direct = 0;
  int directCount = 0;
  bool palette256 = false;
  uint32_t rgb = 0;
};

// Where the interpreter stands inside a line. The file arrives in blocks
// that may end anywhere: inside a text run, after an ESC, inside a
// sequence's parameters or between the CR and the LF of a line end.
enum class AnsiScan { kText, kEscape, kParameters };

struct AnsiScanner {
  AnsiScan scan = AnsiScan::kText;
  bool runOpen = false;      // a text run is being written
  bool lineStarted = false;  // the current line has had its scroll check
  bool pendingCr = false;    // the block ended with a CR that may start a line end
  bool anyLine = false;      // a line has ended
  // The last text filled its row to the screen's edge, and only colours
  // have changed since: a UTF-8 file's line end then moves no further, as
  // on the terminals it is made for, whose cursor waits at the edge.
  bool rowFilled = false;
  AnsiSequence sequence;
};

// The terminal one text plays on: its load screen, as wide as the canvas
// its rows scroll into and kLoadScreenRows high whatever the text screen's
// size, the cursor, the colours and how far the text has come. Every load
// has one of its own, so nothing of one file reaches the next.
struct AnsiReader {
  Canvas* canvas = nullptr;  // filled from line 0 as rows scroll off the top
  int columns = kCanvasColumns;
  int lastColumn = kCanvasColumns - 1;
  std::vector<uint8_t> cells;            // kLoadScreenRows rows of columns cells
  const PlayWatcher* watcher = nullptr;  // nullptr: nobody sees it
  int16_t row = 0;          // 0-24 between steps; 25 or more just after text or a line end
  int16_t column = 0;       // 0 to lastColumn
  int16_t foreground = 7;   // attribute colour number 0-7
  int16_t background = 0;   // attribute colour number 0-7
  int16_t bold = 0;         // 0 or 8
  int16_t blink = 0;        // 0 or 16; weighs 128 in the attribute
  int16_t savedRow = 0;     // kept by "s" for "u"
  int16_t savedColumn = 0;  //
  int16_t appended = 0;     // canvas lines filled by rows scrolled off the top
  AnsiScanner scanner;
  // UTF-8 text: each character of two or more bytes is the CP437 glyph it
  // shows, written as text whatever its byte (a glyph of 0x1B is no ESC).
  bool utf8 = false;
  Utf8Blocks utf8Blocks;
  // A background of the bright eight was asked for by its colour, as the
  // UTF-8 writer gives iCE art's (blinking art's bit 7 it writes as blink).
  bool brightBackground = false;
};

// A reader at the top left of a load screen as wide as the canvas, which
// starts as a text screen clears (spaces in light grey) when `cleared`,
// else all zeros: the cells a file never writes reach the canvas as they
// were.
AnsiReader StartAnsiReader(Canvas& canvas, bool cleared, const PlayWatcher* watcher = nullptr);

// Plays one line onto the reader's load screen and ends it.
void PlayAnsiLine(AnsiReader& reader, std::string_view line);

// Plays the file onto a load screen and collects its rows into the canvas
// from line 0. 0 or the errno value of a failed open or read. The file is
// UTF-8 text when its SAUCE font name says so or its content is UTF-8 art
// (IsUtf8Art, after one read of the content), else CP437. It is read block
// by block and never held whole, not even one line of it: its memory stays
// the same whatever the file. The watcher, if any, sees the load screen as
// the load starts, as it is drawn and as it ends; its load screen starts as
// a text screen clears when it is as wide as the text screen, as does an
// unwatched one 80 columns wide.
int LoadAnsi(Document& document, const std::string& fileName, const PlayWatcher* watcher = nullptr);

// Plays text as the reader plays a file's content (up to a Ctrl-Z) onto a
// load screen of its own that starts all zeros and nobody sees, and
// collects its rows into the canvas from line 0, as wide as the canvas.
void PlayAnsiText(Canvas& canvas, const std::string& text);

// The number formed by the digits of text, other bytes ignored, reduced to
// 16 bits.
int16_t ParseNumber(std::string_view text);

}  // namespace cellsmith
