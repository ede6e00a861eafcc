#include "cellsmith/formats/ansi_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/ansi_colour.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"
#include "cellsmith/formats/sauce_fonts.h"
#include "cellsmith/formats/utf8_ansi.h"
#include "platform/picture/text_picture.h"

namespace cellsmith {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCr = '\r';
constexpr uint8_t kCtrlZ = 26;
constexpr int kLastRow = kAnsiScreenRows - 1;

// The watcher sees the load screen whole, the hidden row too.
void Report(const AnsiReader& r, PlayStep step) {
  if (r.watcher == nullptr || r.watcher->watch == nullptr) return;
  r.watcher->watch(r.watcher->context, step, r.cells.data(), r.columns, kLoadScreenRows);
}

size_t LoadRowBytes(const AnsiReader& r) { return size_t(r.columns) * 2; }

int16_t Clamp(int value, int low, int high) { return int16_t(std::clamp(value, low, high)); }

void ClearVisibleRows(AnsiReader& r) {
  size_t bytes = size_t(kAnsiScreenRows) * LoadRowBytes(r);
  for (size_t i = 0; i < bytes; i += 2) {
    r.cells[i] = ' ';
    r.cells[i + 1] = 7;
  }
}

bool IsParameterByte(uint8_t b) { return (b >= '0' && b <= '9') || b == ';' || b == '?'; }

// A parameter's number for the cursor moves: its value, or 1 when its text
// is empty.
int MoveCount(int16_t v, size_t textBytes) { return textBytes == 0 ? 1 : v; }

// Maps of the moves' form stay of that form under composition, so a
// sequence of any length costs no memory; a map that sends every position
// to one place is kept as that place, which keeps shift within the screen's
// size.
AnsiMoves NoMove(int last) { return AnsiMoves{0, 0, last}; }

void AddMove(AnsiMoves& m, int n, int last) {
  m.low = std::clamp(m.low + n, 0, last);
  m.high = std::clamp(m.high + n, 0, last);
  m.shift += n;
  int first = std::clamp(m.shift, m.low, m.high);
  int final = std::clamp(last + m.shift, m.low, m.high);
  if (first == final) m = AnsiMoves{0, first, first};
}

int16_t Moved(const AnsiMoves& m, int x) { return int16_t(std::clamp(x + m.shift, m.low, m.high)); }

AnsiSequence NewSequence(int lastColumn) {
  AnsiSequence q;
  q.up = NoMove(kLastRow);
  q.down = NoMove(kLastRow);
  q.right = NoMove(lastColumn);
  q.left = NoMove(lastColumn);
  return q;
}

void SetRendition(AnsiSequence& q, int16_t v) {
  if (v == 0) {
    q.foreground = 7;
    q.background = 0;
    q.bold = 0;
    q.blink = 0;
  } else if (v == 1) {
    q.bold = 8;
  } else if (v == 5) {
    q.blink = 16;
  } else if (v >= 30 && v <= 37) {
    q.foreground = kAnsiColour[v - 30];
  } else if (v >= 40 && v <= 47) {
    q.background = kAnsiColour[v - 40];
  } else if (v >= 90 && v <= 97) {
    // The bright sixteen of today's terminals, as the UTF-8 writer's
    // 16-colour form gives them.
    q.foreground = kAnsiColour[v - 90];
    q.bold = 8;
  } else if (v >= 100 && v <= 107) {
    q.background = kAnsiColour[v - 100];
    q.blink = 16;
    q.brightBackground = true;
  }
}

// Colour n of the 256-colour terminals: the 16, a 6 x 6 x 6 cube, 24 greys.
uint32_t Colour256(int n) {
  if (n < 16) return platform::kCgaPalette[kAnsiColour[n & 7] | (n & 8)];
  if (n >= 232) {
    uint32_t grey = uint32_t(8 + (n - 232) * 10);
    return grey << 16 | grey << 8 | grey;
  }
  n -= 16;
  auto level = [](int step) { return uint32_t(step == 0 ? 0 : 55 + step * 40); };
  return level(n / 36) << 16 | level(n / 6 % 6) << 8 | level(n % 6);
}

// One number of a 38 or 48 colour; false when v starts or continues none.
bool TakeDirectColour(AnsiSequence& q, int16_t v) {
  if (q.direct == 0) {
    if (v != 38 && v != 48) return false;
    q.direct = v;
    q.directCount = 0;
    q.rgb = 0;
    return true;
  }
  ++q.directCount;
  if (q.directCount == 1) {
    q.palette256 = v == 5;
    if (v != 2 && v != 5) q.direct = 0;  // a form of its own: the rest reads as usual
    return true;
  }
  bool done = false;
  if (q.palette256) {
    q.rgb = Colour256(std::clamp<int>(v, 0, 255));
    done = true;
  } else {
    q.rgb = q.rgb << 8 | uint32_t(std::clamp<int>(v, 0, 255));
    done = q.directCount == 4;
  }
  if (!done) return true;
  // Today's art is drawn in colours the text mode does not have.
  int colour = platform::NearestColour(q.rgb, platform::kCgaPalette);
  if (q.direct == 38) {
    q.foreground = int16_t(colour & 7);
    q.bold = int16_t(colour & 8);
  } else {
    q.background = int16_t(colour & 7);
    q.blink = int16_t((colour & 8) ? 16 : 0);
    if (colour & 8) q.brightBackground = true;
  }
  q.direct = 0;
  return true;
}

// The parameter read so far is complete (at its ";" or at the command byte).
void FinishParameter(AnsiSequence& q, bool semicolonAlone, int lastColumn) {
  int16_t v = int16_t(q.value);
  ++q.applications;
  auto wanted = [&q](char command) { return q.command == 0 || q.command == command; };
  if (wanted('m') && !TakeDirectColour(q, v)) SetRendition(q, v);
  int n = MoveCount(v, q.textBytes);
  if (wanted('A')) AddMove(q.up, -n, kLastRow);
  if (wanted('B')) AddMove(q.down, n, kLastRow);
  if (wanted('C')) AddMove(q.right, n, lastColumn);
  if (wanted('D')) AddMove(q.left, -n, lastColumn);
  int place = semicolonAlone ? 1 : n;
  if (q.applications == 1) {
    q.firstPlace = place;
  } else {
    q.lastPlace = place;
  }
  q.value = 0;
  q.textBytes = 0;
}

// The command byte of a sequence whose parameters start at bytes, when it is
// among them; else 0.
uint8_t CommandInSight(const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (!IsParameterByte(bytes[i])) return bytes[i];
  }
  return 0;
}

