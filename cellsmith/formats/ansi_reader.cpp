#include "cellsmith/formats/ansi_reader.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/core/status_line.h"
#include "cellsmith/formats/ansi_colour.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "platform/text/text_screen.h"

namespace cellsmith {

AnsiReaderState ansiReader;

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCtrlZ = 26;
constexpr int kLastRow = 24;
constexpr int kLastColumn = 79;
constexpr int kLoadScreenRows = platform::kScreenRows + platform::kHiddenRows;  // 26

int16_t Clamp(int value, int low, int high) { return int16_t(std::clamp(value, low, high)); }

// Reads the next block; the content ends at the first Ctrl-Z or where the
// SAUCE record's comments begin, whichever comes first.
bool NextBlock(AnsiFile& file) {
  if (file.ended) return false;
  size_t n =
      ReadInput(file.input, file.block, size_t(std::min<uint64_t>(kAnsiBlockBytes, file.left)));
  file.left -= n;
  file.ended = n < kAnsiBlockBytes;  // a short block is the content's last
  const void* ctrlZ = std::memchr(file.block, kCtrlZ, n);
  if (ctrlZ != nullptr) {
    n = size_t(static_cast<const uint8_t*>(ctrlZ) - file.block);
    file.ended = true;
  }
  file.size = n;
  file.pos = 0;
  return n > 0;
}

bool MoreContent(AnsiFile& file) { return file.pos < file.size || NextBlock(file); }

void ClearVisibleRows() {
  uint8_t* screen = platform::ScreenMemory();
  for (size_t i = 0; i < platform::kScreenBytes; i += 2) {
    screen[i] = ' ';
    screen[i + 1] = 7;
  }
}

bool IsParameterByte(uint8_t b) { return (b >= '0' && b <= '9') || b == ';' || b == '?'; }

void ApplyGraphicRendition(int16_t v) {
  AnsiReaderState& s = ansiReader;
  if (v == 0) {
    s.foreground = 7;
    s.background = 0;
    s.bold = 0;
    s.blink = 0;
  } else if (v == 1) {
    s.bold = 8;
  } else if (v == 5) {
    s.blink = 16;
  } else if (v >= 30 && v <= 37) {
    s.foreground = kAnsiColour[v - 30];
  } else if (v >= 40 && v <= 47) {
    s.background = kAnsiColour[v - 40];
  }
}

// One application of a command; k counts them from 1, more says whether
// another parameter follows.
void ApplyCommand(uint8_t command, int16_t v, std::string_view t, int k, bool more) {
  AnsiReaderState& s = ansiReader;
  int n = t.empty() ? 1 : v;
  switch (command) {
    case 'm': ApplyGraphicRendition(v); break;
    case 'J':
      ClearVisibleRows();
      s.row = 0;
      s.column = 0;
      break;
    case 'A': s.row = Clamp(s.row - n, 0, kLastRow); break;
    case 'B': s.row = Clamp(s.row + n, 0, kLastRow); break;
    case 'C': s.column = Clamp(s.column + n, 0, kLastColumn); break;
    case 'D': s.column = Clamp(s.column - n, 0, kLastColumn); break;
    case 'H':
    case 'f':
      if (t == ";") n = 1;
      if (k == 1) {
        s.row = Clamp(std::min(n, kLastRow + 1) - 1, 0, kLastRow);
        if (!more) s.column = 0;
      } else {
        s.column = Clamp(std::min(n, kLastColumn + 1) - 1, 0, kLastColumn);
      }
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

// The sequence whose parameters start at line[p]; returns the position after
// its command byte (the line's end when it has none).
size_t CarryOutSequence(std::string_view line, size_t p) {
  size_t q = p;
  while (q < line.size() && IsParameterByte(uint8_t(line[q]))) ++q;
  if (q == line.size()) return q;
  uint8_t command = uint8_t(line[q]);
  std::string_view parameters = line.substr(p, q - p);
  if (parameters.empty()) {
    ApplyCommand(command, 0, parameters, 1, false);
    return q + 1;
  }
  size_t start = 0;
  for (int k = 1;; ++k) {
    size_t semicolon = parameters.find(';', start);
    bool more = semicolon != std::string_view::npos;
    size_t end = more ? semicolon + 1 : parameters.size();
    std::string_view text = parameters.substr(start, end - start);
    ApplyCommand(command, ParseNumber(text), text, k, more);
    if (!more) break;
    start = end;
  }
  return q + 1;
}

void ScrollIfBelowScreen() {
  if (ansiReader.row > kLastRow) {
    ScrollIntoCanvas();
    ansiReader.row = kLastRow;
  }
}

// Writes a run of plain text. Cells that would fall below row 25 are
// dropped, but the position still moves past the whole run.
void WriteTextRun(std::string_view run) {
  AnsiReaderState& s = ansiReader;
  static std::string shown;
  long room = long(kLoadScreenRows - s.row) * platform::kScreenColumns - s.column;
  size_t fits = std::min(run.size(), size_t(std::max(room, 0L)));
  shown.assign(run.substr(0, fits));
  WriteTextAt(shown, s.row, s.column, int16_t(s.blink * 8 + s.foreground + s.bold), s.background);
  if (fits < run.size()) {
    long cells = long(s.column) + long(run.size() - fits);
    s.row =
        int16_t(std::min(long(s.row) + cells / platform::kScreenColumns, long(kLoadScreenRows)));
    s.column = int16_t(cells % platform::kScreenColumns);
  }
}

size_t NextSequenceStart(std::string_view line, size_t from) {
  for (size_t i = from; i + 1 < line.size(); ++i) {
    if (uint8_t(line[i]) == kEsc && line[i + 1] == '[') return i;
  }
  return line.size();
}

}  // namespace

int16_t ParseNumber(std::string_view text) {
  uint16_t value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = uint16_t(value * 10 + (c - '0'));
  }
  return int16_t(value);
}

void ReadAnsiLine(AnsiFile& file, int16_t& state, std::string& line) {
  line.clear();
  state = 0;
  while (MoreContent(file)) {
    const uint8_t* start = file.block + file.pos;
    size_t available = file.size - file.pos;
    const void* lf = std::memchr(start, '\n', available);
    if (lf == nullptr) {
      line.append(reinterpret_cast<const char*>(start), available);
      file.pos = file.size;
      continue;
    }
    size_t length = size_t(static_cast<const uint8_t*>(lf) - start);
    line.append(reinterpret_cast<const char*>(start), length);
    file.pos += length + 1;
    // CR LF ends a line, and so does a lone LF (files made on Unix); a lone
    // CR is a glyph like any other byte.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!MoreContent(file)) state = -1;
    return;
  }
  state = -1;
}

void RenderAnsiLine(const std::string& text, bool reset) {
  AnsiReaderState& s = ansiReader;
  if (reset) {
    s.row = 0;
    s.column = 0;
    s.foreground = 7;
    s.background = 0;
    s.bold = 0;
    s.blink = 0;
  }
  ScrollIfBelowScreen();
  std::string_view line = text;
  size_t i = 0;
  while (i < line.size()) {
    if (uint8_t(line[i]) == kEsc && i + 1 < line.size() && line[i + 1] == '[') {
      i = CarryOutSequence(line, i + 2);
      continue;
    }
    size_t end = NextSequenceStart(line, i + 1);
    WriteTextRun(line.substr(i, end - i));
    ScrollIfBelowScreen();
    i = end;
  }
  s.column = 0;
  s.row = int16_t(s.row + 1);
}

void ScrollIntoCanvas() {
  uint8_t* screen = platform::ScreenMemory();
  if (ansiReader.appended < kCanvasLines) {
    std::memcpy(CanvasLine(ansiReader.appended), screen, kLineBytes);
    ansiReader.appended = int16_t(ansiReader.appended + 1);
  }
  std::memmove(screen, screen + platform::kRowBytes,
               size_t(kLoadScreenRows - 1) * platform::kRowBytes);
  uint8_t* hidden = screen + size_t(kLoadScreenRows - 1) * platform::kRowBytes;
  for (int i = 0; i < platform::kRowBytes; i += 2) {
    hidden[i] = ' ';
    hidden[i + 1] = 0;
  }
}

int LoadAnsi(const std::string& fileName) {
  static AnsiFile file;
  file = AnsiFile{};
  if (int error = OpenInput(fileName, file.input)) return error;
  file.left = TakeSauce(file.input);
  ansiReader.appended = 0;
  HidePointer();
  platform::ClearScreenMemory();
  int16_t state = 1;
  bool reset = true;
  std::string line;
  while (state != -1) {
    ReadAnsiLine(file, state, line);
    RenderAnsiLine(line, reset);
    reset = false;
    // The user watches the art being drawn: that is the load's progress.
    platform::PresentIfDue();
  }
  CloseInput(file.input);
  const uint8_t* screen = platform::ScreenMemory();
  for (int row = 0; row < platform::kScreenRows && ansiReader.appended + row < kCanvasLines;
       ++row) {
    std::memcpy(CanvasLine(ansiReader.appended + row), screen + row * platform::kRowBytes,
                kLineBytes);
  }
  ShowPointer();
  DrawStatusFrame(editor.statusLine);
  return file.input.error;
}

}  // namespace cellsmith
