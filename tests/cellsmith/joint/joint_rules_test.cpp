/*
 * Checks how a joint orders, refuses and passes on messages, by calling TakeMessage directly and
 * decoding what lands in the artists' output buffers. Rig holds a small canvas, and Write and
 * UndoOf build messages that fit it. Reading a buffer empties it, so tests drain what joining left
 * there before they count what a later message caused. Two numbers run side by side: sequence
 * counts one artist's own changes and undos, order counts the changes the joint has taken. The
 * last test reads a step from an editor's own history instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/joint/joint_state.h"
#include "cellsmith/joint/shared_change.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint {
namespace {

using testing::DecodeAll;

// The joint's rules without sockets: artists whose bytes stay in their
// output buffers, read back here as messages.
struct Rig {
  JointState joint;
  Rig() {
    joint.document.canvas = BlankCanvas(4, 2);
    ResetHistory(joint.document);
  }
  Artist& Join(const std::string& name) {
    // There is no socket, so -1 stands where the descriptor would and the bytes stay queued. Tests
    // keep the reference while others join, so an artist must stay at its address.
    Artist& a = *AddArtist(joint, -1);
    Message hello;
    hello.type = MessageType::kHello;
    hello.version = kProtocolVersion;
    hello.text = name;
    std::string problem;
    EXPECT_TRUE(TakeMessage(joint, a, hello, problem));
    // Takes the Welcome and the rest off the new artist's buffer; what the others were sent about
    // the newcomer stays in theirs.
    Received(a);
    return a;
  }
  bool Send(Artist& a, const Message& m, std::string* problem = nullptr) {
    std::string why;
    // True means the connection is kept, not that the change was made: a dropped change and a
    // refused undo give true too.
    bool kept = TakeMessage(joint, a, m, why);
    if (problem) *problem = why;
    return kept;
  }
  // Everything queued for the artist since the last look.
  std::vector<Message> Received(Artist& a) { return DecodeAll(TakeQueued(a.connection)); }
  std::vector<Message> ReceivedOf(Artist& a, MessageType type) {
    std::vector<Message> some;
    for (Message& m : Received(a)) {
      if (m.type == type) some.push_back(m);
    }
    return some;
  }
  std::string Characters() const {
    std::string text;
    for (size_t i = 0; i < joint.document.canvas.bytes.size(); i += 2) {
      uint8_t c = joint.document.canvas.bytes[i];
      // A cell is two bytes, the character first; a 0 shows as a dot, so a blank canvas reads
      // "........".
      text += c == 0 ? '.' : char(c);
    }
    return text;
  }
};

Message Write(uint32_t sequence, uint32_t cell, const std::string& text) {
  Message m;
  m.type = MessageType::kChange;
  m.sequence = sequence;
  m.change.columns = 4;
  m.change.lines = 2;
  CellRun run{cell, {}};
  for (char c : text) run.cells.insert(run.cells.end(), {uint8_t(c), 0x07});
  m.change.runs.push_back(run);
  return m;
}

// The undo of a one-run Write: what it wrote must still be there.
Message UndoOf(uint32_t sequence, const Message& write, const std::string& before) {
  Message m;
  m.type = MessageType::kUndo;
  m.sequence = sequence;
  m.expected = write.change;
  // Only the change is taken from this Write, so its sequence of 0 is not sent. before needs one
  // character for each cell written.
  m.change = Write(0, write.change.runs[0].first, before).change;
  return m;
}

TEST(JointRules, EveryChangeGoesToEveryoneInTheOrderTaken) {
  Rig rig;
  Artist& ann = rig.Join("ann");
  Artist& bob = rig.Join("bob");
  rig.Received(ann);
  ASSERT_TRUE(rig.Send(ann, Write(1, 1, "AA")));
  ASSERT_TRUE(rig.Send(bob, Write(1, 2, "B")));
  EXPECT_EQ(rig.Characters(), ".AB.....");
  for (Artist* a : {&ann, &bob}) {
    std::vector<Message> got = rig.ReceivedOf(*a, MessageType::kChanged);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].order, 1u);
    EXPECT_EQ(got[0].artist, ann.id);
    EXPECT_EQ(got[1].order, 2u);
    EXPECT_EQ(got[1].artist, bob.id);
    EXPECT_EQ(got[1].sequence, 1u);
  }
}

// An artist who stops reading must not cost the server a copy of every
// change: what goes to everyone is queued as one buffer they all share.
TEST(JointRules, WhatGoesToEveryoneIsHeldOnceHoweverManyHaveYetToSendIt) {
  Rig rig;
  std::vector<Artist*> all = {&rig.Join("ann"), &rig.Join("bob"), &rig.Join("cy")};
  for (Artist* a : all) rig.Received(*a);
  ASSERT_TRUE(rig.Send(*all[0], Write(1, 0, "abcd")));
  Message at;
  at.type = MessageType::kCursor;
  at.column = 2;
  rig.Send(*all[0], at);
  // The sender gets no copy of his own cursor, so the last buffer in his queue is still the
  // change.
  const SharedBytes& change = all[0]->connection.out.back();
  for (Artist* a : {all[1], all[2]}) {
    ASSERT_EQ(a->connection.out.size(), 2u) << a->name;
    EXPECT_EQ(a->connection.out[0].get(), change.get()) << a->name;
    EXPECT_EQ(a->connection.out[1].get(), all[1]->connection.out[1].get()) << a->name;
  }
  // One holder for each artist's queue; change is a reference and adds none.
  EXPECT_EQ(change.use_count(), 3);
  EXPECT_EQ(Backlog(all[1]->connection), change->size() + all[1]->connection.out[1]->size());
}

TEST(JointRules, ANewcomerGetsTheCanvasAsItIsAndWhereEveryoneIs) {
  Rig rig;
  Artist& ann = rig.Join("ann");
  rig.Send(ann, Write(1, 5, "hi"));
  Message at;
  at.type = MessageType::kCursor;
  at.column = 3;
  at.line = 1;
  rig.Send(ann, at);
  // Not through Join, which would take the Welcome off the buffer.
  Artist& bob = *AddArtist(rig.joint, -1);
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = kProtocolVersion;
  hello.text = "bob";
  rig.Send(bob, hello);
  std::vector<Message> got = rig.Received(bob);
  ASSERT_GE(got.size(), 2u);
  ASSERT_EQ(got[0].type, MessageType::kWelcome);
  // The Welcome carries the number of the last change already in its canvas, so the next change to
  // reach bob would be order 2.
  EXPECT_EQ(got[0].order, 1u);
  const std::vector<uint8_t>& cells = got[0].change.canvas;
  EXPECT_EQ(std::string(cells.begin() + 10, cells.begin() + 13), std::string("h\x07i", 3));
  EXPECT_EQ(got[1].type, MessageType::kCursorMoved);
  EXPECT_EQ(got[1].artist, ann.id);
  EXPECT_EQ(got[1].column, 3);
  EXPECT_EQ(got[1].line, 1);
}

struct OutOfPlace {
  const char* what;
  uint32_t sequence;  // after one change numbered 1
};

TEST(JointRules, ChangesOutOfSequenceCloseTheConnection) {
  for (OutOfPlace c : {OutOfPlace{"repeated", 1}, OutOfPlace{"skipped one", 3},
                       OutOfPlace{"from the start again", 0}}) {
    Rig rig;
    Artist& ann = rig.Join("ann");
    ASSERT_TRUE(rig.Send(ann, Write(1, 0, "a")));
    std::string problem;
    // After 1 the joint takes 2 and nothing else: 1, 3 and 0 each end the connection.
    EXPECT_FALSE(rig.Send(ann, Write(c.sequence, 1, "b"), &problem)) << c.what;
    EXPECT_NE(problem.find("out of order"), std::string::npos) << problem;
    EXPECT_EQ(rig.Characters(), "a.......") << c.what;
  }
}

TEST(JointRules, OnlyAGreetingOpensAndOnlyEditorMessagesFollow) {
  Rig rig;
  Artist& stranger = *AddArtist(rig.joint, -1);
  std::string problem;
  EXPECT_FALSE(rig.Send(stranger, Write(1, 0, "x"), &problem));
  EXPECT_EQ(rig.Characters(), "........");
  Artist& ann = rig.Join("ann");
  Message forged;
  forged.type = MessageType::kChanged;
  forged.change = Write(1, 0, "x").change;
  EXPECT_FALSE(rig.Send(ann, forged, &problem));
  EXPECT_EQ(rig.Characters(), "........");
}

TEST(JointRules, AnOldEditorIsToldToUpdateAndLetGo) {
  Rig rig;
  Artist& old = *AddArtist(rig.joint, -1);
  Message hello;
  hello.type = MessageType::kHello;
  hello.version = 0;
  // The connection is kept for now, so that the refusal can still be sent; leaving marks that it
  // is to go.
  ASSERT_TRUE(rig.Send(old, hello));
  std::vector<Message> got = rig.Received(old);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, MessageType::kRefused);
  EXPECT_NE(got[0].text.find("update cellsmith"), std::string::npos) << got[0].text;
  EXPECT_TRUE(old.leaving);
  EXPECT_FALSE(old.greeted);
}

TEST(JointRules, AChangeMadeBeforeAResizeTheServerTookFirstIsDropped) {
  Rig rig;
  Artist& ann = rig.Join("ann");
  Artist& bob = rig.Join("bob");
  Message load;
  load.type = MessageType::kChange;
  load.sequence = 1;
  load.change.columns = 2;
  load.change.lines = 1;
  load.change.whole = true;
  load.change.canvas = {'L', 7, 'D', 7};
  ASSERT_TRUE(rig.Send(ann, load));
  rig.Received(ann);
  // bob's change still gives 4 x 2 while the canvas is now 2 x 1. He could not know that yet, so
  // he stays and the change alone is dropped.
  ASSERT_TRUE(rig.Send(bob, Write(1, 0, "b")));
  EXPECT_EQ(rig.Characters(), "LD");
  EXPECT_TRUE(rig.ReceivedOf(ann, MessageType::kChanged).empty());
}

TEST(JointRules, UndoWritesBackOnlyWhereTheArtistsCellsStillHold) {
  Rig rig;
  Artist& ann = rig.Join("ann");
  Artist& bob = rig.Join("bob");
  Message annWrites = Write(1, 0, "ann");
  rig.Send(ann, annWrites);
  rig.Send(bob, Write(1, 4, "bob"));
  rig.Received(ann);
  // The length is given because a string made from the literal alone would end at its first NUL.
  // The undo takes the next number in ann's sequence, as a change would.
  ASSERT_TRUE(rig.Send(ann, UndoOf(2, annWrites, std::string("\0\0\0", 3))));
  EXPECT_EQ(rig.Characters(), "....bob.");
  std::vector<Message> got = rig.ReceivedOf(bob, MessageType::kChanged);
  // ann's write, bob's own and the undo, which goes out as an ordinary change.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].order, 3u);
  EXPECT_EQ(got[2].artist, ann.id);
  EXPECT_EQ(got[2].sequence, 2u);
}

TEST(JointRules, UndoOverAnotherArtistsCellsIsRefusedAndChangesNothing) {
  Rig rig;
  Artist& ann = rig.Join("ann");
  Artist& bob = rig.Join("bob");
  Message annWrites = Write(1, 0, "ann");
  rig.Send(ann, annWrites);
  rig.Send(bob, Write(1, 1, "X"));
  rig.Received(ann);
  rig.Received(bob);
  ASSERT_TRUE(rig.Send(ann, UndoOf(2, annWrites, std::string("\0\0\0", 3))));
  // Cells 0 and 2 still hold ann's letters, but one lost cell refuses the whole undo.
  EXPECT_EQ(rig.Characters(), "aXn.....");
  std::vector<Message> got = rig.Received(ann);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, MessageType::kUndoRefused);
  EXPECT_EQ(got[0].sequence, 2u);
  EXPECT_TRUE(rig.Received(bob).empty());
}

TEST(JointRules, CursorsAreKeptOnTheCanvasAndNamesToPrintableText) {
  Rig rig;
  Artist& ann = rig.Join("\x1b[2Jann\x07");
  Artist& bob = rig.Join("bob");
  rig.Received(ann);
  Message at;
  at.type = MessageType::kCursor;
  at.column = 900;
  at.line = -5;
  rig.Send(bob, at);
  std::vector<Message> got = rig.ReceivedOf(ann, MessageType::kCursorMoved);
  ASSERT_EQ(got.size(), 1u);
  // Column 900 is brought back to the last one, 3, and line -5 to 0.
  EXPECT_EQ(got[0].column, 3);
  EXPECT_EQ(got[0].line, 0);
  EXPECT_EQ(ann.name, "?[2Jann?");
}

TEST(JointRules, WhoLeavesIsTakenOffTheListTheOthersGet) {
  Rig rig;
  Artist& ann = rig.Join("ann");
  Artist& bob = rig.Join("bob");
  rig.Received(ann);
  RemoveArtist(rig.joint, bob);
  std::vector<Message> got = rig.ReceivedOf(ann, MessageType::kArtists);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].artists.size(), 1u);
  EXPECT_EQ(got[0].artists[0].name, "ann");
  EXPECT_EQ(rig.joint.log.back(), "bob (artist 2) left (1 in the joint)");
}

// The editor's side: what its command changed, read from its own history.
TEST(JointRules, AnEditorsStepIsReadAsTheCellsItWroteAndTheOnesBefore) {
  Document document;
  document.canvas = BlankCanvas(4, 2);
  ResetHistory(document);
  // The version from before the edit lets TakeNewestStep tell whether a step has been added since;
  // given the current version, as in the last check, it finds none.
  uint64_t before = DocumentVersion(document);
  CanvasCell(document.canvas, 1, 1)[0] = 'q';
  CanvasCell(document.canvas, 1, 1)[1] = 0x1E;
  RecordStep(document, EditPlace{}, EditPlace{});
  OwnChange own;
  ASSERT_TRUE(TakeNewestStep(document, before, own));
  ASSERT_EQ(own.written.runs.size(), 1u);
  EXPECT_EQ(own.written.runs[0], (CellRun{5, {'q', 0x1E}}));
  EXPECT_EQ(own.previous.runs[0], (CellRun{5, {0, 0x07}}));
  EXPECT_FALSE(TakeNewestStep(document, DocumentVersion(document), own));
}

}  // namespace
}  // namespace cellsmith::joint