void CarryOut(AnsiReader& r, uint8_t command) {
  AnsiSequence& q = r.scanner.sequence;
  FinishParameter(q, false, r.lastColumn);
  if (command != 'm') r.scanner.rowFilled = false;
  switch (command) {
    case 'm':
      if (q.foreground >= 0) r.foreground = q.foreground;
      if (q.background >= 0) r.background = q.background;
      if (q.bold >= 0) r.bold = q.bold;
      if (q.blink >= 0) r.blink = q.blink;
      if (q.brightBackground) r.brightBackground = true;
      break;
    case 'J':
      ClearVisibleRows(r);
      r.row = 0;
      r.column = 0;
      break;
    case 'A': r.row = Moved(q.up, r.row); break;
    case 'B': r.row = Moved(q.down, r.row); break;
    case 'C': r.column = Moved(q.right, r.column); break;
    case 'D': r.column = Moved(q.left, r.column); break;
    case 'H':
    case 'f':
      r.row = Clamp(std::min(q.firstPlace, kLastRow + 1) - 1, 0, kLastRow);
      r.column = q.applications == 1
                     ? 0
                     : Clamp(std::min(q.lastPlace, r.lastColumn + 1) - 1, 0, r.lastColumn);
      break;
    case 's':
      r.savedRow = r.row;
      r.savedColumn = r.column;
      break;
    case 'u':
      r.row = r.savedRow;
      r.column = r.savedColumn;
      break;
    default: break;
  }
}

// Appends load screen row 0 to the canvas (while it has room) and scrolls
// the rows of the load screen up by one.
void ScrollIntoCanvas(AnsiReader& r) {
  Canvas& canvas = *r.canvas;
  size_t rowBytes = LoadRowBytes(r);
  // The canvas grows with the art, up to its largest size.
  if (r.appended == canvas.lines && canvas.lines < kMaxCanvasLines) {
    GrowCanvas(canvas, std::min(kMaxCanvasLines, canvas.lines * 2));
  }
  if (r.appended < canvas.lines) {
    std::memcpy(CanvasLine(canvas, r.appended), r.cells.data(),
                std::min(size_t(canvas.LineBytes()), rowBytes));
    r.appended = int16_t(r.appended + 1);
  }
  uint8_t* cells = r.cells.data();
  std::memmove(cells, cells + rowBytes, size_t(kLoadScreenRows - 1) * rowBytes);
  uint8_t* hidden = cells + size_t(kLoadScreenRows - 1) * rowBytes;
  for (size_t i = 0; i < rowBytes; i += 2) {
    hidden[i] = ' ';
    hidden[i + 1] = 0;
  }
}

