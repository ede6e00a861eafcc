/*
 * Runs the form program from the loading line to the exit code. RunMemberform resets gState, then
 * Start, MainLoop and End follow in turn, each skipped once an earlier one returns false. MainLoop
 * shows the title, lets the menu set gState.selectedType and hands that to RunApplication, until
 * the choice is None. Whatever stops the run early has to leave its exit code in gState, since the
 * false result carries no reason.
 */
#include "memberform/application_file.h"
#include "memberform/file_errors.h"
#include "memberform/memberform.h"
#include "memberform/program_state.h"
#include "memberform/run_application.h"
#include "memberform/screen.h"
#include "memberform/screen_images.h"
#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"
#include "platform/text/timer.h"
#include "platform/text/tty_console.h"

namespace memberform {
namespace {

constexpr int kLoadingDots = 10;
constexpr int kDotPauseMs = 125;
constexpr int kMenuColumn = 34;
constexpr int kMenuFirstRow = 20;

// Bars of 13 cells, indexed by ApplicationType - 1.
constexpr const char* kMenuItems[] = {"   COURiER   ", "   DiSTRO    ", "   ARTiST    ",
                                      "   CODER     "};

// Key codes as the menu compares them: only the code counts, so the letters
// H, K, P and M act as the arrow keys whose scan codes they share.
constexpr uint8_t kUp = 72;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kDown = 80;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kEnter = 13;

bool Start() {
  platform::ConsoleInitTextMode();
  platform::ConsoleSetColours(7, 0);
  if (!platform::ConsoleWrite("\r\nLoading")) return EndOnBreak();
  // Ten dots at 125 ms each hold the loading line for about 1.25 seconds.
  for (int dot = 0; dot < kLoadingDots; ++dot) {
    if (!platform::ConsoleWrite(".")) return EndOnBreak();
    platform::PauseMs(kDotPauseMs);
  }
  platform::ConsoleClearScreen();
  gState.selectedType = ApplicationType::Courier;
  gState.workingFileName = "TEMP.APP";
  return true;
}

// A false from here only passes the break on; ChooseApplicationType turns it into the report and
// exit code.
bool DrawMenu() {
  for (int item = 1; item <= 4; ++item) {
    if (item == int(gState.selectedType)) {
      platform::ConsoleSetColours(0, 3);
    } else {
      platform::ConsoleSetColours(7, 0);
    }
    platform::ConsoleGoTo(kMenuColumn, kMenuFirstRow + item - 1);
    if (!platform::ConsoleWrite(kMenuItems[item - 1])) return false;
  }
  return true;
}

// A step past either end is dropped, so the bar stops instead of wrapping: up from Courier gives 1
// - 1 = 0, below the range, and Courier stays.
void MoveSelection(int step) {
  int type = int(gState.selectedType) + step;
  if (type >= int(ApplicationType::Courier) && type <= int(ApplicationType::Coder)) {
    gState.selectedType = ApplicationType(type);
  }
}

bool MainLoop() {
  while (gState.selectedType != ApplicationType::None) {
    SetCursorShape(CursorShape::Off);
    if (!ShowScreenImage(kTitleScreen)) return EndOnBreak();
    // ChooseApplicationType has already called EndOnBreak, so calling it again here would report
    // the break twice.
    if (!ChooseApplicationType()) return false;
    SetCursorShape(CursorShape::Block);
    if (gState.selectedType != ApplicationType::None && !RunApplication(gState.selectedType)) {
      return false;
    }
  }
  return true;
}

bool End() {
  platform::ConsoleSetColours(15, 0);
  platform::ConsoleClearScreen();
  if (!platform::ConsoleWriteLine(kCreditLine)) return EndOnBreak();
  SetCursorShape(CursorShape::Small);
  gState.exitCode = 0;
  return true;
}

}  // namespace

bool ChooseApplicationType() {
  gState.menuDone = false;
  while (!gState.menuDone) {
    if (!DrawMenu()) return EndOnBreak();
    platform::Key key;
    if (!platform::ConsoleReadKey(key)) return EndOnBreak();
    gState.lastKey = uint8_t(key[0]);
    // An arrow key arrives as a zero byte and its scan code: Up is 0, 72, so the second byte is
    // what gets compared.
    if (gState.lastKey == 0 && key.size() > 1) gState.lastKey = uint8_t(key[1]);
    switch (gState.lastKey) {
      case kUp:
      case kLeft: MoveSelection(-1); break;
      case kDown:
      case kRight: MoveSelection(+1); break;
      case kEsc:
        gState.menuDone = true;
        gState.selectedType = ApplicationType::None;
        break;
      case kEnter: gState.menuDone = true; break;
      default: break;
    }
  }
  return true;
}

int RunMemberform() {
  gState = ProgramState{};
  platform::EnableBreakRequests(true);
  // End sets exit code 0, so it must not run after a failure, whose code would be lost.
  if (Start() && MainLoop()) End();
  DropWorkingFile();
  platform::Present();
  return gState.exitCode;
}

}  // namespace memberform
