#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/joint/wire.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint::testing {
namespace {

Message Typed(uint32_t sequence, uint32_t cell, char c) {
  Message m;
  m.type = MessageType::kChange;
  m.sequence = sequence;
  m.change.columns = 80;
  m.change.lines = 400;
  m.change.runs.push_back(CellRun{cell, {uint8_t(c), 0x07}});
  return m;
}

// Who made each step, in order, and the character each put in.
std::vector<std::string> StepsOf(const std::string& path) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT artist, cells_after FROM steps ORDER BY sequence", -1, &statement,
                     nullptr);
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    const auto* cells = static_cast<const uint8_t*>(sqlite3_column_blob(statement, 1));
    int size = sqlite3_column_bytes(statement, 1);
    std::string row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // One run: its 6-byte header, then the cell.
    if (size == 8)
      row += std::string(" ") + char(cells[6]);
    else
      row += std::to_string(size);
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Waits until the server has ordered the change to that cell (the others'
// changes come to everyone too).
bool Ordered(RawArtist& artist, uint32_t cell) {
  Message changed;
  while (ReceiveRaw(artist, MessageType::kChanged, changed)) {
    if (!changed.change.runs.empty() && changed.change.runs[0].first == cell) return true;
  }
  return false;
}

struct JointProject : ServedTest {};

// Every change the server orders is a step of the project with its artist,
// in the file before anyone hears of it: a server killed outright loses none.
TEST_F(JointProject, EachOrderedChangeIsAStepWithItsArtist) {
  std::string file = folder / "art.CSM";
  Serve("art.CSM");
  RawArtist ann, bob;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  SendRaw(ann, Typed(1, 0, 'A'));
  ASSERT_TRUE(Ordered(ann, 0));
  SendRaw(bob, Typed(1, 1, 'B'));
  ASSERT_TRUE(Ordered(bob, 1));
  SendRaw(ann, Typed(2, 2, 'C'));
  ASSERT_TRUE(Ordered(ann, 2));
  EXPECT_EQ(StepsOf(file), (std::vector<std::string>{"ann A", "bob B", "ann C"})) << ReadText(log);
  StopServer(server, SIGKILL);
  Document reopened;
  ASSERT_EQ(LoadProject(reopened, file), 0);
  EXPECT_EQ(reopened.canvas.bytes[0], 'A');
  EXPECT_EQ(reopened.canvas.bytes[2], 'B');
  EXPECT_EQ(reopened.canvas.bytes[4], 'C');
  // No backup beside a project: its steps are its history.
  EXPECT_TRUE(ReadText(folder / "art.BAK").empty());
}

// The facts an artist brings (a SAUCE record, a palette, iCE colour) are
// no step of anyone's, yet in the file at once too.
TEST_F(JointProject, OrderedFactsAreInTheFileAtOnce) {
  std::string file = folder / "art.CSM";
  Serve("art.CSM");
  RawArtist ann;
  ASSERT_TRUE(JoinRaw(socket, "ann", ann));
  Message m = Typed(1, 0, 'A');
  m.change.hasFacts = true;
  m.change.facts.fileName = "art";
  m.change.facts.hasSauce = true;
  m.change.facts.sauce.title = "Harbour";
  m.change.facts.palette.assign(48, 21);
  m.change.facts.iceColor = -1;
  SendRaw(ann, m);
  ASSERT_TRUE(Ordered(ann, 0));
  StopServer(server, SIGKILL);
  Document reopened;
  ASSERT_EQ(LoadProject(reopened, file), 0);
  EXPECT_EQ(reopened.canvas.bytes[0], 'A');
  EXPECT_TRUE(reopened.hasSauce);
  EXPECT_EQ(reopened.sauce.title, "Harbour");
  EXPECT_EQ(reopened.palette, std::vector<uint8_t>(48, 21));
  EXPECT_NE(reopened.iceColor, 0);
}

}  // namespace
}  // namespace cellsmith::joint::testing