void ScrollIfBelowScreen(AnsiReader& r) {
  if (r.row > kLastRow) {
    ScrollIntoCanvas(r);
    r.row = kLastRow;
  }
}

void StartLine(AnsiReader& r) {
  if (r.scanner.lineStarted) return;
  ScrollIfBelowScreen(r);
  r.scanner.lineStarted = true;
}

// Writes the next part of a text run. Cells that would fall below row 25
// are dropped, but the position moves past every byte of the run; the run
// scrolls only once it ends, so a run met in parts lands as it would whole.
// Past the hidden row the row only needs to show that it is below the
// screen, so it stops there.
void WriteRunPart(AnsiReader& r, const uint8_t* bytes, size_t size) {
  r.scanner.runOpen = true;
  long columns = r.columns;
  long room = long(kLoadScreenRows - r.row) * columns - r.column;
  size_t fits = std::min(size, size_t(std::max(room, 0L)));
  uint8_t attribute = uint8_t(r.background * 16 + r.blink * 8 + r.foreground + r.bold);
  uint8_t* at = r.cells.data() + (size_t(r.row) * size_t(columns) + size_t(r.column)) * 2;
  for (size_t i = 0; i < fits; ++i) {
    at[i * 2] = bytes[i];
    at[i * 2 + 1] = attribute;
  }
  // The position wraps at the screen's width, as a terminal's does.
  long end = r.column + long(fits);
  r.row = int16_t(r.row + end / columns);
  r.column = int16_t(end % columns);
  if (fits < size) {
    size_t cells = size_t(r.column) + (size - fits) % size_t(columns);
    r.row = int16_t(kLoadScreenRows);
    r.column = int16_t(cells % size_t(columns));
  }
  r.scanner.rowFilled = r.column == 0;
}

void EndRun(AnsiReader& r) {
  if (!r.scanner.runOpen) return;
  r.scanner.runOpen = false;
  ScrollIfBelowScreen(r);
}

// Bytes of one line, none of them its line end.
void FeedLine(AnsiReader& r, const uint8_t* bytes, size_t size) {
  if (size > 0) StartLine(r);
  AnsiScanner& s = r.scanner;
  size_t i = 0;
  while (i < size) {
    switch (s.scan) {
      case AnsiScan::kText: {
        const void* esc = std::memchr(bytes + i, kEsc, size - i);
        size_t end = esc == nullptr ? size : size_t(static_cast<const uint8_t*>(esc) - bytes);
        if (end > i) WriteRunPart(r, bytes + i, end - i);
        i = end;
        if (esc != nullptr) {
          s.scan = AnsiScan::kEscape;
          ++i;
        }
        break;
      }
      case AnsiScan::kEscape:
        if (bytes[i] == '[') {
          EndRun(r);
          s.sequence = NewSequence(r.lastColumn);
          s.scan = AnsiScan::kParameters;
          ++i;
          s.sequence.command = CommandInSight(bytes + i, size - i);
        } else {
          // A lone ESC is a glyph of the run; the byte after it is looked at
          // again as text.
          WriteRunPart(r, &kEsc, 1);
          s.scan = AnsiScan::kText;
        }
        break;
      case AnsiScan::kParameters: {
        // Digits are most of a file like this: the parameter being read is
        // folded in locals, and the sequence is touched only at a ";".
        AnsiSequence& q = s.sequence;
        int lastColumn = r.lastColumn;
        uint16_t value = q.value;
        size_t textBytes = q.textBytes;
        while (i < size) {
          uint8_t b = bytes[i];
          if (b >= '0' && b <= '9') {
            value = uint16_t(value * 10 + (b - '0'));
          } else if (b != ';' && b != '?') {
            break;
          }
          ++i;
          if (textBytes < 2) ++textBytes;
          if (b == ';') {
            q.value = value;
            q.textBytes = textBytes;
            FinishParameter(q, textBytes == 1, lastColumn);
            value = 0;
            textBytes = 0;
          }
        }
        q.value = value;
        q.textBytes = textBytes;
        if (i < size) {
          CarryOut(r, bytes[i++]);
          s.scan = AnsiScan::kText;
        }
        break;
      }
    }
  }
}

