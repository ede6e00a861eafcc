#include "cellsmith/formats/ansi_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/formats/ansi_colour.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"
#include "platform/picture/text_picture.h"
#include "platform/text/text_screen.h"

namespace cellsmith {

AnsiReaderState ansiReader;

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCtrlZ = 26;
constexpr int kLastRow = 24;
constexpr int kLoadScreenRows = platform::kScreenRows + platform::kHiddenRows;  // 26

// The terminal screen the file plays onto: as wide as the canvas it scrolls
// into and 25 rows high (a file's cursor moves count on that), whatever the
// text screen's size. Art as wide as the text screen plays on the text
// screen itself (its first rows), so the user watches it being drawn; wider or narrower art plays
// on a screen of its own, whose left part is shown.
struct LoadScreen {
  Canvas* target = nullptr;  // for the length of one load or one rendered line
  int columns = platform::kScreenColumns;
  int lastColumn = platform::kScreenColumns - 1;
  uint8_t* cells = nullptr;  // kLoadScreenRows rows of columns cells
  std::vector<uint8_t> own;
};

LoadScreen load;

// A load plays on the text screen when it can; text played without being
// shown (a paste) always has a screen of its own.
void StartLoadScreen(Canvas& canvas, bool shown = true) {
  load.target = &canvas;
  load.columns = canvas.columns;
  load.lastColumn = canvas.columns - 1;
  if (shown && canvas.columns == platform::ScreenColumns()) {
    load.own.clear();
    load.cells = platform::ScreenMemory();
    return;
  }
  load.own.assign(size_t(kLoadScreenRows) * size_t(canvas.columns) * 2, 0);
  load.cells = load.own.data();
}

// A load screen of its own shows its left part on the text screen.
void ShowLoadScreen() {
  if (load.own.empty()) return;
  int screenColumns = platform::ScreenColumns();
  int shown = std::min(load.columns, screenColumns);
  uint8_t* screen = platform::ScreenMemory();
  for (int row = 0; row < platform::kScreenRows; ++row) {
    uint8_t* to = screen + row * platform::ScreenRowBytes();
    std::memcpy(to, load.cells + size_t(row) * size_t(load.columns) * 2, size_t(shown) * 2);
    for (int c = shown; c < screenColumns; ++c) {
      to[c * 2] = ' ';
      to[c * 2 + 1] = 7;
    }
  }
}

size_t LoadRowBytes() { return size_t(load.columns) * 2; }

int16_t Clamp(int value, int low, int high) { return int16_t(std::clamp(value, low, high)); }

void ClearVisibleRows() {
  size_t bytes = size_t(platform::kScreenRows) * LoadRowBytes();
  for (size_t i = 0; i < bytes; i += 2) {
    load.cells[i] = ' ';
    load.cells[i + 1] = 7;
  }
}

bool IsParameterByte(uint8_t b) { return (b >= '0' && b <= '9') || b == ';' || b == '?'; }

// A parameter's number for the cursor moves: its value, or 1 when its text
// is empty.
int MoveCount(int16_t v, size_t textBytes) { return textBytes == 0 ? 1 : v; }

// Repeated moves of one command, folded as their parameters arrive: x goes
// to clamp(x + shift, low, high). Such maps stay of this form under
// composition, so a sequence of any length costs no memory; a map that
// sends every position to one place is kept as that place, which keeps
// shift within the screen's size.
struct Moves {
  int shift = 0;
  int low = 0;
  int high = 0;
};

Moves NoMove(int last) { return Moves{0, 0, last}; }

void AddMove(Moves& m, int n, int last) {
  m.low = std::clamp(m.low + n, 0, last);
  m.high = std::clamp(m.high + n, 0, last);
  m.shift += n;
  int first = std::clamp(m.shift, m.low, m.high);
  int final = std::clamp(last + m.shift, m.low, m.high);
  if (first == final) m = Moves{0, first, first};
}

int16_t Moved(const Moves& m, int x) { return int16_t(std::clamp(x + m.shift, m.low, m.high)); }

// What an escape sequence comes to for each command byte that may end it,
// gathered parameter by parameter: the command is known only at the end, and
// the parameters before it may be longer than any buffer.
struct Sequence {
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
  Moves up = NoMove(kLastRow);
  Moves down = NoMove(kLastRow);
  Moves right = NoMove(load.lastColumn);
  Moves left = NoMove(load.lastColumn);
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

void SetRendition(Sequence& q, int16_t v) {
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
bool TakeDirectColour(Sequence& q, int16_t v) {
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
  }
  q.direct = 0;
  return true;
}

// The parameter read so far is complete (at its ";" or at the command byte).
void FinishParameter(Sequence& q, bool semicolonAlone) {
  int16_t v = int16_t(q.value);
  ++q.applications;
  auto wanted = [&q](char command) { return q.command == 0 || q.command == command; };
  if (wanted('m') && !TakeDirectColour(q, v)) SetRendition(q, v);
  int n = MoveCount(v, q.textBytes);
  if (wanted('A')) AddMove(q.up, -n, kLastRow);
  if (wanted('B')) AddMove(q.down, n, kLastRow);
  if (wanted('C')) AddMove(q.right, n, load.lastColumn);
  if (wanted('D')) AddMove(q.left, -n, load.lastColumn);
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

void TakeParameterByte(Sequence& q, uint8_t b) {
  if (q.textBytes < 2) ++q.textBytes;
  if (b >= '0' && b <= '9') q.value = uint16_t(q.value * 10 + (b - '0'));
  if (b == ';') FinishParameter(q, q.textBytes == 1);
}

void CarryOut(Sequence& q, uint8_t command) {
  FinishParameter(q, false);
  AnsiReaderState& s = ansiReader;
  switch (command) {
    case 'm':
      if (q.foreground >= 0) s.foreground = q.foreground;
      if (q.background >= 0) s.background = q.background;
      if (q.bold >= 0) s.bold = q.bold;
      if (q.blink >= 0) s.blink = q.blink;
      break;
    case 'J':
      ClearVisibleRows();
      s.row = 0;
      s.column = 0;
      break;
    case 'A': s.row = Moved(q.up, s.row); break;
    case 'B': s.row = Moved(q.down, s.row); break;
    case 'C': s.column = Moved(q.right, s.column); break;
    case 'D': s.column = Moved(q.left, s.column); break;
    case 'H':
    case 'f':
      s.row = Clamp(std::min(q.firstPlace, kLastRow + 1) - 1, 0, kLastRow);
      s.column = q.applications == 1
                     ? 0
                     : Clamp(std::min(q.lastPlace, load.lastColumn + 1) - 1, 0, load.lastColumn);
      break;
    case 's':
      s.savedRow = s.row;
      s.savedColumn = s.column;
      break;
    case 'u':
      s.row = s.savedRow;
      s.column = s.savedColumn;
      break;
    default: break;
  }
}

void ScrollIfBelowScreen() {
  if (ansiReader.row > kLastRow) {
    ScrollIntoCanvas(*load.target);
    ansiReader.row = kLastRow;
  }
}

// Where the interpreter stands inside a line. The file arrives in blocks
// that may end anywhere: inside a text run, after an ESC, inside a
// sequence's parameters or between the CR and the LF of a line end.
enum class Scan { kText, kEscape, kParameters };

struct Scanner {
  Scan scan = Scan::kText;
  bool runOpen = false;      // a text run is being written
  bool lineStarted = false;  // the current line has had its scroll check
  bool pendingCr = false;    // the block ended with a CR that may start a line end
  bool anyLine = false;      // a line has ended
  Sequence sequence;
};

Scanner scanner;

void StartLine() {
  if (scanner.lineStarted) return;
  ScrollIfBelowScreen();
  scanner.lineStarted = true;
}

// Writes the next part of a text run. Cells that would fall below row 25
// are dropped, but the position moves past every byte of the run; the run
// scrolls only once it ends, so a run met in parts lands as it would whole.
// Past the hidden row the row only needs to show that it is below the
// screen, so it stops there.
void WriteRunPart(const uint8_t* bytes, size_t size) {
  AnsiReaderState& s = ansiReader;
  scanner.runOpen = true;
  long columns = load.columns;
  long room = long(kLoadScreenRows - s.row) * columns - s.column;
  size_t fits = std::min(size, size_t(std::max(room, 0L)));
  uint8_t attribute = uint8_t(s.background * 16 + s.blink * 8 + s.foreground + s.bold);
  uint8_t* at = load.cells + (size_t(s.row) * size_t(columns) + size_t(s.column)) * 2;
  for (size_t i = 0; i < fits; ++i) {
    at[i * 2] = bytes[i];
    at[i * 2 + 1] = attribute;
  }
  // The position wraps at the screen's width, as a terminal's does.
  long end = s.column + long(fits);
  s.row = int16_t(s.row + end / columns);
  s.column = int16_t(end % columns);
  if (fits < size) {
    size_t cells = size_t(s.column) + (size - fits) % size_t(columns);
    s.row = int16_t(kLoadScreenRows);
    s.column = int16_t(cells % size_t(columns));
  }
}

void EndRun() {
  if (!scanner.runOpen) return;
  scanner.runOpen = false;
  ScrollIfBelowScreen();
}

// Bytes of one line, none of them its line end.
void FeedLine(const uint8_t* bytes, size_t size) {
  if (size > 0) StartLine();
  size_t i = 0;
  while (i < size) {
    switch (scanner.scan) {
      case Scan::kText: {
        const void* esc = std::memchr(bytes + i, kEsc, size - i);
        size_t end = esc == nullptr ? size : size_t(static_cast<const uint8_t*>(esc) - bytes);
        if (end > i) WriteRunPart(bytes + i, end - i);
        i = end;
        if (esc != nullptr) {
          scanner.scan = Scan::kEscape;
          ++i;
        }
        break;
      }
      case Scan::kEscape:
        if (bytes[i] == '[') {
          EndRun();
          scanner.sequence = Sequence{};
          scanner.scan = Scan::kParameters;
          ++i;
          scanner.sequence.command = CommandInSight(bytes + i, size - i);
        } else {
          // A lone ESC is a glyph of the run; the byte after it is looked at
          // again as text.
          WriteRunPart(&kEsc, 1);
          scanner.scan = Scan::kText;
        }
        break;
      case Scan::kParameters:
        while (i < size && IsParameterByte(bytes[i]))
          TakeParameterByte(scanner.sequence, bytes[i++]);
        if (i < size) {
          CarryOut(scanner.sequence, bytes[i++]);
          scanner.scan = Scan::kText;
        }
        break;
    }
  }
}

void EndLine() {
  StartLine();
  // An ESC at the line's end is a glyph; a sequence without its command
  // byte does nothing.
  if (scanner.scan == Scan::kEscape) WriteRunPart(&kEsc, 1);
  scanner.scan = Scan::kText;
  EndRun();
  ansiReader.column = 0;
  ansiReader.row = int16_t(ansiReader.row + 1);
  scanner.lineStarted = false;
  scanner.anyLine = true;
}

// Splits a block of the content into lines: CR LF ends a line, and so does a
// lone LF (files made on Unix); a lone CR is a glyph like any other byte.
void FeedBlock(const uint8_t* bytes, size_t size) {
  static constexpr uint8_t kCr = '\r';
  size_t i = 0;
  while (i < size) {
    if (scanner.pendingCr) {
      scanner.pendingCr = false;
      if (bytes[i] == '\n') {
        EndLine();
        ++i;
        continue;
      }
      FeedLine(&kCr, 1);
    }
    const void* lf = std::memchr(bytes + i, '\n', size - i);
    if (lf != nullptr) {
      size_t end = size_t(static_cast<const uint8_t*>(lf) - bytes);
      size_t content = end - i;
      if (content > 0 && bytes[end - 1] == kCr) --content;
      FeedLine(bytes + i, content);
      EndLine();
      // The user watches the art being drawn: that is the load's progress.
      ShowLoadScreen();
      platform::PresentIfDue();
      i = end + 1;
    } else {
      size_t content = size - i;
      if (bytes[size - 1] == kCr) {
        --content;
        scanner.pendingCr = true;
      }
      FeedLine(bytes + i, content);
      i = size;
    }
  }
}

// A file starts from the state's defaults; the saved position and the
// canvas lines filled so far stay.
void ResetInterpreter() {
  AnsiReaderState fresh;
  fresh.savedRow = ansiReader.savedRow;
  fresh.savedColumn = ansiReader.savedColumn;
  fresh.appended = ansiReader.appended;
  ansiReader = fresh;
  scanner = Scanner{};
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

}  // namespace

int16_t ParseNumber(std::string_view text) {
  uint16_t value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = uint16_t(value * 10 + (c - '0'));
  }
  return int16_t(value);
}

void RenderAnsiLine(Canvas& canvas, const std::string& text, bool reset) {
  StartLoadScreen(canvas);
  if (reset) ResetInterpreter();
  FeedLine(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  EndLine();
  ShowLoadScreen();
  load.target = nullptr;
}

void ScrollIntoCanvas(Canvas& canvas) {
  if (load.target == nullptr) StartLoadScreen(canvas);
  size_t rowBytes = LoadRowBytes();
  // The canvas grows with the art, up to its largest size.
  if (ansiReader.appended == canvas.lines && canvas.lines < kMaxCanvasLines) {
    GrowCanvas(canvas, std::min(kMaxCanvasLines, canvas.lines * 2));
  }
  if (ansiReader.appended < canvas.lines) {
    std::memcpy(CanvasLine(canvas, ansiReader.appended), load.cells,
                std::min(size_t(canvas.LineBytes()), rowBytes));
    ansiReader.appended = int16_t(ansiReader.appended + 1);
  }
  std::memmove(load.cells, load.cells + rowBytes, size_t(kLoadScreenRows - 1) * rowBytes);
  uint8_t* hidden = load.cells + size_t(kLoadScreenRows - 1) * rowBytes;
  for (size_t i = 0; i < rowBytes; i += 2) {
    hidden[i] = ' ';
    hidden[i + 1] = 0;
  }
}

namespace {

// The rows left on the load screen after the last line, into the canvas.
void FinishPlay(Canvas& canvas) {
  if (scanner.pendingCr) {
    static constexpr uint8_t kCr = '\r';
    FeedLine(&kCr, 1);
  }
  // The last part is a line even without a line end; an empty file is one
  // empty line.
  if (scanner.lineStarted || !scanner.anyLine) EndLine();
  int rows = std::min(platform::kScreenRows, kMaxCanvasLines - ansiReader.appended);
  if (ansiReader.appended + rows > canvas.lines) GrowCanvas(canvas, ansiReader.appended + rows);
  for (int row = 0; row < rows; ++row) {
    std::memcpy(CanvasLine(canvas, ansiReader.appended + row),
                load.cells + size_t(row) * LoadRowBytes(), LoadRowBytes());
  }
  // Below the art the canvas keeps a new canvas's height to draw on.
  FitCanvasToArt(canvas);
}

}  // namespace

void PlayAnsiText(Canvas& canvas, const std::string& text) {
  StartLoadScreen(canvas, false);
  ansiReader.appended = 0;
  ResetInterpreter();
  bool ended = false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  FeedBlock(bytes, ContentBytes(bytes, text.size(), ended));
  FinishPlay(canvas);
  load.target = nullptr;
}

int LoadAnsi(Document& document, const std::string& fileName) {
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  // A SAUCE record at the end is not content, even without a Ctrl-Z before it;
  // its width is the art's.
  uint64_t left = TakeSauce(document, file);
  Canvas& canvas = document.canvas;
  if (int width = SauceWidth(document)) canvas = BlankCanvas(width, canvas.lines);
  StartLoadScreen(canvas);
  ansiReader.appended = 0;
  HidePointer();
  platform::ClearScreenMemory();
  std::fill(load.own.begin(), load.own.end(), uint8_t(0));
  ResetInterpreter();
  static uint8_t block[kAnsiBlockBytes];
  bool ended = false;
  while (!ended) {
    size_t size = ReadInput(file, block, size_t(std::min<uint64_t>(kAnsiBlockBytes, left)));
    left -= size;
    ended = size < kAnsiBlockBytes || left == 0;  // a short block is the content's last
    FeedBlock(block, ContentBytes(block, size, ended));
    platform::PresentIfDue();  // also within a line longer than a block
  }
  CloseInput(file);
  FinishPlay(canvas);
  ShowLoadScreen();
  ShowPointer();
  load.target = nullptr;
  return file.error;
}

}  // namespace cellsmith
