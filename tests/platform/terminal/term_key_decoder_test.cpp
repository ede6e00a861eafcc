/*
 * Feeds terminal byte sequences to KeyDecoder and checks the key and mouse events that come out.
 * Bytes go in through Feed with a time in milliseconds, Timeout tells the decoder how late it is,
 * and TakeEvents hands over what has been decoded so far and leaves the queue empty. Times are
 * plain numbers passed by the tests, so a wait can be checked one millisecond before its end and
 * exactly at it, without a clock. The first tests use tables and one burst per decoder; the later
 * ones drive a decoder step by step, since held buttons, a held Esc and expected answers carry
 * over from one call to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/text/scan_codes.h"

namespace platform {
namespace {

// Feeds `bytes` as one burst at time 0, then lets the Esc wait run out.
std::vector<InputEvent> Decode(const std::string& bytes) {
  KeyDecoder decoder;
  // The cast keeps bytes above 127 positive where char is signed: 0xc3 goes in as 195, not -61.
  for (char c : bytes) decoder.Feed(uint8_t(c), 0);
  // The bytes came at time 0, so this is exactly the end of the wait. Without it, input that could
  // still grow, such as a lone ESC, ESC O or ESC [, would give no event.
  decoder.Timeout(kEscapeWaitMs);
  return decoder.TakeEvents();
}

// Writes each key as its character codes in decimal, closed by a bar, so that one string
// comparison checks number, order and content. Up gives "0 72 | ", the letter x gives "120 | ",
// and no events give an empty string.
std::string Keys(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    if (e.kind != InputEvent::Kind::kKey) {
      out += "<mouse>";
      continue;
    }
    // Going through unsigned char makes a key such as char(130) print as 130 rather than -126. The
    // zero in front of an extended key is printed too, which tells "0 72" from a typed 'H', "72".
    for (unsigned char c : e.key) out += std::to_string(c) + " ";
    out += "| ";
  }
  return out;
}

// An extended key is two characters, a zero and then the code. The braces list both characters;
// Key(1, c) in the table below, with parentheses, is the single character c.
Key Ext(int scan) { return Key{'\0', char(scan)}; }

struct Case {
  const char* name;
  // A literal converts to std::string only up to its first zero byte, hence std::string(1, '\0')
  // for Ctrl+@. Some literals are split after \x1b because a hex escape takes in all hex digits
  // that follow: "\x1ba" would be one escape, not ESC and 'a'.
  std::string bytes;
  // Where a sequence carries a modifier number, it is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4.
  // So 5 is Ctrl, and 7 is 1 + 2 + 4, Ctrl with Alt, which is to give the Alt key. In the kitty
  // rows Caps Lock adds 64: 69 is 1 + 4 + 64 and must still be Ctrl+C.
  Key key;
};

// Every sequence of the terminal notes, in xterm, tmux/screen, rxvt and
// Linux console forms, with the key the PC keyboard would give.
const Case kSequences[] = {
    {"up", "\x1b[A", Ext(72)},
    {"down", "\x1b[B", Ext(80)},
    {"right", "\x1b[C", Ext(77)},
    {"left", "\x1b[D", Ext(75)},
    {"up ss3", "\x1bOA", Ext(72)},
    {"down ss3", "\x1bOB", Ext(80)},
    {"right ss3", "\x1bOC", Ext(77)},
    {"left ss3", "\x1bOD", Ext(75)},
    {"home", "\x1b[H", Ext(71)},
    {"end", "\x1b[F", Ext(79)},
    {"home ss3", "\x1bOH", Ext(71)},
    {"end ss3", "\x1bOF", Ext(79)},
    {"home vt", "\x1b[1~", Ext(71)},
    {"end vt", "\x1b[4~", Ext(79)},
    {"home rxvt", "\x1b[7~", Ext(71)},
    {"end rxvt", "\x1b[8~", Ext(79)},
    {"ins", "\x1b[2~", Ext(82)},
    {"del", "\x1b[3~", Ext(83)},
    {"pgup", "\x1b[5~", Ext(73)},
    {"pgdn", "\x1b[6~", Ext(81)},
    {"f1 ss3", "\x1bOP", Ext(59)},
    {"f2 ss3", "\x1bOQ", Ext(60)},
    {"f3 ss3", "\x1bOR", Ext(61)},
    {"f4 ss3", "\x1bOS", Ext(62)},
    {"f1 vt", "\x1b[11~", Ext(59)},
    {"f2 vt", "\x1b[12~", Ext(60)},
    {"f3 vt", "\x1b[13~", Ext(61)},
    {"f4 vt", "\x1b[14~", Ext(62)},
    {"f1 console", "\x1b[[A", Ext(59)},
    {"f2 console", "\x1b[[B", Ext(60)},
    {"f3 console", "\x1b[[C", Ext(61)},
    {"f4 console", "\x1b[[D", Ext(62)},
    {"f5 console", "\x1b[[E", Ext(63)},
    {"f5", "\x1b[15~", Ext(63)},
    {"f6", "\x1b[17~", Ext(64)},
    {"f7", "\x1b[18~", Ext(65)},
    {"f8", "\x1b[19~", Ext(66)},
    {"f9", "\x1b[20~", Ext(67)},
    {"f10", "\x1b[21~", Ext(68)},
    {"f11", "\x1b[23~", Ext(133)},
    {"f12", "\x1b[24~", Ext(134)},
    {"ctrl left", "\x1b[1;5D", Ext(115)},
    {"ctrl right", "\x1b[1;5C", Ext(116)},
    {"ctrl home", "\x1b[1;5H", Ext(119)},
    {"ctrl end", "\x1b[1;5F", Ext(117)},
    {"ctrl pgup", "\x1b[5;5~", Ext(132)},
    {"ctrl pgdn", "\x1b[6;5~", Ext(118)},
    {"shift up is up", "\x1b[1;2A", Ext(72)},
    {"alt left", "\x1b[1;3D", Ext(155)},
    {"ctrl alt left is alt left", "\x1b[1;7D", Ext(155)},
    {"shift f1 xterm", "\x1b[1;2P", Ext(84)},
    {"ctrl f5", "\x1b[15;5~", Ext(98)},
    {"alt f10", "\x1b[21;3~", Ext(113)},
    {"shift f12", "\x1b[24;2~", Ext(136)},
    {"shift tab", "\x1b[Z", Ext(15)},
    {"rxvt ctrl left", "\x1bOd", Ext(115)},
    {"rxvt ctrl up", "\x1bOa", Ext(141)},
    {"rxvt shift right", "\x1b[c", Ext(77)},
    {"rxvt ctrl home", "\x1b[7^", Ext(119)},
    {"rxvt ctrl pgdn", "\x1b[6^", Ext(118)},
    {"rxvt shift del", "\x1b[3$", Ext(83)},
    {"rxvt shift f3", "\x1b[13$", Ext(86)},
    {"alt q", "\x1bq", Ext(16)},
    {"alt p", "\x1bp", Ext(25)},
    {"alt a",
     "\x1b"
     "a",
     Ext(30)},
    {"alt l", "\x1bl", Ext(38)},
    {"alt z", "\x1bz", Ext(44)},
    {"alt m", "\x1bm", Ext(50)},
    {"alt x", "\x1bx", Ext(45)},
    {"alt shift s", "\x1bS", Ext(31)},
    {"alt shift o waits", "\x1bO", Ext(24)},
    {"alt 1",
     "\x1b"
     "1",
     Ext(120)},
    {"alt 0",
     "\x1b"
     "0",
     Ext(129)},
    {"alt [ waits", "\x1b[", Ext(26)},
    {"alt backspace del", "\x1b\x7f", Ext(14)},
    {"alt backspace bs", "\x1b\b", Ext(14)},
    {"lone esc", "\x1b", Key(1, 27)},
    {"enter", "\r", Key(1, 13)},
    {"enter as lf", "\n", Key(1, 13)},
    {"backspace del", "\x7f", Key(1, 8)},
    {"backspace bs", "\b", Key(1, 8)},
    {"tab", "\t", Key(1, 9)},
    {"ctrl c", "\x03", Key(1, 3)},
    {"ctrl z", "\x1a", Key(1, 26)},
    {"ctrl s", "\x13", Key(1, 19)},
    {"ctrl q", "\x11", Key(1, 17)},
    {"ctrl backslash", "\x1c", Key(1, 28)},
    {"ctrl at", std::string(1, '\0'), Ext(3)},
    {"letter", "a", Key(1, 'a')},
    {"utf8 two bytes", "\xc3\xa9", Key(1, char(130))},        // é
    {"utf8 three bytes", "\xe2\x96\x91", Key(1, char(176))},  // ░
    {"utf8 smiley", "\xe2\x98\xba", Key(1, char(1))},         // ☺
    {"utf8 house", "\xe2\x8c\x82", Key(1, char(127))},        // ⌂
    {"utf8 nbsp", "\xc2\xa0", Key(1, char(255))},
    // The kitty keyboard protocol (level 1).
    {"kitty esc", "\x1b[27u", Key(1, 27)},
    {"kitty alt a", "\x1b[97;3u", Ext(30)},
    {"kitty alt backspace", "\x1b[127;3u", Ext(14)},
    {"kitty alt shift o", "\x1b[111;4u", Ext(24)},
    {"kitty alt esc", "\x1b[27;3u", Ext(1)},
    {"kitty ctrl c", "\x1b[99;5u", Key(1, 3)},
    {"kitty ctrl c with caps lock", "\x1b[99;69u", Key(1, 3)},
    {"kitty ctrl backslash", "\x1b[92;5u", Key(1, 28)},
    {"kitty keypad digit", "\x1b[57399u", Key(1, '0')},
    {"kitty keypad enter", "\x1b[57414u", Key(1, 13)},
    {"kitty keypad ctrl up", "\x1b[57419;5u", Ext(141)},
    {"kitty text", "\x1b[233u", Key(1, char(130))},
};

TEST(TermKeyDecoder, EverySequenceGivesItsKey) {
  for (const Case& c : kSequences) {
    std::vector<InputEvent> events = Decode(c.bytes);
    // ASSERT leaves the test at once, which keeps events[0] below from reading an empty vector. It
    // also means that the cases after a failing one are not run, while a failed EXPECT goes on.
    ASSERT_EQ(events.size(), 1u) << c.name << ": " << Keys(events);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::kKey) << c.name;
    EXPECT_EQ(events[0].key, c.key) << c.name << ": " << Keys(events);
  }
}

TEST(TermKeyDecoder, SequencesInOneBurstStaySeparate) {
  // Each sequence has to stop at its own last byte: the x after ESC O P is typed as 120 and not
  // swallowed, and in ESC [ [ E the second '[' does not end the sequence, the E does.
  EXPECT_EQ(Keys(Decode("\x1b[A\x1bOPx\x1b[6~\x1b[[E")), "0 72 | 0 59 | 120 | 0 81 | 0 63 | ");
}

TEST(TermKeyDecoder, RxvtShiftFormEndsTheSequence) {
  // Here '$' is the last byte, so the 'a' is a key of its own. In a mode answer such as ESC [ ?
  // 1036 ; 2 $ y the same '$' is followed by one more byte that belongs to the sequence.
  EXPECT_EQ(Keys(Decode("\x1b[2$a")), "0 82 | 97 | ");
}

TEST(TermKeyDecoder, UnknownSequencesAndUnmappedCharactersTypeNothing) {
  // Well formed and complete, but number 99 stands for no key; the whole sequence is dropped, with
  // none of its characters typed.
  EXPECT_EQ(Keys(Decode("\x1b[99~")), "");
  EXPECT_EQ(Keys(Decode("\x1b[?1;2c")), "");    // a device attribute reply
  EXPECT_EQ(Keys(Decode("\xe4\xb8\xad")), "");  // a CJK character
  EXPECT_EQ(Keys(Decode("\xff"
                        "a")),
            "97 | ");  // not UTF-8
  // 0xc3 announces a second byte, and 'a' cannot be one. Only the broken start is dropped; the 'a'
  // still counts.
  EXPECT_EQ(Keys(Decode("\xc3"
                        "a")),
            "97 | ");                       // cut-off character
  // The wait runs out in the middle of the parameters and the rest is thrown away. A bare ESC [ is
  // different: the table above has it become Alt+[.
  EXPECT_EQ(Keys(Decode("\x1b[1;5")), "");  // cut-off sequence
}

TEST(TermKeyDecoder, AltWithoutCodeIsEscThenTheKey) {
  EXPECT_EQ(Keys(Decode("\x1b\r")), "27 | 13 | ");
  // Two Escs in one burst are two keys, not Alt+Esc; the code for that, Ext(1), comes from the
  // kitty form in the table.
  EXPECT_EQ(Keys(Decode("\x1b\x1b")), "27 | 27 | ");
  // The second ESC must stay free to begin a sequence: the first counts as Esc, and the second
  // goes with "[A" to make Up.
  EXPECT_EQ(Keys(Decode("\x1b\x1b[A")), "27 | 0 72 | ");
}

TEST(TermKeyDecoder, EscWaitsForTheRestOfASequence) {
  KeyDecoder d;
  d.Feed(27, 1000);
  // The deadline is a point in time, not a length: the time of the byte plus the wait.
  EXPECT_EQ(d.DeadlineMs(), 1000 + kEscapeWaitMs);
  d.Timeout(1000 + kEscapeWaitMs - 1);
  EXPECT_TRUE(d.TakeEvents().empty());
  d.Feed('[', 1000 + kEscapeWaitMs - 1);  // still in time: a sequence
  // This is past the deadline set by the ESC, yet it completes the arrow, so the '[' must have
  // moved the deadline on.
  d.Feed('A', 1000 + kEscapeWaitMs + 5);
  EXPECT_EQ(Keys(d.TakeEvents()), "0 72 | ");
  // -1 means that nothing is pending and no Timeout is needed.
  EXPECT_EQ(d.DeadlineMs(), -1);
}

TEST(TermKeyDecoder, EscAloneBecomesEscAfterTheWait) {
  KeyDecoder d;
  d.Feed(27, 1000);
  // The deadline itself already counts as over; one millisecond earlier, as in the test above,
  // nothing comes out.
  d.Timeout(1000 + kEscapeWaitMs);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | ");
  EXPECT_EQ(d.DeadlineMs(), -1);
}

TEST(TermKeyDecoder, KeyAfterTheWaitIsNotPartOfTheSequence) {
  KeyDecoder d;
  d.Feed(27, 1000);
  // Timeout is not called here, so Feed has to notice by itself that the wait is over and give out
  // the Esc before it takes the new byte.
  d.Feed('[', 1000 + kEscapeWaitMs);  // too late: Esc, then '[' typed
  d.Feed('A', 1000 + kEscapeWaitMs);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | 91 | 65 | ");
  d.Feed(27, 2000);
  d.Feed('x', 2000 + kEscapeWaitMs + 10);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | 120 | ");
}

struct MouseCase {
  const char* name;
  std::string bytes;
  // Counted from 0, while the reports count from 1: 10;5 gives column 9, row 4.
  int column, row;
  // The left button's state after the report. In the older ESC [ M form each value is a character
  // offset by 32: '!' is 33, so position 1 and column 0, and '#' is 35, so button value 3, a
  // release.
  bool held;
};

TEST(TermKeyDecoder, SgrMouseReports) {
  // Run in order on one decoder: the held state carries from one to the next.
  const MouseCase cases[] = {
      {"motion, no button", "\x1b[<35;10;5M", 9, 4, false},
      {"left press", "\x1b[<0;11;5M", 10, 4, true},
      {"drag", "\x1b[<32;12;6M", 11, 5, true},
      {"wheel while held", "\x1b[<64;12;6M", 11, 5, true},
      {"left release", "\x1b[<0;12;6m", 11, 5, false},
      {"wheel is no click", "\x1b[<65;1;1M", 0, 0, false},
      {"right press is no click", "\x1b[<2;80;25M", 79, 24, false},
      {"ctrl left press", "\x1b[<16;3;3M", 2, 2, true},
      {"motion without button ends the hold", "\x1b[<35;4;3M", 3, 2, false},
      {"x10 left press", "\x1b[M !!", 0, 0, true},
      {"x10 release", "\x1b[M#\"\"", 1, 1, false},
  };
  KeyDecoder d;
  for (const MouseCase& c : cases) {
    // No Timeout is needed, as a report is complete with its last byte.
    for (char ch : c.bytes) d.Feed(uint8_t(ch), 0);
    std::vector<InputEvent> events = d.TakeEvents();
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].kind, InputEvent::Kind::kMouse) << c.name;
    EXPECT_EQ(events[0].column, c.column) << c.name;
    EXPECT_EQ(events[0].row, c.row) << c.name;
    EXPECT_EQ(events[0].leftHeld, c.held) << c.name;
  }
}

// With the cell's size known, SGR reports are in pixels (from 1, as cells
// are): the cell and its half come out, and the right button counts too.
TEST(TermKeyDecoder, SgrPixelReportsGiveTheHalfCell) {
  const struct {
    const char* name;
    std::string bytes;
    // Worked out from pixels with cells of 8 by 16: x 17 is (17 - 1) / 8 = column 2. y 40 is 39
    // pixels down, row 2 with 7 left over, the upper half (0); y 41 leaves 8 over, the lower half
    // (1).
    int column, row, half;
    bool left, right;
  } cases[] = {
      {"left press, upper half", "\x1b[<0;17;40M", 2, 2, 0, true, false},
      {"drag to the lower half", "\x1b[<32;17;41M", 2, 2, 1, true, false},
      {"left release", "\x1b[<0;17;41m", 2, 2, 1, false, false},
      {"right press", "\x1b[<2;9;57M", 1, 3, 1, false, true},
      {"right drag", "\x1b[<34;1;1M", 0, 0, 0, false, true},
      {"right release", "\x1b[<2;1;1m", 0, 0, 0, false, false},
  };
  KeyDecoder d;
  d.SetPixelCell(8, 16);
  for (const auto& c : cases) {
    for (char ch : c.bytes) d.Feed(uint8_t(ch), 0);
    std::vector<InputEvent> events = d.TakeEvents();
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].column, c.column) << c.name;
    EXPECT_EQ(events[0].row, c.row) << c.name;
    EXPECT_EQ(events[0].half, c.half) << c.name;
    EXPECT_EQ(events[0].leftHeld, c.left) << c.name;
    EXPECT_EQ(events[0].rightHeld, c.right) << c.name;
  }
  // A fresh decoder without SetPixelCell takes the same bytes as cells: 17 is column 16, and half
  // is -1 because cells cannot tell it.
  KeyDecoder cells;
  for (char ch : std::string("\x1b[<0;17;40M")) cells.Feed(uint8_t(ch), 0);
  std::vector<InputEvent> events = cells.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].column, 16) << "without a cell size reports are cells";
  EXPECT_EQ(events[0].half, -1);
}

TEST(TermKeyDecoder, WheelReportsCountNotches) {
  const struct {
    const char* name;
    std::string bytes;
    // Up is -1 and down is 1. Ctrl adds 16 to the button number, so 80 is 64 + 16 and still wheel
    // up. The other reports must give a mouse event all the same, with wheel 0.
    int wheel;
  } cases[] = {
      {"wheel up", "\x1b[<64;3;4M", -1},           {"wheel down", "\x1b[<65;3;4M", 1},
      {"wheel up with Ctrl", "\x1b[<80;3;4M", -1}, {"wheel left is no notch", "\x1b[<66;3;4M", 0},
      {"motion is no notch", "\x1b[<35;3;4M", 0},
  };
  for (const auto& c : cases) {
    std::vector<InputEvent> events = Decode(c.bytes);
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].kind, InputEvent::Kind::kMouse) << c.name;
    EXPECT_EQ(events[0].wheel, c.wheel) << c.name;
    EXPECT_EQ(events[0].row, 3) << c.name;
  }
}

// Answers to the start-up questions that come too late are no keys.
TEST(TermKeyDecoder, LateAnswersAndControlStringsTypeNothing) {
  EXPECT_EQ(Keys(Decode("\x1bP1$r2 q\x1b\\x")), "120 | ");              // DECRQSS
  EXPECT_EQ(Keys(Decode("\x1bP1$r0;38:2::1:2:3m\x1b\\")), "");          // DECRQSS SGR
  EXPECT_EQ(Keys(Decode("\x1b]4;1;rgb:cdcd/0000/0000\ax")), "120 | ");  // OSC, BEL
  EXPECT_EQ(Keys(Decode("\x1b[?1036;2$y")), "");                        // DECRQM
  EXPECT_EQ(Keys(Decode("\x1b_Gi=1;OK\x1b\\")), "");                    // APC
  // ESC P alone is Alt+P, typed; a string cut off by a sequence ends there.
  EXPECT_EQ(Keys(Decode("\x1bP")), "0 25 | ");
  EXPECT_EQ(Keys(Decode("\x1bP1$r\x1b[A")), "0 72 | ");
}

// Esc and then a key within the second: Alt with that key.
TEST(TermKeyDecoder, EscPrefixMakesTheNextKeyAnAltKey) {
  const struct {
    const char* name;
    std::string second;  // bytes typed 300 ms after the Esc
    std::string keys;
  } cases[] = {
      {"letter", "x", "0 45 | "},
      {"capital", "C", "0 46 | "},
      {"digit", "1", "0 120 | "},
      {"Esc twice: Esc at once", "\x1b", "27 | "},
      {"no Alt code: Esc, then the key", "!", "27 | 33 | "},
      {"extended key: Esc, then the key", "\x1b[A", "27 | 0 72 | "},
      {"accented letter: Esc, then the letter", "\xc3\xa9", "27 | 130 | "},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.SetEscapePrefix(true);
    d.Feed(27, 1000);
    d.Timeout(1000 + kEscapeWaitMs);
    EXPECT_TRUE(d.TakeEvents().empty()) << c.name << ": Esc waits for its key";
    // The longer wait is counted from the Esc at 1000, not from the Timeout call that ended the
    // short one.
    EXPECT_EQ(d.DeadlineMs(), 1000 + kEscapePrefixMs) << c.name;
    for (char ch : c.second) d.Feed(uint8_t(ch), 1300);
    // Gives a second Esc its short wait as well, since it might begin a sequence. Two Escs typed
    // apart then give one "27 | ", unlike two in one burst with the prefix off.
    d.Timeout(1300 + kEscapeWaitMs);
    EXPECT_EQ(Keys(d.TakeEvents()), c.keys) << c.name;
    EXPECT_EQ(d.DeadlineMs(), -1) << c.name;
  }
}

TEST(TermKeyDecoder, EscAloneCountsOnceTheSecondHasPassed) {
  KeyDecoder d;
  d.SetEscapePrefix(true);
  d.Feed(27, 1000);
  d.Timeout(1000 + kEscapePrefixMs - 1);
  EXPECT_TRUE(d.TakeEvents().empty());
  // This ESC begins a mouse report; taken for a second typed Esc, it would give out the held one
  // too early.
  d.Feed('\x1b', 1000 + kEscapePrefixMs - 1);  // mouse reports do not end the wait
  for (char ch : std::string("[<35;4;3M")) d.Feed(uint8_t(ch), 1000 + kEscapePrefixMs - 1);
  std::vector<InputEvent> events = d.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::kMouse);
  d.Timeout(1000 + kEscapePrefixMs);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | ");
  // The Esc has already been given out, so x is plain 120 and not Alt+X, "0 45".
  d.Feed('x', 1000 + kEscapePrefixMs + 10);
  EXPECT_EQ(Keys(d.TakeEvents()), "120 | ");
}

// The kitty keyboard protocol's Esc cannot be the start of anything: it
// counts at once even where Esc then a key stands for Alt, and lets go of
// an Esc held before it.
TEST(TermKeyDecoder, KittyEscActsAtOnce) {
  KeyDecoder d;
  d.SetEscapePrefix(true);
  for (char ch : std::string("\x1b[27u")) d.Feed(uint8_t(ch), 5000);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | ");
  EXPECT_EQ(d.DeadlineMs(), -1);
  // Within the time in which a held Esc would have made this Alt+S, "0 31"; it has to come out as
  // a plain 's'.
  d.Feed('s', 5200);
  EXPECT_EQ(Keys(d.TakeEvents()), "115 | ");
  d.Feed(27, 6000);
  d.Timeout(6000 + kEscapeWaitMs);
  for (char ch : std::string("\x1b[27u")) d.Feed(uint8_t(ch), 6100);
  // Both count here, the held Esc and the kitty one, whereas a plain Esc typed twice with the
  // prefix on gives only one.
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | 27 | ");
}

// Leaving the canvas for a dialog, an Esc held for the key after it counts
// at once; with the prefix off, Esc waits only for the rest of a burst.
TEST(TermKeyDecoder, EscWithoutThePrefixWaitsOnlyForTheBurst) {
  KeyDecoder d;
  d.SetEscapePrefix(true);
  d.Feed(27, 1000);
  d.Timeout(1000 + kEscapeWaitMs);
  EXPECT_TRUE(d.TakeEvents().empty());
  // The call itself gives out the held Esc: the next line finds it with no Feed or Timeout in
  // between.
  d.SetEscapePrefix(false);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | ");
  EXPECT_EQ(d.DeadlineMs(), -1);
  d.Feed(27, 2000);
  EXPECT_EQ(d.DeadlineMs(), 2000 + kEscapeWaitMs);
  d.Timeout(2000 + kEscapeWaitMs - 1);
  EXPECT_TRUE(d.TakeEvents().empty());
  d.Timeout(2000 + kEscapeWaitMs);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | ");
  d.Feed(27, 3000);  // a terminal's Alt+X: ESC and x in one burst
  d.Feed('x', 3000 + kEscapeWaitMs - 1);
  EXPECT_EQ(Keys(d.TakeEvents()), "0 45 | ");
}

// Answers to this run's questions that come after the question window, cut
// into parts 30 ms apart, type nothing; the attributes answer, which comes
// last, ends the expecting, and keys typed afterwards count as ever.
TEST(TermKeyDecoder, LateAnswersCutByPausesAreSwallowed) {
  const struct {
    const char* name;
    std::vector<std::string> parts;
  } cases[] = {
      {"mode answer after its ESC", {"\x1b", "[?1002;2$y"}},
      {"mode answer after ESC [", {"\x1b[", "?1002;2$y"}},
      {"mode answer in its number", {"\x1b[?10", "02;2", "$y"}},
      {"two mode answers", {"\x1b[?1002;2$y\x1b[?10", "06;2$y"}},
      {"cursor style after ESC P", {"\x1bP", "1$r2 q\x1b\\"}},
      {"cursor style before its ST", {"\x1bP1$r2 q\x1b", "\\"}},
      {"colour read back", {"\x1bP1$r0;38:2::1:2:3", "m\x1b\\"}},
      {"picture answer", {"\x1b_Gi=3713", ";OK\x1b\\"}},
      {"cell size answer", {"\x1b[6;1", "7;8t"}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.ExpectAnswers(10000);
    int64_t t = 1000;
    for (const std::string& part : c.parts) {
      for (char ch : part) d.Feed(uint8_t(ch), t);
      // Lets the decoder see the pause, up to one millisecond before the next part. What it holds
      // must neither be typed nor forgotten here, or the next part would come out as keys.
      d.Timeout(t + 29);
      t += 30;
    }
    // t has already moved 30 past the last part. With two parts they come at 1000 and 1030, and t
    // is now 1060.
    d.Timeout(t + kLateAnswerWaitMs);
    EXPECT_EQ(Keys(d.TakeEvents()), "") << c.name;
    // The attributes answer is itself cut in two, 30 ms apart, and must still be recognised as the
    // one that ends the expecting.
    for (char ch : std::string("\x1b[?6")) d.Feed(uint8_t(ch), t + 300);
    for (char ch : std::string("2;22c")) d.Feed(uint8_t(ch), t + 330);
    EXPECT_FALSE(d.AnswersExpected(t + 330)) << c.name;
    // Esc and '[' typed 100 ms apart must be two keys again, not the start of another answer.
    d.Feed(27, t + 400);
    d.Timeout(t + 400 + kEscapeWaitMs);
    d.Feed('[', t + 500);
    d.Timeout(t + 500 + kEscapeWaitMs);
    EXPECT_EQ(Keys(d.TakeEvents()), "27 | 91 | ") << c.name;
  }
}

// Two sets of questions unanswered (the player's, then the backend's): the
// first attributes answer does not end the expecting, the second does.
TEST(TermKeyDecoder, EachSetOfQuestionsEndsWithItsOwnAttributesAnswer) {
  KeyDecoder d;
  // The second argument is the number of attributes answers to wait for; in the test above,
  // without it, one was enough.
  d.ExpectAnswers(10000, 2);
  for (char ch : std::string("\x1b[?62c")) d.Feed(uint8_t(ch), 1000);
  EXPECT_TRUE(d.AnswersExpected(1000));
  // A mode answer cut by a 100 ms pause between the two attributes answers: it is swallowed only
  // if the expecting outlived the first of them.
  for (char ch : std::string("\x1b[?1002")) d.Feed(uint8_t(ch), 1100);
  for (char ch : std::string(";2$y\x1b[?62c")) d.Feed(uint8_t(ch), 1200);
  EXPECT_FALSE(d.AnswersExpected(1200));
  EXPECT_EQ(Keys(d.TakeEvents()), "");
}

// Expecting answers, a lone Esc still counts, only later; once the time for
// answers is over, a cut sequence is what it was before.
TEST(TermKeyDecoder, EscWhileAnswersMayComeWaitsLonger) {
  KeyDecoder d;
  d.ExpectAnswers(10000);
  d.Feed(27, 1000);
  EXPECT_EQ(d.DeadlineMs(), 1000 + kLateAnswerWaitMs);
  d.Timeout(1000 + kEscapeWaitMs);
  EXPECT_TRUE(d.TakeEvents().empty());
  d.Timeout(1000 + kLateAnswerWaitMs);
  EXPECT_EQ(Keys(d.TakeEvents()), "27 | ");
  // No attributes answer has come, so only the time, 20000 against the limit of 10000, has ended
  // the expecting. The cut sequence is dropped after the short wait, and the 'y' that could have
  // ended a mode answer is typed.
  for (char ch : std::string("\x1b[?10")) d.Feed(uint8_t(ch), 20000);
  d.Timeout(20000 + kEscapeWaitMs);
  d.Feed('y', 20100);
  EXPECT_EQ(Keys(d.TakeEvents()), "121 | ");
}

}  // namespace
}  // namespace platform