void EndLine(AnsiReader& r) {
  StartLine(r);
  // An ESC at the line's end is a glyph; a sequence without its command
  // byte does nothing.
  if (r.scanner.scan == AnsiScan::kEscape) WriteRunPart(r, &kEsc, 1);
  r.scanner.scan = AnsiScan::kText;
  EndRun(r);
  r.column = 0;
  if (!(r.utf8 && r.scanner.rowFilled)) r.row = int16_t(r.row + 1);
  r.scanner.rowFilled = false;
  r.scanner.lineStarted = false;
  r.scanner.anyLine = true;
}

// Splits a block of the content into lines: CR LF ends a line, and so does a
// lone LF (files made on Unix); a lone CR is a glyph like any other byte.
void FeedBytes(AnsiReader& r, const uint8_t* bytes, size_t size) {
  size_t i = 0;
  while (i < size) {
    if (r.scanner.pendingCr) {
      r.scanner.pendingCr = false;
      if (bytes[i] == '\n') {
        EndLine(r);
        ++i;
        continue;
      }
      FeedLine(r, &kCr, 1);
    }
    const void* lf = std::memchr(bytes + i, '\n', size - i);
    if (lf != nullptr) {
      size_t end = size_t(static_cast<const uint8_t*>(lf) - bytes);
      size_t content = end - i;
      if (content > 0 && bytes[end - 1] == kCr) --content;
      FeedLine(r, bytes + i, content);
      EndLine(r);
      // The user watches the art being drawn: that is the load's progress.
      Report(r, PlayStep::kDrawn);
      i = end + 1;
    } else {
      size_t content = size - i;
      if (bytes[size - 1] == kCr) {
        --content;
        r.scanner.pendingCr = true;
      }
      FeedLine(r, bytes + i, content);
      i = size;
    }
  }
}

// A glyph of UTF-8 text: text in every state, as a byte of CP437 text that
// the reader treats as a glyph would be (it ends a sequence as a command
// that does nothing), but never a line end, an ESC or the content's end.
void FeedGlyph(AnsiReader& r, uint8_t glyph) {
  AnsiScanner& s = r.scanner;
  if (s.pendingCr) {
    s.pendingCr = false;
    FeedLine(r, &kCr, 1);
  }
  StartLine(r);
  if (s.scan == AnsiScan::kEscape) {
    WriteRunPart(r, &kEsc, 1);
    s.scan = AnsiScan::kText;
  }
  if (s.scan == AnsiScan::kParameters) {
    CarryOut(r, 0);
    s.scan = AnsiScan::kText;
    return;
  }
  WriteRunPart(r, &glyph, 1);
}

// UTF-8 is ASCII wherever it has a byte below 0x80, so line ends, escape
// sequences and the Ctrl-Z are found in it as in CP437 text; only the
// characters between the runs of ASCII are glyphs to map.
void FeedBlock(AnsiReader& r, const uint8_t* bytes, size_t size) {
  if (!r.utf8) {
    FeedBytes(r, bytes, size);
    return;
  }
  SplitUtf8(
      r.utf8Blocks, bytes, size, [&](const uint8_t* run, size_t n) { FeedBytes(r, run, n); },
      [&](int32_t code, uint8_t byte) {
        // A byte that is no UTF-8 is taken as the CP437 it may have been.
        FeedGlyph(r, code < 0 ? byte : Cp437OfUtf8Character(char32_t(code)));
      });
}

// The number of content bytes in a block just read: the content ends at the
// first Ctrl-Z, and whatever follows it (a SAUCE record, typically) is never
// looked at.
size_t ContentBytes(const uint8_t* block, size_t size, bool& ended) {
  const void* ctrlZ = std::memchr(block, kCtrlZ, size);
  if (ctrlZ == nullptr) return size;
  ended = true;
  return size_t(static_cast<const uint8_t*>(ctrlZ) - block);
}

