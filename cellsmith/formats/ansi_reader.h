#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cellsmith/core/document.h"

namespace cellsmith {

// The terminal that plays an ANSI file onto the load screen (25 visible rows
// and the hidden row 25).
struct AnsiReaderState {
  int16_t row = 0;          // 0-24 between steps; 25 or more just after text or a line end
  int16_t column = 0;       // 0-79
  int16_t foreground = 7;   // attribute colour number 0-7
  int16_t background = 0;   // attribute colour number 0-7
  int16_t bold = 0;         // 0 or 8
  int16_t blink = 0;        // 0 or 16; weighs 128 in the attribute
  int16_t savedRow = 0;     // kept by "s" for "u"; carried over from load to load
  int16_t savedColumn = 0;  //
  int16_t appended = 0;     // canvas lines filled by rows scrolled off the top
};

extern AnsiReaderState ansiReader;

constexpr size_t kAnsiBlockBytes = 16384;

// Plays the file onto the load screen and collects its rows into the canvas
// from line 0. 0 or the errno value of a failed open or read. The file is
// read block by block and never held whole, not even one line of it: its
// memory stays the same whatever the file.
int LoadAnsi(Document& document, const std::string& fileName);

// Plays text as the reader plays a file's content (up to a Ctrl-Z) onto a
// load screen of its own, never the text screen, and collects its rows into
// the canvas from line 0, as wide as the canvas.
void PlayAnsiText(Canvas& canvas, const std::string& text);

// Interprets one line onto the load screen; reset on the first line of a file.
void RenderAnsiLine(Canvas& canvas, const std::string& line, bool reset);

// Appends screen row 0 to the canvas (while it has room) and scrolls rows
// 0-25 of the load screen up by one.
void ScrollIntoCanvas(Canvas& canvas);

// The number formed by the digits of text, other bytes ignored, reduced to
// 16 bits.
int16_t ParseNumber(std::string_view text);

}  // namespace cellsmith
