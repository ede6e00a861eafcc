#include "memberform/screen.h"

#include <cstring>

#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"
#include "platform/text/tty_console.h"

namespace memberform {
namespace {

struct ScanLines {
  int first;
  int last;
};

static_assert(kScreenImageBytes == platform::kScreenBytes);

// Indexed by CursorShape. Bit 5 of the first scan line hides the cursor, as
// the video BIOS's cursor-type service takes it.
constexpr ScanLines kShapes[] = {{0x20, 0x20}, {0, 7}, {6, 7}};

}  // namespace

void SetCursorShape(CursorShape shape) {
  const ScanLines& lines = kShapes[int(shape)];
  platform::SetCursorShape(lines.first, lines.last);
}

bool ShowScreenImage(const ScreenImage& image) {
  if (platform::TakeBreakRequest()) return false;
  std::memcpy(platform::ScreenMemory(), image.data(), image.size());
  platform::ConsoleGoTo(1, 1);
  return true;
}

}  // namespace memberform
