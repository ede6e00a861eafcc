#include "platform/text/read_line.h"

#include "platform/text/text_screen.h"
#include "platform/text/tty_console.h"

namespace platform {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEsc = 27;

// Takes one character off the screen: the cell before the cursor, which is
// at the end of the row above when the echo has wrapped.
bool EraseLastEcho() {
  int column = ConsoleColumn();
  int row = ConsoleRow();
  if (column > 1) {
    --column;
  } else if (row > 1) {
    column = ScreenColumns();
    --row;
  } else {
    return true;
  }
  ConsoleGoTo(column, row);
  if (!ConsoleWrite(" ")) return false;
  ConsoleGoTo(column, row);
  return true;
}

bool EraseLast(std::string& line) {
  if (line.empty()) return true;
  line.pop_back();
  return EraseLastEcho();
}

}  // namespace

LineEnd ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    Key key;
    if (!ConsoleReadKey(key)) return LineEnd::kBreak;
    if (key.size() != 1) continue;
    char ch = key[0];
    bool onScreen = true;
    if (ch == kEnter) return LineEnd::kEnter;
    if (ch == kBackspace) {
      onScreen = EraseLast(line);
    } else if (ch == kEsc) {
      while (onScreen && !line.empty()) onScreen = EraseLast(line);
    } else if (uint8_t(ch) >= 32 && line.size() < kReadLineLimit) {
      line.push_back(ch);
      onScreen = ConsoleWrite(std::string_view(&ch, 1));
    }
    if (!onScreen) return LineEnd::kBreak;
  }
}

}  // namespace platform
