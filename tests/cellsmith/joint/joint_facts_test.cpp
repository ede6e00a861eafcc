#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/joint/joint_state.h"
#include "cellsmith/joint/shared_change.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint {
namespace {

using testing::DecodeAll;

// A change of the document's facts alone, made on a canvas of that size.
Change FactsChange(int columns, int lines, void (*give)(SharedFacts&)) {
  Change c;
  c.columns = int16_t(columns);
  c.lines = int16_t(lines);
  c.hasFacts = true;
  give(c.facts);
  return c;
}

void GiveTitle(SharedFacts& f) {
  f.hasSauce = true;
  f.sauce.title = "Harbour";
}

// Each case gives one fact another artist may change.
const struct {
  const char* fact;
  void (*give)(SharedFacts&);
} kFacts[] = {
    {"name", [](SharedFacts& f) { f.fileName = "harbour"; }},
    {"SAUCE", GiveTitle},
    {"font",
     [](SharedFacts& f) {
       f.font.assign(256 * 8, 0x3C);
       f.fontHeight = 8;
     }},
    {"palette", [](SharedFacts& f) { f.palette.assign(48, 21); }},
    {"iCE colour", [](SharedFacts& f) { f.iceColor = -1; }},
};

// Another artist's facts arrive between two of this artist's commands. They
// are the joint's: neither the next command's step nor this artist's undo
// takes them, and undo takes back only the artist's own cell.
TEST(JointFacts, FactsFromAnotherArtistAreNoStepOfThisOne) {
  const EditPlace here{{0, 0}, 0, 0};
  for (const auto& c : kFacts) {
    Document document;
    ResetHistory(document);
    document.canvas.bytes[0] = 'a';
    RecordStep(document, here, here);
    Change theirs = FactsChange(document.canvas.columns, document.canvas.lines, c.give);
    ApplyChange(document, theirs);
    // A command that changes nothing, a cursor move say, records no step.
    RecordStep(document, here, here);
    EXPECT_EQ(HistorySize(document).undoSteps, 1u) << c.fact;
    TakeUndoStep(document);
    EXPECT_EQ(document.canvas.bytes[0], 0) << c.fact;
    SharedFacts now = FactsOfDocument(document);
    now.iceColor = int16_t(now.iceColor != 0 ? -1 : 0);
    EXPECT_EQ(now, theirs.facts) << c.fact;
  }
}

// What an artist's editor holds: the Welcome, then every change in order.
struct Copy {
  Document document;
  void TakeIn(Artist& artist) {
    for (const Message& m : DecodeAll(TakeQueued(artist.connection))) {
      if (m.type == MessageType::kWelcome || m.type == MessageType::kChanged) {
        ApplyChange(document, m.change);
      }
    }
  }
};

Artist& Join(JointState& joint, const std::string& name) {
  Artist& artist = *AddArtist(joint, -1);
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = name;
  std::string problem;
  EXPECT_TRUE(TakeMessage(joint, artist, hello, problem)) << problem;
  return artist;
}

// Bob gives the art a title while Ann's resize, which the server took
// first, is on its way to him: his change was made on the old size. Its
// cells are stale, its title is not.
TEST(JointFacts, ATitleGivenDuringAnotherArtistsResizeReachesEveryone) {
  JointState joint;
  ResetHistory(joint.document);
  Artist& ann = Join(joint, "ann");
  Artist& bob = Join(joint, "bob");
  Copy annCopy, bobCopy;
  annCopy.TakeIn(ann);
  bobCopy.TakeIn(bob);
  Message resize;
  resize.type = MessageType::kChange;
  resize.sequence = 1;
  resize.change.columns = 4;
  resize.change.lines = 2;
  resize.change.whole = true;
  resize.change.canvas.assign(4 * 2 * 2, 0x07);
  std::string problem;
  ASSERT_TRUE(TakeMessage(joint, ann, resize, problem)) << problem;
  Message title;
  title.type = MessageType::kChange;
  title.sequence = 1;
  title.change = FactsChange(80, 400, GiveTitle);
  title.change.runs = {CellRun{100, {'b', 0x07}}};
  ASSERT_TRUE(TakeMessage(joint, bob, title, problem)) << problem;
  EXPECT_EQ(joint.document.sauce.title, "Harbour");
  EXPECT_EQ(joint.document.canvas.bytes, resize.change.canvas);
  annCopy.TakeIn(ann);
  bobCopy.TakeIn(bob);
  for (const Copy* copy : {&annCopy, &bobCopy}) {
    EXPECT_EQ(copy->document.sauce.title, "Harbour");
    EXPECT_EQ(copy->document.canvas.bytes, joint.document.canvas.bytes);
  }
}

}  // namespace
}  // namespace cellsmith::joint