// The rows left on the load screen after the last line, into the canvas.
void FinishPlay(AnsiReader& r) {
  if (r.utf8) EndUtf8(r.utf8Blocks, [&](int32_t, uint8_t byte) { FeedGlyph(r, byte); });
  if (r.scanner.pendingCr) FeedLine(r, &kCr, 1);
  // The last part is a line even without a line end; an empty file is one
  // empty line.
  if (r.scanner.lineStarted || !r.scanner.anyLine) EndLine(r);
  Canvas& canvas = *r.canvas;
  int rows = std::min(kAnsiScreenRows, kMaxCanvasLines - r.appended);
  if (r.appended + rows > canvas.lines) GrowCanvas(canvas, r.appended + rows);
  for (int row = 0; row < rows; ++row) {
    std::memcpy(CanvasLine(canvas, r.appended + row),
                r.cells.data() + size_t(row) * LoadRowBytes(r), LoadRowBytes(r));
  }
  // Below the art the canvas keeps a new canvas's height to draw on.
  FitCanvasToArt(canvas);
}

// The content read once before it plays, to tell UTF-8 art from CP437; a
// byte that is no UTF-8 settles it at once.
bool ContentIsUtf8(InputFile& file, uint64_t left, uint8_t* block) {
  Utf8Evidence evidence;
  bool ended = false;
  while (!ended && !evidence.broken) {
    size_t size = ReadInput(file, block, size_t(std::min<uint64_t>(kAnsiBlockBytes, left)));
    left -= size;
    ended = size < kAnsiBlockBytes || left == 0;
    WeighUtf8(evidence, block, ContentBytes(block, size, ended));
  }
  return IsUtf8Art(evidence);
}

}  // namespace

int16_t ParseNumber(std::string_view text) {
  uint16_t value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = uint16_t(value * 10 + (c - '0'));
  }
  return int16_t(value);
}

AnsiReader StartAnsiReader(Canvas& canvas, bool cleared, const PlayWatcher* watcher) {
  AnsiReader r;
  r.canvas = &canvas;
  r.columns = canvas.columns;
  r.lastColumn = canvas.columns - 1;
  r.watcher = watcher;
  r.cells.assign(size_t(kLoadScreenRows) * LoadRowBytes(r), 0);
  if (cleared) {
    for (size_t i = 0; i < r.cells.size(); i += 2) {
      r.cells[i] = ' ';
      r.cells[i + 1] = 7;
    }
  }
  return r;
}

void PlayAnsiLine(AnsiReader& reader, std::string_view line) {
  FeedLine(reader, reinterpret_cast<const uint8_t*>(line.data()), line.size());
  EndLine(reader);
}

void PlayAnsiText(Canvas& canvas, const std::string& text) {
  AnsiReader reader = StartAnsiReader(canvas, false);
  bool ended = false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  FeedBlock(reader, bytes, ContentBytes(bytes, text.size(), ended));
  FinishPlay(reader);
}

int LoadAnsi(Document& document, const std::string& fileName, const PlayWatcher* watcher) {
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  // A SAUCE record at the end is not content, even without a Ctrl-Z before it;
  // its width is the art's.
  uint64_t left = TakeSauce(document, file);
  Canvas& canvas = document.canvas;
  if (int width = SauceWidth(document)) canvas = BlankCanvas(width, canvas.lines);
  // Art as wide as the text screen is drawn on it as it clears; a load
  // nobody watches plays as on the 80 columns the editor starts with, so
  // that every load of a file gives the same canvas.
  int screenColumns = watcher != nullptr ? watcher->screenColumns : PlayWatcher{}.screenColumns;
  AnsiReader reader = StartAnsiReader(canvas, canvas.columns == screenColumns, watcher);
  uint8_t block[kAnsiBlockBytes];
  reader.utf8 = (document.hasSauce && SauceNameSaysUtf8(document.sauce.fontName)) ||
                ContentIsUtf8(file, left, block);
  RewindInput(file);
  Report(reader, PlayStep::kStart);
  bool ended = false;
  while (!ended) {
    size_t size = ReadInput(file, block, size_t(std::min<uint64_t>(kAnsiBlockBytes, left)));
    left -= size;
    ended = size < kAnsiBlockBytes || left == 0;  // a short block is the content's last
    FeedBlock(reader, block, ContentBytes(block, size, ended));
    Report(reader, PlayStep::kDrawn);  // also within a line longer than a block
  }
  CloseInput(file);
  FinishPlay(reader);
  Report(reader, PlayStep::kEnd);
  // Shown blinking, a UTF-8 copy of iCE art would not look as it was drawn.
  if (file.error == 0 && reader.utf8 && reader.brightBackground && document.iceColor == 0) {
    document.iceColor = -1;
  }
  return file.error;
}

}  // namespace cellsmith
