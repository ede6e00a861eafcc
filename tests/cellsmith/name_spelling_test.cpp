/*
 * Checks file name conversion in both directions, between CP437 bytes as typed or shown in a
 * dialog and the UTF-8 spelling on disk, with one table of cases for each direction. The locale
 * decides whether anything is converted, so a case sets the locale first and calls the conversion
 * afterwards. Bytes that do not fit the conversion come back unchanged rather than as an error.
 */
#include "cellsmith/formats/name_spelling.h"

#include <gtest/gtest.h>

#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

TEST(NameSpelling, TypedLettersBecomeUtf8OnlyInAUtf8Locale) {
  const struct {
    const char* lang;
    const char* typed;
    const char* onDisk;
  } cases[] = {
      {"C.UTF-8", "caf\x82", "caf\xC3\xA9"},
      {"C.UTF-8", "plain.ans", "plain.ans"},
      {"C.UTF-8", "\x9B\xE1", "\xC2\xA2\xC3\x9F"},  // cent sign, sharp s
      {"C.UTF-8",
       "a\xFF"
       "b",
       "a\xC2\xA0"
       "b"},                                      // the no-break space
      {"C.UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},  // UTF-8 already: as it is
      {"de_DE.UTF-8@euro", "caf\x82", "caf\xC3\xA9"},
      {"C", "caf\x82", "caf\x82"},
      {"POSIX", "caf\x82", "caf\x82"},
      {"en_US.ISO-8859-1", "caf\x82", "caf\x82"},
  };
  for (const auto& c : cases) {
    // Built inside the loop so that it lasts for one case: the byte 0x82 becomes C3 A9 under
    // C.UTF-8 but stays 0x82 under C.
    testing::LocaleFor locale(c.lang);
    EXPECT_EQ(FileSystemName(c.typed), c.onDisk) << c.lang << " " << c.typed;
  }
}

TEST(NameSpelling, NamesFromTheFileSystemAreShownInCp437WhereItHasTheirLetters) {
  const struct {
    const char* lang;
    const char* onDisk;
    const char* shown;
  } cases[] = {
      {"C.UTF-8", "caf\xC3\xA9", "caf\x82"},
      {"C.UTF-8", "\xE2\x96\x91", "\xB0"},  // light shade
      {"C.UTF-8",
       "\xE6\x97\xA5"
       "x",
       "\xE6\x97\xA5"
       "x"},                                        // no CP437 letter
      {"C.UTF-8", "\xE2\x98\xBA", "\xE2\x98\xBA"},  // a control code's picture
      {"C.UTF-8", "caf\x82", "caf\x82"},            // no UTF-8
      {"C", "caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    testing::LocaleFor locale(c.lang);
    EXPECT_EQ(DialogName(c.onDisk), c.shown) << c.lang << " " << c.onDisk;
  }
}

}  // namespace
}  // namespace cellsmith
