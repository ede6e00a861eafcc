#pragma once

// Every control sequence the terminal backend sends, in one place. They are
// the ECMA-48 / DEC forms that xterm, tmux, screen and the Linux console
// share; terminals ignore the private modes they do not know.
namespace platform::term {

inline constexpr char kCsi[] = "\x1b[";
inline constexpr char kBeginFrame[] = "\x1b[?2026h";  // synchronized output
inline constexpr char kEndFrame[] = "\x1b[?2026l";
// DECSC and DECRC: the cursor's place and the colours kept and put back, in
// four bytes where a move back and the colours again would take twenty.
inline constexpr char kSaveCursor[] =
    "\x1b"
    "7";
inline constexpr char kRestoreCursor[] =
    "\x1b"
    "8";
inline constexpr char kResetColours[] = "\x1b[0m";
inline constexpr char kClearScreen[] = "\x1b[H\x1b[2J";
inline constexpr char kHideCursor[] = "\x1b[?25l";
inline constexpr char kShowCursor[] = "\x1b[?25h";
inline constexpr char kBlockCursor[] = "\x1b[1 q";      // blinking block
inline constexpr char kUnderlineCursor[] = "\x1b[3 q";  // blinking underline
// The Linux console has no DECSCUSR (it would print the final byte) but its
// own cursor-size sequence.
inline constexpr char kConsoleBlockCursor[] = "\x1b[?6c";
inline constexpr char kConsoleUnderlineCursor[] = "\x1b[?2c";
inline constexpr char kConsoleDefaultCursor[] = "\x1b[?0c";
// The kitty keyboard protocol, level 1: Esc, Alt and Ctrl combinations come
// as CSI code ; m u, so Esc needs no wait. Terminals without it ignore both.
inline constexpr char kBracketedPasteOn[] = "\x1b[?2004h";
inline constexpr char kBracketedPasteOff[] = "\x1b[?2004l";
inline constexpr char kClipboardOsc[] = "\x1b]52;c;";  // then base64, then ST
inline constexpr char kKeyboardPush[] = "\x1b[>1u";
inline constexpr char kKeyboardPop[] = "\x1b[<u";
// The private modes taken over, in the order they are switched on; they go
// back the other way, each as the terminal reported it (DECRQM), or off
// where it did not say. Any-motion tracking with SGR coordinates: basic and
// button-event tracking are asked for first, as a terminal without
// any-motion tracking (older GNU screen) keeps the last mode it knows, so
// clicks and drags still arrive. 1036 and 1039 make xterm send Alt and Meta
// as an ESC prefix instead of an 8-bit character.
inline constexpr int kMouseModes[] = {1000, 1002, 1003, 1006};
inline constexpr int kMetaModes[] = {1036, 1039};
// The alternate screen, with the cursor saved on the way in and put back on
// the way out: the shell's screen is as it was after the program.
inline constexpr int kAlternateScreenMode = 1049;
// SGR reports in pixels instead of cells, so drawing follows the pointer to
// the half cell. Switched on only where DECRQM says the terminal knows it
// and the window size gives the cell's size in pixels; elsewhere reports
// stay in cells.
inline constexpr int kPixelMouseMode = 1016;

// Questions asked once at the start. The DA1 request goes last: every
// terminal answers it, and answers come in order, so its answer means the
// others were answered or never will be.
inline constexpr char kAskCursorStyle[] = "\x1bP$q q\x1b\\";  // DECRQSS DECSCUSR
inline constexpr char kAskPrimaryAttributes[] = "\x1b[c";     // DA1
// An RGB colour set, read back (DECRQSS SGR) and reset: a terminal that
// takes 24-bit colour reports the three numbers as they were given.
inline constexpr char kAskRgbColour[] = "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";

// Palette entries 0-15 (OSC 4 ; n ; rgb:RR/GG/BB) and their reset to the
// terminal's own (OSC 104 ; n ; n ...: some terminals ignore the bare form,
// which resets all); the Linux console's forms are ESC ] P n RRGGBB and
// ESC ] R.
inline constexpr char kOsc[] = "\x1b]";
inline constexpr char kSt[] = "\x1b\\";
inline constexpr char kResetPaletteEntries[] = "\x1b]104";
inline constexpr char kConsoleResetPalette[] = "\x1b]R";

// The kitty graphics protocol: APC G keys ; payload ST. The query loads a
// 1 x 1 image that the terminal checks but does not keep; a terminal that
// speaks the protocol answers it with OK under the same id.
inline constexpr char kKittyStart[] = "\x1b_G";
inline constexpr char kKittyQuery[] = "\x1b_Gi=5372,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr char kKittyQueryAnswer[] = "Gi=5372;OK";

// XTWINOPS: resize the text area to rows ; columns.
inline constexpr char kResizeFinal = 't';
inline constexpr int kResizeOperation = 8;

}  // namespace platform::term
