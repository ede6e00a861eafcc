#include "platform/terminal/term_render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "platform/terminal/term_sequences.h"
#include "platform/text/reference_image.h"

namespace platform::term {
namespace {

struct Rgb {
  uint8_t r, g, b;
};
const Rgb kCga[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
// The ANSI colour numbers count red before blue; the PC's count blue first.
const int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A DOS text-mode pointer: the driver's default masks swap the low three
// bits of foreground and background.
constexpr uint8_t kPointerXor = 0x77;

enum CursorStyle { kHidden = 0, kUnderline = 1, kBlock = 2 };

// The background of a see-through cell: none of the sixteen, the
// terminal's own (SGR 49).
constexpr int kDefaultBackground = 16;

// A frame this small reaches the terminal in one piece anyway: the
// synchronized update's sixteen bytes would be most of it (one typed
// character is about thirty).
constexpr size_t kUnsyncedBytes = 256;

// Where the frame leaves the terminal cursor, kept with DECSC when the
// drawing passes it on the way to cells further on, so that one DECRC puts
// the cursor and the colours back.
struct CursorReturn {
  int row = -1;  // -1: the frame hides the cursor
  int column = -1;
  bool saved = false;
  int foreground = -1;  // the colours DECRC brings back
  int background = -1;
};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// The frame's rows and columns the terminal shows (see RenderState).
int RowsShown(const RenderState& s) { return std::min(s.shownRows, s.rows - s.topRow); }
int ColumnsShown(const RenderState& s) { return std::min(s.shownColumns, s.columns); }

void AppendCsi(std::string& out, int n, char final) {
  out += kCsi;
  if (n != 1) AppendNumber(out, n);
  out += final;
}

void AppendCup(std::string& out, int row, int column) {
  out += kCsi;
  if (row != 0 || column != 0) AppendNumber(out, row + 1);
  if (column != 0) {
    out += ';';
    AppendNumber(out, column + 1);
  }
  out += 'H';
}

void AppendRgb(std::string& out, int selector, uint32_t rgb) {
  AppendNumber(out, selector);
  out += ";2;";
  AppendNumber(out, int(rgb >> 16));
  out += ';';
  AppendNumber(out, int(rgb >> 8 & 0xFF));
  out += ';';
  AppendNumber(out, int(rgb & 0xFF));
}

// The colours a frame is drawn in: its loaded palette (6 bits a component,
// 63 full) or the CGA's.
void TakeLook(const Frame& frame, RenderState& s) {
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = uint32_t(kCga[i].r) << 16 | uint32_t(kCga[i].g) << 8 | kCga[i].b;
    if (frame.palette != nullptr) {
      rgb = 0;
      for (int k = 0; k < 3; ++k)
        rgb = rgb << 8 | uint32_t((frame.palette[i * 3 + k] & 63) * 255 / 63);
    }
    s.rgb[i] = rgb;
  }
  s.lookVersion = frame.lookVersion;
}

// A 16-colour terminal shows a frame's look through its palette entries,
// which it took the CGA colours into on entering: a look of the art's own
// goes there too. Entry n is ANSI colour n.
void AppendLookPalette(const RenderState& s, std::string& out) {
  if (!s.linuxConsole) {
    out += kOsc;
    out += '4';
  }
  for (int n = 0; n < 16; ++n) {
    uint32_t rgb = s.rgb[(n & 8) | kAnsiOrder[n & 7]];
    char entry[40];
    if (s.linuxConsole) {
      std::snprintf(entry, sizeof entry, "\x1b]P%x%06x", n, unsigned(rgb));
    } else {
      std::snprintf(entry, sizeof entry, ";%d;rgb:%02x/%02x/%02x", n, unsigned(rgb >> 16),
                    unsigned(rgb >> 8 & 0xFF), unsigned(rgb & 0xFF));
    }
    out += entry;
  }
  if (!s.linuxConsole) out += kSt;
}

void AppendAnsi(std::string& out, int base, int colour) {
  AppendNumber(out, (colour < 8 ? base : base + 60) + kAnsiOrder[colour & 7]);
}

void SetColours(std::string& out, RenderState& s, int foreground, int background) {
  bool fg = foreground != s.foreground;
  bool bg = background != s.background;
  if (!fg && !bg) return;
  out += kCsi;
  if (background == kDefaultBackground) {
    if (fg && s.depth == ColourDepth::k24Bit) AppendRgb(out, 38, s.rgb[foreground]);
    if (fg && s.depth != ColourDepth::k24Bit) AppendAnsi(out, 30, foreground);
    if (fg && bg) out += ';';
    if (bg) out += "49";
  } else if (s.depth == ColourDepth::k24Bit) {
    if (fg) AppendRgb(out, 38, s.rgb[foreground]);
    if (fg && bg) out += ';';
    if (bg) AppendRgb(out, 48, s.rgb[background]);
  } else {
    if (fg) AppendAnsi(out, 30, foreground);
    if (fg && bg) out += ';';
    if (bg) AppendAnsi(out, 40, background);
  }
  out += 'm';
  s.foreground = foreground;
  s.background = background;
}

// The cheapest of: absolute position, a relative move along the row, a
// carriage return with line feeds, or writing the cells in between again
// when they already have the current colours.
void MoveTo(std::string& out, RenderState& s, int row, int column) {
  if (s.row == row && s.column == column) return;
  std::string best;
  AppendCup(best, row, column);
  if (s.row >= 0 && s.row <= row && row - s.row <= 2) {
    std::string viaReturn = "\r";
    viaReturn.append(size_t(row - s.row), '\n');
    if (column > 0) AppendCsi(viaReturn, column, 'C');
    if (viaReturn.size() < best.size()) best = viaReturn;
  }
  if (s.row == row && s.column >= 0 && s.column < ColumnsShown(s)) {
    std::string along;
    if (column > s.column) {
      AppendCsi(along, column - s.column, 'C');
      std::string rewrite;
      bool same = column - s.column <= 4;
      for (int c = s.column; same && c < column; ++c) {
        int i = (row + s.topRow) * s.columns + c;
        same = s.colours[i] == (s.foreground | s.background << 4) && !s.clear[i];
        AppendUtf8(rewrite, Cp437ToUnicode(s.glyph[i]));
      }
      if (same && rewrite.size() < along.size()) along = rewrite;
    } else {
      AppendCsi(along, s.column - column, 'D');
    }
    if (along.size() < best.size()) best = along;
  }
  out += best;
  s.row = row;
  s.column = column;
}

int CursorStyleFor(const Frame& frame, const RenderState& s) {
  if (!frame.cursorShown) return kHidden;
  // A terminal narrower than the frame has no column to show it in.
  if (ColumnsShown(s) < s.columns && frame.cursor.column >= ColumnsShown(s)) return kHidden;
  // Scan lines are those of the CGA's 8-line cell, which the VGA emulates:
  // a cursor that starts in the lower part is an underline.
  return frame.cursor.firstScanLine >= 5 ? kUnderline : kBlock;
}

CursorReturn CursorTarget(const Frame& frame, const RenderState& s) {
  CursorReturn target;
  if (CursorStyleFor(frame, s) == kHidden) return target;
  target.row = std::clamp(frame.cursor.row - s.topRow, 0, RowsShown(s) - 1);
  target.column = std::clamp(frame.cursor.column, 0, ColumnsShown(s) - 1);
  return target;
}

// About to move on from the place the cursor is to end on.
void KeepCursorReturn(RenderState& s, CursorReturn& back, std::string& out) {
  if (back.saved || back.row < 0 || s.row != back.row || s.column != back.column) return;
  out += kSaveCursor;
  back.saved = true;
  back.foreground = s.foreground;
  back.background = s.background;
}

void PlaceCursor(const Frame& frame, RenderState& s, const CursorReturn& back, std::string& out) {
  int style = CursorStyleFor(frame, s);
  if (style == kHidden) {
    if (s.cursorStyle != kHidden) out += kHideCursor;
    s.cursorStyle = kHidden;
    return;
  }
  if (back.saved && (s.row != back.row || s.column != back.column)) {
    out += kRestoreCursor;
    s.row = back.row;
    s.column = back.column;
    s.foreground = back.foreground;
    s.background = back.background;
  }
  MoveTo(out, s, back.row, back.column);
  if (s.cursorStyle != style) {
    if (!s.shapeCursor) {
      // The terminal keeps the user's own style.
    } else if (s.linuxConsole) {
      out += style == kUnderline ? kConsoleUnderlineCursor : kConsoleBlockCursor;
    } else {
      out += style == kUnderline ? kUnderlineCursor : kBlockCursor;
    }
    if (s.cursorStyle <= kHidden) out += kShowCursor;
    s.cursorStyle = style;
  }
}

}  // namespace

ColourDepth ColourDepthFor(const char* term, const char* colorterm) {
  std::string_view t = term ? term : "";
  std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::k24Bit;
  if (t.find("direct") != std::string_view::npos || t.find("256color") != std::string_view::npos ||
      t == "xterm-kitty" || t == "foot" || t == "alacritty" || t == "wezterm") {
    return ColourDepth::k24Bit;
  }
  return ColourDepth::k16;
}

bool IsLinuxConsole(const char* term) { return term && std::string_view(term) == "linux"; }

bool BlinkVisible(int64_t nowMs) { return nowMs % kBlinkPeriodMs < kBlinkPeriodMs / 2; }

bool FrameBlinks(const Frame& frame) {
  if (!frame.blinkMode) return false;
  for (int i = 0; i < frame.rows * frame.columns; ++i) {
    if (frame.cells[i * 2 + 1] & 0x80) return true;
  }
  return false;
}

void RenderFrame(const Frame& frame, bool blinkVisible, RenderState& s, std::string& out) {
  std::string body;
  if (!s.valid || frame.lookVersion != s.lookVersion) {
    // A whole repaint may follow the terminal taking the CGA colours again
    // (back from the shell): an own look goes into its entries anew.
    bool newLook = frame.lookVersion != s.lookVersion || frame.palette != nullptr;
    if (s.depth == ColourDepth::k24Bit && s.valid) s.valid = false;
    TakeLook(frame, s);
    if (s.depth == ColourDepth::k16 && newLook) AppendLookPalette(s, body);
  }
  if (frame.columns != s.columns || frame.rows != s.rows) {
    s.columns = frame.columns;
    s.rows = frame.rows;
    s.valid = false;
  }
  bool all = !s.valid;
  if (all) {
    body += kResetColours;
    body += kClearScreen;
    s.row = 0;
    s.column = 0;
    s.foreground = -1;
    s.background = -1;
    s.valid = true;
  }
  CursorReturn back = CursorTarget(frame, s);
  int pointer = frame.pointerShown ? frame.pointerRow * s.columns + frame.pointerColumn : -1;
  int rowsShown = RowsShown(s);
  int columnsShown = ColumnsShown(s);
  for (int row = s.topRow; row < s.topRow + rowsShown; ++row) {
    for (int column = 0; column < columnsShown; ++column) {
      int i = row * s.columns + column;
      uint8_t glyph = frame.cells[i * 2];
      uint8_t attribute = frame.cells[i * 2 + 1];
      if (i == pointer) attribute ^= kPointerXor;
      int foreground = attribute & 15;
      int background = (attribute >> 4) & 7;
      if (attribute & 0x80) {
        if (!frame.blinkMode) {
          background += 8;
        } else if (!blinkVisible) {
          foreground = background;
        }
      }
      bool clear = column >= s.clearColumn && column < s.clearColumn + s.clearColumns &&
                   row >= s.clearRow && row < s.clearRow + s.clearRows &&
                   SeeThroughCell(glyph, attribute);
      if (clear) background = 0;
      uint8_t colours = uint8_t(foreground | background << 4);
      if (!all && s.glyph[i] == glyph && s.colours[i] == colours && s.clear[i] == clear) continue;
      if (clear) background = kDefaultBackground;
      KeepCursorReturn(s, back, body);
      MoveTo(body, s, row - s.topRow, column);
      SetColours(body, s, foreground, background);
      AppendUtf8(body, Cp437ToUnicode(glyph));
      s.glyph[i] = glyph;
      s.colours[i] = colours;
      s.clear[i] = clear;
      ++s.column;
    }
  }
  if (all && s.notice != nullptr) {
    KeepCursorReturn(s, back, body);
    body += kResetColours;
    AppendCup(body, rowsShown, 0);
    body.append(s.notice, std::min(std::strlen(s.notice), size_t(columnsShown)));
    body += kCsi;
    body += 'K';
    s.row = rowsShown;
    s.column = -1;
    s.foreground = -1;
    s.background = -1;
  }
  PlaceCursor(frame, s, back, body);
  if (body.size() <= kUnsyncedBytes) {
    out += body;
    return;
  }
  out += kBeginFrame;
  out += body;
  out += kEndFrame;
}

void RenderTooSmall(int columns, int rows, RenderState& s, std::string& out) {
  out += kResetColours;
  out += kClearScreen;
  out += kHideCursor;
  out += "Please enlarge the terminal to at least 80 x 10 (it is ";
  AppendNumber(out, columns);
  out += " x ";
  AppendNumber(out, rows);
  out += " now).";
  s.valid = false;
  s.cursorStyle = kHidden;
}

namespace {

void AppendMode(std::string& out, int mode, bool on) {
  out += kCsi;
  out += '?';
  AppendNumber(out, mode);
  out += on ? 'h' : 'l';
}

// DECRQM: 1 set, 3 permanently set.
bool FoundSet(int state) { return state == 1 || state == 3; }
// DECRQM: 1 set, 2 reset; 0 not known, 3 and 4 permanent.
bool Changeable(int state) { return state == 1 || state == 2; }

// Each of the sixteen entries as it was found, or reset by number where the
// terminal did not say (a terminal's reset need not bring back what it
// showed before: it may have been set from its configuration).
void AppendPaletteGiveBack(const TerminalSetup& setup, std::string& out) {
  std::string found;
  std::string reset;
  for (int n = 0; n < 16; ++n) {
    if (setup.palette[n].empty()) {
      reset += ';';
      AppendNumber(reset, n);
    } else {
      found += ';';
      AppendNumber(found, n);
      found += ';';
      found += setup.palette[n];
    }
  }
  if (!reset.empty()) out += kResetPaletteEntries + reset + kSt;
  if (!found.empty()) out += std::string(kOsc) + "4" + found + kSt;
}

void AppendHex2(std::string& out, int value) {
  const char* digits = "0123456789abcdef";
  out += digits[value >> 4];
  out += digits[value & 15];
}

void AppendHexColour(std::string& out, const Rgb& c, const char* separator) {
  AppendHex2(out, c.r);
  out += separator;
  AppendHex2(out, c.g);
  out += separator;
  AppendHex2(out, c.b);
}

// Entry n of the 16-colour palette is ANSI colour n: CGA colour
// kAnsiOrder[n & 7], bright from 8 on.
void AppendCgaPalette(bool linuxConsole, std::string& out) {
  if (!linuxConsole) {
    out += kOsc;
    out += '4';
  }
  for (int n = 0; n < 16; ++n) {
    const Rgb& c = kCga[(n & 8) | kAnsiOrder[n & 7]];
    if (linuxConsole) {
      out += kOsc;
      out += 'P';
      out += "0123456789abcdef"[n];
      AppendHexColour(out, c, "");
    } else {
      out += ';';
      AppendNumber(out, n);
      out += ";rgb:";
      AppendHexColour(out, c, "/");
    }
  }
  if (!linuxConsole) out += kSt;
}

}  // namespace

void RenderLeave(const TerminalSetup& setup, int terminalRows, std::string& out,
                 const TextCursor* stayAt, int topRow, int screenRows) {
  out += kResetColours;
  if (setup.alternateScreen) AppendMode(out, kAlternateScreenMode, false);
  if (setup.cgaPalette && setup.linuxConsole) out += kConsoleResetPalette;
  if (setup.cgaPalette && !setup.linuxConsole) AppendPaletteGiveBack(setup, out);
  if (setup.bracketedPaste) out += kBracketedPasteOff;
  if (setup.pixelMouse) AppendMode(out, kPixelMouseMode, FoundSet(setup.pixelMouseMode));
  for (int i = int(std::size(kMouseModes)) - 1; i >= 0; --i) {
    AppendMode(out, kMouseModes[i], FoundSet(setup.mouseModes[i]));
  }
  if (!setup.linuxConsole) {
    out += kKeyboardPop;
    for (int i = int(std::size(kMetaModes)) - 1; i >= 0; --i) {
      if (Changeable(setup.metaModes[i])) {
        AppendMode(out, kMetaModes[i], FoundSet(setup.metaModes[i]));
      }
    }
  }
  if (setup.linuxConsole) {
    out += kConsoleDefaultCursor;
  } else if (setup.cursorStyle >= 0) {
    out += kCsi;
    AppendNumber(out, setup.cursorStyle);
    out += " q";
  }
  out += kShowCursor;
  if (setup.restoreRows > 0 && setup.restoreColumns > 0) {
    RenderResize(setup.restoreRows, setup.restoreColumns, out);
    terminalRows = setup.restoreRows;
  }
  // The shell's screen came back with its cursor where the shell left it.
  if (setup.alternateScreen) return;
  int stayRow = stayAt ? stayAt->row - topRow : -1;
  if (stayAt && stayRow >= 0 && stayRow < terminalRows) {
    AppendCup(out, stayRow, stayAt->column);
  } else if (terminalRows > screenRows) {
    AppendCup(out, screenRows, 0);
  } else {
    AppendCup(out, std::min(terminalRows, screenRows) - 1, 0);
    out += "\r\n";
  }
}

void RenderEnter(const TerminalSetup& setup, std::string& out) {
  // The Linux console does not speak the keyboard protocol or know the Meta
  // modes, and older kernels are not known to ignore private sequences they
  // do not know.
  if (setup.alternateScreen) AppendMode(out, kAlternateScreenMode, true);
  if (!setup.linuxConsole) {
    out += kKeyboardPush;
    for (size_t i = 0; i < std::size(kMetaModes); ++i) {
      if (Changeable(setup.metaModes[i])) AppendMode(out, kMetaModes[i], true);
    }
  }
  for (int mode : kMouseModes) AppendMode(out, mode, true);
  if (setup.pixelMouse) AppendMode(out, kPixelMouseMode, true);
  if (setup.bracketedPaste) out += kBracketedPasteOn;
  if (setup.cgaPalette) AppendCgaPalette(setup.linuxConsole, out);
  out += kHideCursor;
}

void RenderClipboard(const std::string& utf8, std::string& out) {
  static constexpr char kBase64[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out += kClipboardOsc;
  size_t i = 0;
  for (; i + 2 < utf8.size(); i += 3) {
    uint32_t n = uint32_t(uint8_t(utf8[i])) << 16 | uint32_t(uint8_t(utf8[i + 1])) << 8 |
                 uint8_t(utf8[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64[(n >> shift) & 63];
  }
  size_t left = utf8.size() - i;
  if (left > 0) {
    uint32_t n = uint32_t(uint8_t(utf8[i])) << 16;
    if (left == 2) n |= uint32_t(uint8_t(utf8[i + 1])) << 8;
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += left == 2 ? kBase64[(n >> 6) & 63] : '=';
    out += '=';
  }
  out += kSt;
}

void RenderResize(int rows, int columns, std::string& out) {
  out += kCsi;
  AppendNumber(out, kResizeOperation);
  out += ';';
  AppendNumber(out, rows);
  out += ';';
  AppendNumber(out, columns);
  out += kResizeFinal;
}

}  // namespace platform::term
