/*
 * Runs the save dialog with scripted keys against a temporary directory and checks the files
 * written, the document afterwards and the cells on the screen. A script goes through the dialog's
 * steps in order: a key for the format, the name ended by Enter, the extension ended by Enter.
 * Tests of the outcome use the fixture's Save and expect true; tests that look at a field or an
 * error box let the keys run out and expect RunDialog to give false. The canvas starts with a
 * single yellow-on-blue A, from which the expected file sizes follow.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/thedraw_format.h"
#include "platform/files/dos_errors.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::Script;
using platform::headless::Session;
using testing::ReadBytes;
using testing::RunDialog;
using testing::TempDir;

// Starts each test from a reset editor with one cell drawn, in an empty directory of its own.
// Since the directory is new, FileCount counts just what the test and the dialog put there.
class SaveDialogTest : public ::testing::Test {
 protected:
  SaveDialogTest() {
    testing::ResetEditor();
    testing::SetCell(0, 0, 'A', 0x1E);
  }
  // Gives true when the dialog closed by itself, and false when the script ended while it still
  // waited for a key.
  bool Save(const Script& script) {
    Session session(script);
    return RunDialog([&] { SaveDialog(testing::Doc(), testing::Session()); });
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_.File(name)); }
  int FileCount() { return testing::FileCount(dir_.path()); }
  TempDir dir_;
  // Built from dir_.path(), so it must stay declared after dir_. Members are destroyed in reverse
  // order, so this one also goes before the directory it refers to.
  testing::InDirectory in_{dir_.path()};
};

// The sizes follow from one line holding one A. Binary stores 80 cells of 2 bytes, 160 in all;
// plain text is the A and a two-byte line end, 3; ANSI is 8 bytes of reset and clear, 10 of
// colour, the A, and 6 of reset and line end, 25.
TEST_F(SaveDialogTest, FormatKeysChooseTheWriterAndItsExtension) {
  const struct {
    const char* key;
    const char* file;
    size_t size;
  } cases[] = {
      {"\r", "ART.BIN", 160}, {"b", "ART.BIN", 160}, {"I", "ART.ASC", 3}, {"u", "ART.ANS", 39},
      {"a", "ART.ANS", 25},   {"T", "ART.TD", 373},  {"X", "ART.XB", 20},
  };
  for (const auto& c : cases) {
    testing::Doc().fileName = "ART";
    // Several cases write the same name, so the old file goes first; otherwise Exists could be
    // satisfied by the pass before.
    std::filesystem::remove_all(dir_.File(c.file));
    // Keys that are not choices are ignored first.
    ASSERT_TRUE(Save(Script{}.Keys("q ").Ext(ScanCode::F1).Keys(c.key).Keys("\r\r"))) << c.key;
    ASSERT_TRUE(Exists(c.file)) << c.key;
    EXPECT_EQ(ReadBytes(dir_.File(c.file)).size(), c.size) << c.key;
    EXPECT_EQ(testing::Doc().fileName, "ART");
  }
  // This reads what the "a" case left behind. It has to come after the "u" case in the table,
  // because both write ART.ANS and the later one stays on disk.
  EXPECT_EQ(ReadBytes(dir_.File("ART.ANS")), EncodeAnsi(testing::Doc().canvas));
}

// With a file loaded, Enter at each step saves that file again in its own
// format; new art still starts on Binary.
TEST_F(SaveDialogTest, EnterAtEachStepSavesTheFileInHandAsItWas) {
  const struct {
    const char* inHand;  // "" for new art
    const char* file;
    size_t size;
  } cases[] = {
      {"ART.ANS", "ART.ANS", 25}, {"art.ans", "art.ans", 25},  {"ART.TD", "ART.TD", 373},
      {"ART.ASC", "ART.ASC", 3},  {"ART.BIN", "ART.BIN", 160}, {"", "ART.BIN", 160},
  };
  for (const auto& c : cases) {
    // The file in hand is not on disk when the dialog opens, so the format and extension proposed
    // must come from filePath alone.
    std::filesystem::remove_all(dir_.File(c.file));
    std::string inHand = c.inHand;
    testing::Doc().fileName = inHand.empty() ? "ART" : inHand.substr(0, 3);
    testing::Doc().filePath = inHand.empty() ? "" : dir_.File(inHand);
    ASSERT_TRUE(Save(Script{}.Keys("\r\r\r"))) << c.inHand;
    ASSERT_TRUE(Exists(c.file)) << c.inHand;
    EXPECT_EQ(ReadBytes(dir_.File(c.file)).size(), c.size) << c.inHand;
    // One file means that "art.ans" was written under its own spelling, with no second file such
    // as art.ANS beside it.
    EXPECT_EQ(FileCount(), 1) << c.inHand;
    std::filesystem::remove_all(dir_.File(c.file));
  }
}

// Eight letters fill the name's places; the dot after them shows again
// once the name is taken.
TEST_F(SaveDialogTest, AnEightLetterNameShowsItsDot) {
  Session session(Script{}.Keys("Aabcdefgh\r"));
  ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
  // The name's places are columns 43 to 50, the dot stands at 51 and the extension at 52 to 54,
  // which makes the 12 characters compared.
  EXPECT_EQ(platform::headless::RowText(6).substr(43, 12), "abcdefgh.ANS");
}

// Attribute 0x1E is colour 14 on colour 1, spelt out as 255,255,85 on 0,0,170. Unlike the ANSI
// format, this one ends its line with a bare newline and has no clear-screen sequence.
TEST_F(SaveDialogTest, Utf8AnsiIsTheTextForTodaysTerminals) {
  testing::Doc().fileName = "ART";
  ASSERT_TRUE(Save(Script{}.Keys("U\r\r")));
  // Yellow on blue in 24-bit colour, the A, a reset at the line's end.
  EXPECT_EQ(ReadBytes(dir_.File("ART.ANS")), "\x1b[0;38;2;255;255;85;48;2;0;0;170mA\x1b[0m\n");
}

// A UTF-8 copy is an export: the document stays the file it was, so the
// next save (Enter at each step) writes that file in its own format, and
// the copy leaves the changes unsaved.
TEST_F(SaveDialogTest, AUtf8CopyLeavesTheFileInHandAsItWas) {
  testing::Doc().fileName = "ART";
  testing::Doc().filePath = dir_.File("ART.TD");
  // Marked before the copy is made, so that an export which wrongly counted as a save would show
  // up in the check below.
  MarkUnsaved(testing::Doc());
  // The name field opens with "ART", so three backspaces empty it before "copy" is typed.
  ASSERT_TRUE(Save(Script{}.Keys("U\b\b\bcopy\r\r")));
  ASSERT_TRUE(Exists("copy.ANS"));
  EXPECT_EQ(testing::Doc().fileName, "ART");
  EXPECT_EQ(testing::Doc().filePath, dir_.File("ART.TD"));
  EXPECT_TRUE(HasUnsavedChanges(testing::Doc()));
  ASSERT_TRUE(Save(Script{}.Keys("\r\r\r")));
  ASSERT_TRUE(Exists("ART.TD"));
  EXPECT_EQ(ReadBytes(dir_.File("ART.TD")).size(), 373u);
  EXPECT_FALSE(HasUnsavedChanges(testing::Doc()));
  EXPECT_EQ(FileCount(), 2);
}

// The header takes 11 bytes, with width 0x50 = 80 and height 1. In a run byte the top two bits
// give the kind and the low six the length less one: 0x00 is one plain cell, 0xFF 64 equal cells
// and 0xCE 14 + 1 = 15, together 80. The length 20 is passed because the bytes contain zeros, at
// which a plain C string would end.
TEST_F(SaveDialogTest, XBinIsOfferedWithItsExtension) {
  testing::Doc().fileName = "ART";
  ASSERT_TRUE(Save(Script{}.Keys("x\r\r")));
  // One line of 80 cells, compressed: A in a plain run, then 64 and 15 blanks.
  EXPECT_EQ(ReadBytes(dir_.File("ART.XB")), std::string("XBIN\x1a\x50\x00\x01\x00\x10\x04"
                                                        "\x00\x41\x1e\xff\x20\x07\xce\x20\x07",
                                                        20));
}

TEST_F(SaveDialogTest, EscInTheFormatBoxClosesAtOnce) {
  EXPECT_TRUE(Save(Script{}.Keys("\x1b")));
  EXPECT_EQ(FileCount(), 0);
}

TEST_F(SaveDialogTest, NameKeepsTheCaseItWasTypedIn) {
  ASSERT_TRUE(Save(Script{}.Keys("Aart\r\r")));
  EXPECT_TRUE(Exists("art.ANS"));
  EXPECT_EQ(testing::Doc().fileName, "art");
}

// A full field has no place left for the glyph, so it stands one column to the right: 43 + 8 = 51
// for the name and 52 + 3 = 55 for the extension. After a backspace the glyph moves back into the
// last place, and the column it left must become a blank in attribute 7.
TEST_F(SaveDialogTest, FullPlacesPutTheGlyphOutsideAndBackspaceLeavesLightGrey) {
  const struct {
    const char* keys;  // up to the last place of the field
    int start;         // 0-based column of the field on row 7
    const char* text;
  } cases[] = {
      {"Babcdefgh", 43, "abcdefgh"},  // the name's eight places
      {"Bn\r", 52, "BIN"},            // the extension's three
  };
  for (const auto& c : cases) {
    int after = c.start + int(std::string(c.text).size());
    {
      // The inner braces end this session before the next one starts with the backspace added.
      Session session(Script{}.Keys(c.keys));
      ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); })) << c.keys;
      EXPECT_EQ(platform::headless::RowText(6).substr(size_t(c.start), size_t(after - c.start)),
                c.text);
      EXPECT_EQ(CharAt(6, after), 4) << c.keys;  // the glyph, just right of the field
      EXPECT_EQ(AttrAt(6, after), 15) << c.keys;
    }
    Session session(Script{}.Keys(std::string(c.keys) + "\b"));
    ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); })) << c.keys;
    EXPECT_EQ(CharAt(6, after), ' ') << c.keys;
    EXPECT_EQ(AttrAt(6, after), 7) << c.keys;
    EXPECT_EQ(CharAt(6, after - 1), 4) << c.keys;
  }
}

// The name may grow beyond its eight places: "i" is taken as the ninth letter, the backspace
// removes it and "Z" replaces it. Three backspaces then empty "BIN", and with no extension the
// file is written without a dot.
TEST_F(SaveDialogTest, BackspaceOnAFullFieldAndAnEmptiedExtension) {
  Script script;
  script.Keys("Babcdefghi\bZ\r\b\b\b\r");
  ASSERT_TRUE(Save(script));
  EXPECT_TRUE(Exists("abcdefghZ"));
  EXPECT_EQ(FileCount(), 1);
  EXPECT_EQ(ReadBytes(dir_.File("abcdefghZ")).size(), 160u);
}

// Esc in the name field moves on to the extension instead of closing the box. What is typed there,
// "Q" and Enter, ends the dialog but writes nothing, and the typed "x" does not become the
// document's name.
TEST_F(SaveDialogTest, EscInTheNameFieldStillAsksTheExtension) {
  {
    Session session(Script{}.Keys("Ax\x1b"));
    ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
    EXPECT_EQ(platform::headless::RowText(6).substr(52, 3), "ANS");
    EXPECT_EQ(CharAt(6, 55), 4);
  }
  ASSERT_TRUE(Save(Script{}.Keys("Ax\x1bQ\r")));
  EXPECT_EQ(FileCount(), 0);
  EXPECT_EQ(testing::Doc().fileName, "");
}

// The first script leaves the name as proposed and cancels at the extension. The second rubs out
// "ART" and accepts both fields, and the empty name alone is enough to prevent the write.
TEST_F(SaveDialogTest, EscInTheExtensionFieldOrAnEmptyNameWritesNothing) {
  testing::Doc().fileName = "ART";
  ASSERT_TRUE(Save(Script{}.Keys("A\r\x1b")));
  ASSERT_TRUE(Save(Script{}.Keys("A\b\b\b\r\r")));
  EXPECT_EQ(FileCount(), 0);
  EXPECT_EQ(testing::Doc().fileName, "ART");
}

// An invisible letter, black on black, becomes a space in attribute 7, and character 0 becomes a
// space too. The changes are made in the document itself, so encoding its canvas again after the
// save must give the same bytes as the file.
TEST_F(SaveDialogTest, SavingNormalizesTheCanvasFirst) {
  testing::SetCell(1, 0, 'Q', 0);  // black on black
  testing::SetCell(2, 0, 0, 0x1E);
  ASSERT_TRUE(Save(Script{}.Keys("Tpic\r\r")));
  EXPECT_EQ(testing::DocCell(1, 0)[0], ' ');
  EXPECT_EQ(testing::DocCell(1, 0)[1], 7);
  EXPECT_EQ(testing::DocCell(2, 0)[0], ' ');
  EXPECT_EQ(ReadBytes(dir_.File("pic.TD")), EncodeTheDraw(testing::Doc().canvas));
}

// A question mark is an ordinary letter of the name here. The first save makes a file called
// a?.BIN and leaves a1.BIN alone; the second replaces a1.BIN. The four files at the end are the
// three written first and a?.BIN.
TEST_F(SaveDialogTest, AnExistingFileIsReplacedAndAWildcardNameReplacesNoOtherFile) {
  testing::WriteBytes(dir_.File("a1.ANS"), "one");
  testing::WriteBytes(dir_.File("a2.ANS"), "two");
  testing::WriteBytes(dir_.File("a1.BIN"), "old");
  ASSERT_TRUE(Save(Script{}.Keys("Ba?\r\r")));
  ASSERT_TRUE(Save(Script{}.Keys("B\b\ba1\r\r")));  // the field starts with "a?"
  EXPECT_EQ(ReadBytes(dir_.File("a1.ANS")), "one");
  EXPECT_EQ(ReadBytes(dir_.File("a2.ANS")), "two");
  EXPECT_EQ(ReadBytes(dir_.File("a?.BIN")).size(), 160u);
  EXPECT_EQ(ReadBytes(dir_.File("a1.BIN")).size(), 160u);
  EXPECT_EQ(FileCount(), 4);
}

TEST_F(SaveDialogTest, ControlBytesAndExtendedKeysNeverReachTheName) {
  Script script;
  // The tab, the Left key and byte 1 are dropped, and Left doesn't move the typing place either,
  // so "c" lands after "b". The literal is split because "\x01c" would be read as the single byte
  // 0x1C.
  script.Keys("Ba\tb")
      .Ext(ScanCode::Left)
      .Keys(
          "\x01"
          "c\r\r");
  ASSERT_TRUE(Save(script));
  EXPECT_TRUE(Exists("abc.BIN"));
}

TEST_F(SaveDialogTest, AFailedWriteShowsTheErrorAndKeepsTheOldFile) {
  testing::WriteBytes(dir_.File("ART.ANS"), "old art");
  // 400 lines of 80 letters make at least 32000 bytes, far beyond the 4096-byte limit set below,
  // so the write has to fail part way.
  for (int line = 0; line < 400; ++line) testing::PutText(0, line, std::string(80, 'x'), 0x1E);
  // The limit applies to a whole process, and a lowered hard limit can't in general be raised
  // again, so the failing save runs in a child and the other tests keep theirs.
  pid_t pid = fork();
  if (pid == 0) {
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    // By default the signal sent for crossing the limit ends the process. With it ignored the
    // write returns an error, which the dialog can report.
    platform::IgnoreFileSizeSignal();
    testing::Doc().fileName = "OLD";
    Session session(Script{}.Keys("AART\r\r"));
    // The error box waits for a key over the still running testing::Session().
    bool finished = RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); });
    bool shown = testing::ScreenShows("Disk full");
    // _exit skips the destructors, so the child does not remove the directory that the parent
    // still checks. The exit code is the child's whole report: 0 means the box was waiting, the
    // error was shown and the document kept its name.
    _exit(!finished && shown && testing::Doc().fileName == "OLD" ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(dir_.File("ART.ANS")), "old art");
  EXPECT_EQ(FileCount(), 1);
}

// Byte 0x82 is the e with an acute accent in the PC character set. Under the two UTF-8 locales the
// file name gets it as the two bytes C3 A9; under the other two the byte is written as it is.
TEST_F(SaveDialogTest, LettersAboveOneTwentySevenAreSpeltInTheLocalesCharacterSet) {
  const struct {
    const char* lang;
    const char* file;
  } cases[] = {
      {"C.UTF-8", "caf\xC3\xA9.ANS"},
      {"en_US.utf8", "caf\xC3\xA9.ANS"},
      {"C", "caf\x82.ANS"},
      {"en_US.ISO-8859-1", "caf\x82.ANS"},
  };
  for (const auto& c : cases) {
    testing::LocaleFor locale(c.lang);
    std::filesystem::remove_all(dir_.File(c.file));
    // Typed letters are added after the name proposed, so a name kept from the case before would
    // end up in front of this one.
    testing::Doc().fileName = "";
    testing::Doc().filePath = "";
    ASSERT_TRUE(Save(Script{}.Keys("Acaf\x82\r\r"))) << c.lang;
    EXPECT_TRUE(Exists(c.file)) << c.lang;
    EXPECT_EQ(FileCount(), 1) << c.lang;
    // The name in hand is still the one typed, so saving again under the
    // proposed name writes the same file, not a name encoded twice.
    EXPECT_EQ(testing::Doc().fileName, "caf\x82") << c.lang;
    ASSERT_TRUE(Save(Script{}.Keys("A\r\r"))) << c.lang;
    EXPECT_EQ(FileCount(), 1) << c.lang;
    std::filesystem::remove_all(dir_.File(c.file));
  }
}

TEST_F(SaveDialogTest, AReadOnlyFileIsRefusedAndKeptAsItWas) {
  // The tests run as the superuser, who could replace it.
  testing::WriteBytes(dir_.File("ART.ANS"), "old art");
  std::filesystem::permissions(dir_.File("ART.ANS"), std::filesystem::perms(0444));
  testing::Doc().fileName = "ART";
  // RunDialog gives false because the error box is still waiting for a key when the script ends.
  Session session(Script{}.Keys("A\r\r"));
  EXPECT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
  EXPECT_TRUE(testing::ScreenShows("Permission denied"));
  EXPECT_EQ(ReadBytes(dir_.File("ART.ANS")), "old art");
  EXPECT_EQ(std::filesystem::status(dir_.File("ART.ANS")).permissions(),
            std::filesystem::perms(0444));
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(SaveDialogTest, AMissingDirectoryIsReported) {
  // The slash is taken as part of the name, so the file would belong in a directory "no" that
  // doesn't exist. After the failure the document must not carry the refused name.
  Session session(Script{}.Keys("Bno/pe\r\r"));
  EXPECT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
  EXPECT_TRUE(testing::ScreenShows("Path not found"));
  EXPECT_EQ(testing::Doc().fileName, "");
}

// The extension in hand is proposed, in its own spelling, when the chosen format owns it and
// fileName is still the name in filePath. So demo.ans gives "ans" for ANSI but "BIN" for Binary,
// and "ANS" once the name is "other". ANSI also owns "nfo" and an empty extension, which keeps
// README without a dot.
TEST_F(SaveDialogTest, TheProposedExtensionIsTheFileInHandsWhereTheFormatOwnsIt) {
  const struct {
    const char* filePath;  // the file in hand
    const char* fileName;
    const char* formatKey;
    std::string proposed;  // what the extension field holds
    const char* written;
  } cases[] = {
      {"./demo.ans", "demo", "A", "ans", "demo.ans"},
      {"./demo.ans", "demo", "B", "BIN", "demo.BIN"},
      {"./demo.ans", "other", "A", "ANS", "other.ANS"},  // no longer its name
      {"./demo.asc", "demo", "I", "asc", "demo.asc"},
      {"./demo.asc", "demo", "A", "ANS", "demo.ANS"},
      {"./pic.Bin", "pic", "\r", "Bin", "pic.Bin"},
      {"./logo.td", "logo", "T", "td", "logo.td"},
      {"./scene.nfo", "scene", "a", "nfo", "scene.nfo"},
      {"./README", "README", "A", "", "README"},
      {"", "ART", "A", "ANS", "ART.ANS"},  // nothing in hand
  };
  for (const auto& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    testing::Doc().fileName = c.fileName;
    testing::Doc().filePath = c.filePath;
    {
      // The script stops in the extension field, so the proposal can be read from column 52 on.
      // The glyph follows at once, at column 52 itself when the extension is empty.
      Session session(Script{}.Keys(std::string(c.formatKey) + "\r"));
      ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
      EXPECT_EQ(platform::headless::RowText(6).substr(52, c.proposed.size()), c.proposed)
          << c.filePath;
      EXPECT_EQ(CharAt(6, 52 + int(c.proposed.size())), 4) << c.filePath;  // the glyph after it
    }
    testing::Doc().fileName = c.fileName;
    testing::Doc().filePath = c.filePath;
    ASSERT_TRUE(Save(Script{}.Keys(std::string(c.formatKey) + "\r\r"))) << c.filePath;
    EXPECT_TRUE(Exists(c.written)) << c.filePath;
    EXPECT_EQ(FileCount(), 1) << c.filePath;
  }
}

// Text too long for its places shows its end, with a mark in the first place. Of the 20 letters
// the mark at column 43 leaves room for seven, "rk_name" at 44 to 50. Twelve backspaces leave
// eight letters, which fit without the mark, and one more brings the glyph inside the field, to
// 50.
TEST_F(SaveDialogTest, ALongNameScrollsWithinItsPlaces) {
  testing::Doc().fileName = "my_long_artwork_name";
  testing::Doc().filePath = "./my_long_artwork_name.ansi";
  // With a mark the text starts one column further right, because the mark takes up a place of the
  // field.
  auto expectShown = [](int column, bool marked, const std::string& text, int glyphColumn) {
    if (marked) {
      EXPECT_EQ(CharAt(6, column), 17) << text;  // more lies to the left
      EXPECT_EQ(AttrAt(6, column), 15) << text;
    }
    int start = marked ? column + 1 : column;
    EXPECT_EQ(platform::headless::RowText(6).substr(size_t(start), text.size()), text);
    EXPECT_EQ(AttrAt(6, start), 10) << text;
    EXPECT_EQ(CharAt(6, glyphColumn), 4) << text;
  };
  const struct {
    std::string keys;
    int column;
    bool marked;
    const char* text;
    int glyphColumn;
  } cases[] = {
      {"A", 43, true, "rk_name", 51},                            // the end of the name in view
      {"AX", 43, true, "k_nameX", 51},                           // typing scrolls on
      {"A" + std::string(12, '\b'), 43, false, "my_long_", 51},  // eight fit again
      {"A" + std::string(13, '\b'), 43, false, "my_long", 50},
      {"A\r", 52, true, "si", 55},  // the extension "ansi" in three places
  };
  for (const auto& c : cases) {
    Session session(Script{}.Keys(c.keys));
    ASSERT_FALSE(RunDialog([] { SaveDialog(testing::Doc(), testing::Session()); }));
    expectShown(c.column, c.marked, c.text, c.glyphColumn);
  }
  // Accepted as proposed, the whole name is written.
  ASSERT_TRUE(Save(Script{}.Keys("A\r\r")));
  EXPECT_TRUE(Exists("my_long_artwork_name.ansi"));
  EXPECT_EQ(FileCount(), 1);
}

}  // namespace
}  // namespace cellsmith
