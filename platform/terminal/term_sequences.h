#pragma once

// Every control sequence the terminal backend sends, in one place. They are
// the ECMA-48 / DEC forms that xterm, tmux, screen and the Linux console
// share; terminals ignore the private modes they do not know.
namespace platform::term {

inline constexpr char kCsi[] = "\x1b[";
inline constexpr char kBeginFrame[] = "\x1b[?2026h";  // synchronized output
inline constexpr char kEndFrame[] = "\x1b[?2026l";
inline constexpr char kResetColours[] = "\x1b[0m";
inline constexpr char kClearScreen[] = "\x1b[H\x1b[2J";
inline constexpr char kHideCursor[] = "\x1b[?25l";
inline constexpr char kShowCursor[] = "\x1b[?25h";
inline constexpr char kBlockCursor[] = "\x1b[1 q";      // blinking block
inline constexpr char kUnderlineCursor[] = "\x1b[3 q";  // blinking underline
inline constexpr char kDefaultCursor[] = "\x1b[0 q";
// The Linux console has no DECSCUSR (it would print the final byte) but its
// own cursor-size sequence.
inline constexpr char kConsoleBlockCursor[] = "\x1b[?6c";
inline constexpr char kConsoleUnderlineCursor[] = "\x1b[?2c";
inline constexpr char kConsoleDefaultCursor[] = "\x1b[?0c";
// The kitty keyboard protocol, level 1: Esc, Alt and Ctrl combinations come
// as CSI code ; m u, so Esc needs no wait. Terminals without it ignore both.
inline constexpr char kKeyboardPush[] = "\x1b[>1u";
inline constexpr char kKeyboardPop[] = "\x1b[<u";
// Any-motion tracking with SGR coordinates. Basic and button-event tracking
// are asked for first: a terminal without any-motion tracking (older GNU
// screen) keeps the last mode it knows, so clicks and drags still arrive.
// All are switched off on the way out.
inline constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
inline constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

}  // namespace platform::term
