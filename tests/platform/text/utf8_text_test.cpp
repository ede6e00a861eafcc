#include "platform/text/utf8_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PrintableText, ControlBytesAreEscapedAndCharactersKept) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain name.ans", "plain name.ans"},
      {"\x1b[2J", "\\e[2J"},
      {"a\x9b"
       "31m",
       "a\\x9b31m"},  // a stray C1 byte
      {"a\xC2\x9B"
       "b",
       "a\\xc2\\x9bb"},  // C1 written in UTF-8
      {"tab\there\n", "tab\\x09here\\x0a"},
      {"del\x7f", "del\\x7f"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},  // letters stay
      {"\xE2\x96\x91", "\xE2\x96\x91"},
      {"caf\x82", "caf\\x82"},              // no UTF-8
      {"\xC3", "\\xc3"},                    // cut short
      {"\xC0\x80", "\\xc0\\x80"},           // longer form than needed
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate half
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
}

TEST(Utf8Text, WellFormedOrNot) {
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_TRUE(IsUtf8("abc\xC3\xA9\xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(IsUtf8("\xE0\x9F\xBF"));      // longer form than needed
  EXPECT_FALSE(IsUtf8("\x80"));
}

}  // namespace
}  // namespace platform
