/*
 * Checks PCBoard @ codes twice: first as the ANSI text PcbToAnsi makes of them, then as the cells
 * LoadFile puts on a canvas from a file that also carries a SAUCE record.
 */
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/load_file.h"
#include "cellsmith/formats/pcb_format.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

TEST(PcbCodes, BecomeTheirAnsiSequences) {
  const struct {
    const char* pcb;
    const char* ansi;
  } cases[] = {
      {"@X1Fhi",
       "\x1b[0;1;37;44m"
       "hi"},  // bright white on blue
      {"@x07a@X8Cb", "\x1b[0;37;40ma\x1b[0;1;5;31;40mb"},
      {"@CLS@x", "\x1b[2Jx"},
      {"ab@POS:10@c", "ab\x1b[999D\x1b[9Cc"},
      {"@POS:1@c", "\x1b[999Dc"},
      {"@X1", "@X1"},                // cut
      {"@XZZ@USER@", "@XZZ@USER@"},  // not codes: text
      {"@POS:@ @POS:12", "@POS:@ @POS:12"},
      {"a\x1b[32mb", "a\x1b[32mb"},  // ANSI stays
  };
  for (const auto& c : cases) EXPECT_EQ(PcbToAnsi(c.pcb), c.ansi) << c.pcb;
}

TEST(PcbCodes, AFileLoadsWithItsColoursAndKeepsItsRecord) {
  testing::TempDir dir;
  std::string record = "SAUCE00";
  // The spaces also fill the comment count at byte 104, which then claims 32 lines that are not
  // there.
  record.resize(128, ' ');
  record.replace(7, 5, "Title");
  record[94] = 1;
  record[95] = 4;  // PCB
  testing::WriteBytes(dir.File("menu.txt"), "@X1Ehi@POS:5@@X4Fx\r\n@X07z\x1a" + record);
  Document document;
  EditSession session{};
  ASSERT_EQ(LoadFile(document, session, dir.path().string() + "/", "menu.txt"), 0);
  const uint8_t* h = CanvasCell(document.canvas, 0, 0);
  EXPECT_EQ(h[0], 'h');
  EXPECT_EQ(h[1], 0x1E);
  const uint8_t* x = CanvasCell(document.canvas, 4, 0);
  EXPECT_EQ(x[0], 'x');
  EXPECT_EQ(x[1], 0x4F);
  const uint8_t* z = CanvasCell(document.canvas, 0, 1);
  EXPECT_EQ(z[0], 'z');
  EXPECT_EQ(z[1], 0x07);
  EXPECT_TRUE(document.hasSauce);
  EXPECT_EQ(document.sauce.title, "Title");
}

}  // namespace
}  // namespace cellsmith
