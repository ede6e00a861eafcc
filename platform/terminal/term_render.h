#pragma once
#include <cstdint>
#include <string>

#include "platform/text/backend.h"
#include "platform/text/text_screen.h"

namespace platform::term {

enum class ColourDepth {
  k16,     // the terminal's own 16 colours, nearest to CGA
  k24Bit,  // exact CGA colours
};

// Chooses from TERM and COLORTERM (either may be null).
ColourDepth ColourDepthFor(const char* term, const char* colorterm);
bool IsLinuxConsole(const char* term);

constexpr int kCells = kScreenRows * kScreenColumns;
// The cells of the largest text mode: what the terminal shows is kept for
// any mode a program may set.
constexpr int kMaxCells = kMaxScreenRows * kMaxScreenColumns;

// What the terminal shows, as the last frame left it, so that the next
// frame sends only what differs.
struct RenderState {
  bool valid = false;  // false: the next frame repaints every cell
  ColourDepth depth = ColourDepth::k24Bit;
  bool linuxConsole = false;  // cursor shapes by the console's own sequence
  // The frame's size the cells below were drawn at; a frame of another size
  // repaints every cell. Cell (r, c) is at r * columns + c.
  int columns = kScreenColumns;
  int rows = kScreenRows;
  uint8_t glyph[kMaxCells];    // CP437 byte shown in each cell
  uint8_t colours[kMaxCells];  // foreground | background << 4, as shown
  // Drawn in the terminal's default background (SGR 49) instead of its
  // colour: a see-through cell over a picture under the text.
  bool clear[kMaxCells];
  int row = -1;  // terminal cursor; -1 when not known
  // The columns shown: wrap pending after the last cell.
  int column = -1;
  int foreground = -1;  // current SGR colours; -1 when not known
  int background = -1;
  // The frame's look the cells were drawn in: a new palette repaints them in
  // its 24-bit colours (a 16-colour terminal keeps its own).
  uint32_t lookVersion = 0;
  uint32_t rgb[16] = {};  // 0xRRGGBB of each colour; all 0 until the first frame
  int cursorStyle = -1;   // text cursor: -1 not known, 0 hidden, 1 underline, 2 block
  // False where the user's cursor style is not known: then none is sent,
  // so none needs giving back.
  bool shapeCursor = true;
  // The part of the frame the terminal shows: the rows from `topRow` on
  // terminal row 0, at most `shownRows` of them (as many as a terminal
  // shorter than the frame has), and at most the first `shownColumns`
  // columns (a terminal narrower than the frame shows its left part).
  // Fewer where the frame ends first: the defaults show all of any frame.
  int topRow = 0;
  int shownRows = kMaxScreenRows;
  int shownColumns = kMaxScreenColumns;
  // The frame's cells (columns x rows from column, row) whose see-through
  // cells (SeeThroughCell) are drawn in the default background, so that a
  // picture under the text shows there; none when empty. Set it with a full
  // repaint (valid false).
  int clearColumn = 0;
  int clearRow = 0;
  int clearColumns = 0;
  int clearRows = 0;
  // A line of the terminal's own drawn on the terminal row below the shown
  // ones with every full repaint; null for none.
  const char* notice = nullptr;
};

// How the terminal was found and what the program changes in it, so that
// leaving gives back what was there.
struct TerminalSetup {
  bool linuxConsole = false;
  bool cgaPalette = false;  // entries 0-15 hold the CGA colours meanwhile
  int cursorStyle = -1;     // the user's DECSCUSR style; -1 not known
  // The private modes of kMouseModes and kMetaModes as DECRQM reported
  // them: 1 or 3 set, anything else off. A Meta mode is only touched where
  // the terminal reported it as one it can change (1 or 2): others print a
  // complaint about a mode they do not know.
  int mouseModes[4]{};
  int metaModes[2]{};
  // The program runs on the alternate screen (kAlternateScreenMode).
  bool alternateScreen = false;
  // Entries 0-15 as the terminal reported them, set back on leaving; an
  // entry not reported is reset to the terminal's own.
  std::string palette[16];
  // kPixelMouseMode as DECRQM reported it, and whether it is switched on.
  int pixelMouseMode = 0;
  bool pixelMouse = false;
  bool bracketedPaste = false;  // the program takes pastes: the brackets are on meanwhile
  int restoreRows = 0;          // size to ask for on leaving; 0: none
  int restoreColumns = 0;
};

// The blink clock: bit-7 cells show their foreground in the first half of
// each period. A VGA blinks at about this rate.
constexpr int kBlinkPeriodMs = 460;
bool BlinkVisible(int64_t nowMs);

// True when the frame has a cell whose look depends on the blink clock.
bool FrameBlinks(const Frame& frame);

// Appends to `out` what turns the terminal from `state` into `frame`, as one
// synchronized update (nothing at all when nothing changed), and updates
// `state`.
void RenderFrame(const Frame& frame, bool blinkVisible, RenderState& state, std::string& out);

// Shown instead of the screen while the terminal is too small for it.
void RenderTooSmall(int columns, int rows, RenderState& state, std::string& out);

// The terminal back as found: colours, palette, cursor style and
// visibility, mouse, Meta and keyboard modes, size, the shell's own screen
// where the program had the alternate one. Without it, the cursor goes on
// the line below the screen (`terminalRows` tall terminal, `screenRows`
// tall screen) or, when `stayAt` is given, where the program left its text
// cursor: a DOS program that ends with the cursor shown has the prompt come
// there. `topRow` is the screen row shown on the terminal's first.
void RenderLeave(const TerminalSetup& setup, int terminalRows, std::string& out,
                 const TextCursor* stayAt = nullptr, int topRow = 0, int screenRows = kScreenRows);
// Taken over: keyboard, Meta and mouse modes on, the CGA palette where it
// is used, the cursor hidden until the first frame.
void RenderEnter(const TerminalSetup& setup, std::string& out);

// OSC 52: the UTF-8 text onto the desktop's clipboard.
void RenderClipboard(const std::string& utf8, std::string& out);

// Asks the terminal to make its text area rows x columns.
void RenderResize(int rows, int columns, std::string& out);

}  // namespace platform::term
