/*
 * Turns text into cells written straight into screen memory at the shared cursor, in the colours
 * held by gAttribute. Checked output and key reads consume a pending break request and report it
 * by returning false, so a caller that drops that result loses the break. Unchecked output leaves
 * the request pending and also collects its text until it is taken. Writing does not present the
 * screen; polling for a key does.
 */
#include "platform/text/tty_console.h"

#include <cstring>
#include <string>

#include "platform/text/text_screen.h"

namespace platform {
namespace {

constexpr uint8_t kPowerOnAttribute = 0x07;
constexpr char kCtrlC = 3;

uint8_t gAttribute = kPowerOnAttribute;
std::string gLastWords;  // ConsoleWriteIgnoringBreak's text since the last take

uint8_t* CellAt(int row, int column) {
  return ScreenMemory() + row * ScreenRowBytes() + column * 2;
}

void BlankRow(int row) {
  for (int c = 0; c < ScreenColumns(); ++c) {
    CellAt(row, c)[0] = ' ';
    CellAt(row, c)[1] = gAttribute;
  }
}

void ScrollUp() {
  // Source and destination overlap, which memmove allows. At 80 x 25 it moves 3840 of the 4000
  // visible bytes; the hidden row is not pulled in.
  std::memmove(ScreenMemory(), ScreenMemory() + ScreenRowBytes(),
               ScreenBytes() - size_t(ScreenRowBytes()));
  BlankRow(ScreenRows() - 1);
}

void LineFeed(int& row) {
  if (row == ScreenRows() - 1) {
    ScrollUp();
  } else {
    ++row;
  }
}

}  // namespace

void ConsoleInitTextMode() {
  gAttribute = kPowerOnAttribute;
  SetBlinkMode(true);
  SetCursorVisible(true);
}

void ConsoleSetColours(int foreground, int background) {
  // Foreground 14 on background 1 gives 0x1E. The background keeps three bits, so 9 acts as 1 and
  // bit 7 stays clear.
  gAttribute = uint8_t(((background & 0x07) << 4) | (foreground & 0x0F));
}

uint8_t ConsoleAttribute() { return gAttribute; }

void ConsoleClearScreen() {
  for (int r = 0; r < ScreenRows(); ++r) BlankRow(r);
  SetCursorPosition(0, 0);
}

void ConsoleGoTo(int column, int row) {
  if (column < 1 || column > ScreenColumns() || row < 1 || row > ScreenRows()) return;
  SetCursorPosition(row - 1, column - 1);
}

int ConsoleColumn() { return Cursor().column + 1; }
int ConsoleRow() { return Cursor().row + 1; }

namespace {

void Teletype(std::string_view text) {
  int row = Cursor().row;
  int column = Cursor().column;
  for (char ch : text) {
    switch (ch) {
      case '\r': column = 0; break;
      case '\n': LineFeed(row); break;
      case '\b':
        if (column > 0) --column;
        break;
      case '\a': break;
      default:
        CellAt(row, column)[0] = uint8_t(ch);
        CellAt(row, column)[1] = gAttribute;
        // The wrap comes as soon as the last column is filled, so the column stays a valid index.
        // Eighty characters from column 0 followed by CR LF therefore go down two rows on an
        // 80-column screen.
        if (++column == ScreenColumns()) {
          column = 0;
          LineFeed(row);
        }
    }
  }
  SetCursorPosition(row, column);
}

}  // namespace

void ConsoleWriteIgnoringBreak(std::string_view text) {
  Teletype(text);
  gLastWords += text;
}

std::string TakeConsoleLastWords() {
  std::string words;
  words.swap(gLastWords);
  return words;
}

bool ConsoleWrite(std::string_view text) {
  if (TakeBreakRequest()) return false;
  Teletype(text);
  return true;
}

bool ConsoleWriteLine(std::string_view text) {
  if (TakeBreakRequest()) return false;
  Teletype(text);
  Teletype("\r\n");
  return true;
}

bool ConsoleReadKey(Key& key) {
  // The headless backend and a signal both raise the request between polls,
  // so the flag is looked at around every poll rather than once per key.
  for (;;) {
    if (TakeBreakRequest()) return false;
    key = PollKey();
    if (key.size() == 1 && key[0] == kCtrlC) return false;
    // A break raised during the poll wins over the key that came with it: the result is false
    // although key is filled.
    if (!key.empty()) return !TakeBreakRequest();
  }
}

void ConsoleReportBreak() { ConsoleWriteIgnoringBreak("^C\r\n"); }

}  // namespace platform
