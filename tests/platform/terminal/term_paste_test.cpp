// Bracketed pastes read whole, the clipboard sent as OSC 52, and the text
// turned between CP437 and UTF-8 on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/term_render.h"

namespace platform {
namespace {

// Flattens the events to one string so a single comparison checks their order, count and text: a
// paste becomes its text in brackets, a key a bare k whichever key it was. Events of other kinds
// leave no trace.
std::string PastesOf(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Kind::kPaste) out += "[" + e.key + "]";
    if (e.kind == InputEvent::Kind::kKey) out += "k";
  }
  return out;
}

// Each string is one read from the terminal, with nothing more waiting.
void FeedBursts(KeyDecoder& decoder, const std::vector<std::string>& bursts, int64_t nowMs = 0) {
  for (const std::string& burst : bursts) {
    for (char b : burst) decoder.Feed(uint8_t(b), nowMs);
    decoder.EndOfBurst();
  }
}

TEST(BracketedPaste, TheTextBetweenTheBracketsIsOnePasteAndNoKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    std::string want;
  };
  const Case cases[] = {
      {"plain", {"\x1b[200~hello\x1b[201~"}, "[hello]"},
      {"keys around it", {"a", "\x1b[200~b\x1b[201~", "c"}, "k[b]k"},
      {"escape sequences inside are text",
       {"\x1b[200~\x1b[31mR\x1bx\x1b[A\x1b[201~"},
       "[\x1b[31mR\x1bx\x1b[A]"},
      {"line ends kept", {"\x1b[200~a\rb\r\nc\x1b[201~"}, "[a\rb\r\nc]"},
      {"empty", {"\x1b[200~\x1b[201~"}, "[]"},
      {"over several reads", {"\x1b[200~ab", "c\x1b[2", "01~"}, "[abc]"},
      // An end marker with more of the same write behind it was pasted: what
      // follows it is text, not Esc, Alt+X and Y.
      {"an end marker inside is text",
       {"\x1b[200~z\x1b[201~\x1bxy\x1b[201~"},
       "[z\x1b[201~\x1bxy]"},
      {"an end marker inside, the paste's end in a later read",
       {"\x1b[200~z\x1b[201~\x1bs", "t\x1b[201~", "k"},
       "[z\x1b[201~\x1bst]k"},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    FeedBursts(decoder, c.bursts);
    decoder.Timeout(kEscapeWaitMs);
    EXPECT_EQ(PastesOf(decoder.TakeEvents()), c.want) << c.name;
  }
}

// Where no end of a read is told, a pause after the end marker ends the
// paste; one that held a marker ends, whole, at a pause too, and what comes
// after is keys again.
TEST(BracketedPaste, APauseEndsAPasteThatMayHaveEnded) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string want;
  };
  const Case cases[] = {
      {"end marker last", "\x1b[200~ab\x1b[201~", "[ab]k"},
      {"end marker held inside", "\x1b[200~a\x1b[201~b", "[a\x1b[201~b]k"},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    for (char b : c.bytes) decoder.Feed(uint8_t(b), 0);
    EXPECT_EQ(decoder.DeadlineMs(), kPasteEndWaitMs) << c.name;
    decoder.Timeout(kPasteEndWaitMs - 1);
    EXPECT_EQ(PastesOf(decoder.TakeEvents()), "") << c.name;
    decoder.Feed('x', kPasteEndWaitMs);
    EXPECT_EQ(PastesOf(decoder.TakeEvents()), c.want) << c.name;
  }
}

// A long paste comes in many reads with pauses longer than the Esc wait:
// it stays one paste, an ESC in it included.
TEST(BracketedPaste, PausesInsideAPasteDoNotEndIt) {
  KeyDecoder decoder;
  int64_t now = 0;
  FeedBursts(decoder, {"\x1b[200~ab\x1b"}, now);
  now += 500;
  decoder.Timeout(now);
  EXPECT_EQ(decoder.DeadlineMs(), -1);
  for (char b : std::string("[Ac\x1b[201~")) decoder.Feed(uint8_t(b), now += 100);
  decoder.EndOfBurst();
  EXPECT_EQ(PastesOf(decoder.TakeEvents()), "[ab\x1b[Ac]");
}

TEST(BracketedPaste, AnOversizedPasteKeepsItsFirstPartAndEndsWhereItEnds) {
  KeyDecoder decoder;
  for (char b : std::string("\x1b[200~")) decoder.Feed(uint8_t(b), 0);
  for (size_t i = 0; i < kMostPasteBytes + 10; ++i) decoder.Feed('x', 0);
  FeedBursts(decoder, {"\x1b[201~", "z"});
  std::vector<InputEvent> events = decoder.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, std::string(kMostPasteBytes, 'x'));
  EXPECT_EQ(events[1].key, "z");
}

TEST(Clipboard, TextTravelsAsUtf8BothWays) {
  // The explicit length 2 keeps the NUL in the second line, which comes out as a space. Each line
  // gains a line feed, the last one too.
  EXPECT_EQ(Utf8FromCp437Lines({std::string("\xdb\xb0", 2), std::string("a\0", 2)}), "█░\na \n");
  // Line ends and ESC pass unchanged, while the euro sign, which CP437 lacks, and the stray byte
  // ff together leave one question mark.
  EXPECT_EQ(Cp437FromUtf8("█▒ ab\r\n\x1b[1m€\xff"), "\xdb\xb1 ab\r\n\x1b[1m?");
}

TEST(Clipboard, Osc52CarriesTheTextInBase64) {
  struct Case {
    std::string text;
    std::string base64;
  };
  // Lengths of 3, 1 and 2 bytes cover each base64 padding; empty text still sends the sequence,
  // with nothing in it.
  const Case cases[] = {{"hi\n", "aGkK"}, {"a", "YQ=="}, {"ab", "YWI="}, {"", ""}};
  for (const Case& c : cases) {
    std::string out;
    term::RenderClipboard(c.text, out);
    EXPECT_EQ(out, "\x1b]52;c;" + c.base64 + "\x1b\\") << c.text;
  }
}

TEST(Clipboard, BracketsAreOnWhileTheProgramTakesPastesAndOffAfter) {
  term::TerminalSetup setup;
  std::string enter;
  std::string leave;
  term::RenderEnter(setup, enter);
  term::RenderLeave(setup, 25, leave);
  // With the flag at its default, leaving must not switch off a mode that entering never switched
  // on.
  EXPECT_EQ(enter.find("\x1b[?2004h"), std::string::npos);
  EXPECT_EQ(leave.find("\x1b[?2004l"), std::string::npos);
  setup.bracketedPaste = true;
  enter.clear();
  leave.clear();
  term::RenderEnter(setup, enter);
  term::RenderLeave(setup, 25, leave);
  EXPECT_NE(enter.find("\x1b[?2004h"), std::string::npos);
  EXPECT_NE(leave.find("\x1b[?2004l"), std::string::npos);
}

}  // namespace
}  // namespace platform
