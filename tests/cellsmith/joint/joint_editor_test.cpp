#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cellsmith/joint/client.h"
#include "platform/files/local_socket.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint::testing {
namespace {

using cellsmith::testing::Doc;
using cellsmith::testing::RunEditorWith;
using platform::ScanCode;
using platform::headless::Script;

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::string text = ReadText(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Long enough for a joint on a machine busy with other work.
constexpr int kPatientMs = 30000;

// Real time passes between polls, so that what others send arrives.
Script& Pause(Script& script, int millis) {
  // The sleep happens when the script reaches this step, inside the editor's process, and not
  // while the script is being built.
  return script.Call([millis] { ::usleep(useconds_t(millis) * 1000); }).Idle(1);
}

// Polls of the editor, each taking what arrived, until holds() is true or
// about millis have passed; the script goes on at once when it holds.
Script& WaitUntil(Script& script, std::function<bool()> holds, int millis = kPatientMs) {
  auto met = std::make_shared<bool>(false);
  for (int i = 0; i < millis / 10; ++i) {
    script.Call([met, holds] {
      if (!*met) *met = holds();
      if (!*met) ::usleep(10 * 1000);
    });
    script.Idle(1);
  }
  return script;
}

// Bob's wait for the server to have taken the other artist's change of that
// sequence number.
bool ReceiveOthersChange(RawArtist& bob, uint32_t sequence) {
  Message m;
  while (ReceiveRaw(bob, MessageType::kChanged, m, kPatientMs)) {
    if (m.artist != bob.welcome.artist && m.sequence == sequence) return true;
  }
  return false;
}

Message WriteAt(uint32_t sequence, uint32_t cell, uint8_t character) {
  Message write;
  write.type = MessageType::kChange;
  write.sequence = sequence;
  write.change.columns = 80;
  write.change.lines = 400;
  write.change.runs = {CellRun{cell, {character, 0x07}}};
  return write;
}

// A headless editor in a process of its own, joined as name: it runs the
// script, then writes its canvas to dump. Exit code 0, or 2 when it could
// not join.
pid_t StartEditor(const std::string& socket, const std::string& name, Script script,
                  const std::string& dump, platform::headless::Options options = {}) {
  return Fork([=]() mutable {
    std::string problem;
    if (!JoinJoint(socket, name, problem)) return 2;
    AttachToEditor();
    RunEditorWith(std::move(script), options);
    WriteBytes(dump, Doc().canvas.bytes);
    return 0;
  });
}

// Typing, moving, deleting, inserting lines and undoing one's own steps, at
// random, with short pauses; then a long quiet spell for the others' last
// changes to arrive.
Script RandomEdits(unsigned seed, int keys) {
  // The seed fixes the keys of one editor. How the keys of several editors interleave still
  // differs from run to run.
  std::mt19937 random(seed);
  const ScanCode moves[] = {ScanCode::Up, ScanCode::Down, ScanCode::Left, ScanCode::Right,
                            ScanCode::Home};
  Script script;
  for (int i = 0; i < keys; ++i) {
    // Values 4 to 7 fall through to the default, so about half of the keys are letters. Alt-I
    // comes up in a quarter of case 3, or about one key in 32.
    switch (random() % 8) {
      case 0: script.Ext(moves[random() % 5]); break;
      case 1: script.Ext(ScanCode::Del); break;
      case 2: script.Ext(ScanCode::AltZ); break;
      case 3: script.Ext(random() % 4 == 0 ? ScanCode::AltI : ScanCode::Ins); break;
      default: script.Keys(std::string(1, char('a' + random() % 26)));
    }
    if (random() % 3 == 0) Pause(script, 1);
  }
  // 150 pauses of 10 ms make at least 1.5 seconds. An editor that finished its keys early and left
  // at once would dump a canvas without the others' last changes.
  for (int i = 0; i < 150; ++i) Pause(script, 10);
  return script;
}

struct JointEditors : ServedTest {
  void SetUp() override { Serve(); }
};

TEST_F(JointEditors, ConcurrentRandomEditsLeaveEveryCanvasTheSameCellForCell) {
  constexpr int kEditors = 4;
  std::vector<pid_t> editors;
  for (int i = 0; i < kEditors; ++i) {
    editors.push_back(StartEditor(socket, "artist" + std::to_string(i),
                                  RandomEdits(unsigned(1000 + i), 300),
                                  folder / ("canvas" + std::to_string(i))));
  }
  // Every editor must have ended before the joint's canvas is read, or later changes could make it
  // differ from the dumps.
  for (pid_t pid : editors) ASSERT_EQ(WaitChild(pid, 60000), 0);
  std::vector<uint8_t> joint = CanvasOfJoint(socket);
  ASSERT_EQ(joint.size(), size_t(80 * 400 * 2));
  // Each typed something the others kept.
  size_t written = 0;
  // Cells are two bytes with the character first, so stepping by 2 looks at characters alone.
  // Without this count the test would also pass on canvases that stayed blank.
  for (size_t i = 0; i < joint.size(); i += 2) written += joint[i] >= 'a' && joint[i] <= 'z';
  EXPECT_GT(written, 100u);
  for (int i = 0; i < kEditors; ++i) {
    std::vector<uint8_t> canvas = ReadBytes(folder / ("canvas" + std::to_string(i)));
    // The sizes must match before the loop below, which indexes both canvases with one counter.
    ASSERT_EQ(canvas.size(), joint.size()) << i;
    size_t differing = 0;
    for (size_t c = 0; c < joint.size(); ++c) differing += canvas[c] != joint[c];
    EXPECT_EQ(differing, 0u) << "editor " << i;
  }
}

TEST_F(JointEditors, EachSeesTheOthersTypingAndTheirCursorAsAMarker) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  Message at;
  at.type = MessageType::kCursor;
  at.column = 5;
  at.line = 1;
  SendRaw(bob, at);
  Message write;
  write.type = MessageType::kChange;
  write.sequence = 1;
  write.change.columns = 80;
  write.change.lines = 400;
  write.change.runs = {CellRun{85, {'b', 0x07, 'o', 0x07, 'b', 0x07}}};
  SendRaw(bob, write);
  std::string seen = folder / "seen";
  std::string notice = folder / "notice";
  Script script;
  script.Keys("ann");
  for (int i = 0; i < 30; ++i) Pause(script, 10);
  script.Call([seen] {
    std::ofstream out(seen);
    out << platform::headless::RowText(0) << "\n" << platform::headless::RowText(1) << "\n";
    out << int(platform::headless::AttrAt(1, 5)) << " " << int(Doc().canvas.bytes[85 * 2 + 1]);
  });
  // The joint's canvas stays the one document in hand.
  script.Ext(ScanCode::AltN);
  Pause(script, 1);
  script.Call([notice] {
    std::ofstream(notice) << EditorWorkspace().documents.size() << " "
                          << platform::headless::RowText(24);
  });
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann), 0);
  std::string rows = ReadText(seen);
  EXPECT_EQ(rows.substr(0, 3), "ann");
  // Bob's cursor stands on the first letter he wrote and shows his initial.
  EXPECT_EQ(rows.substr(rows.find('\n') + 1, 8), std::string(5, '\0') + "Bob");
  // Bob's cursor shows in his colour on the screen; the art keeps its own.
  EXPECT_EQ(rows.substr(rows.rfind('\n') + 1), "79 7");
  EXPECT_EQ(ReadText(notice).substr(0, 48), "1  A joined editor holds the joint's canvas only");
  Message changed;
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kChanged, changed));
  EXPECT_EQ(changed.order, 1u);
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  EXPECT_EQ(std::string(canvas.begin(), canvas.begin() + 6), std::string("a\x07n\x07n\x07", 6));
  // The initial is on the screen only.
  ASSERT_GT(canvas.size(), size_t(85 * 2));
  EXPECT_EQ(canvas[85 * 2], 'b');
}

// A dialog does not stop the joint: what another artist types shows beneath
// it (and not over it), and the editor is still in the joint once it closes.
TEST_F(JointEditors, WithTheColourDialogOpenAnotherArtistsTypingShowsBeneathIt) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  std::string open = folder / "open";
  std::string seen = folder / "seen";
  Script script;
  script.Ext(ScanCode::AltC).Idle(1).Call([open] { std::ofstream(open) << "open"; });
  WaitUntil(script, [] { return platform::headless::RowText(15).substr(40, 3) == "bob"; });
  script.Call([seen] {
    std::ofstream(seen) << platform::headless::RowText(15).substr(40, 3) << "\n"
                        << platform::headless::RowText(1) << "\n"
                        << CanvasCell(Doc().canvas, 5, 1)[0];
  });
  script.Keys("\x1b\x1b").Idle(1).Keys("z");
  for (int i = 0; i < 20; ++i) Pause(script, 10);
  script.Call([seen] { std::ofstream(seen, std::ios::app) << (InJoint() ? "joined" : "left"); });
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  for (int i = 0; i < kPatientMs / 10 && !std::filesystem::exists(open); ++i) ::usleep(10 * 1000);
  ASSERT_TRUE(std::filesystem::exists(open));
  // One change under the dialog's title, one beside the dialog.
  Message write;
  write.type = MessageType::kChange;
  write.sequence = 1;
  write.change.columns = 80;
  write.change.lines = 400;
  write.change.runs = {CellRun{85, {'x', 0x07}}, CellRun{15 * 80 + 40, {'b', 7, 'o', 7, 'b', 7}}};
  SendRaw(bob, write);
  ASSERT_EQ(WaitChild(ann), 0);
  std::string text = ReadText(seen);
  EXPECT_EQ(text.substr(0, 4), "bob\n");
  EXPECT_NE(text.find("Colors [Fore]:"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 7), "xjoined");
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  ASSERT_GT(canvas.size(), size_t(2));
  EXPECT_EQ(canvas[0], 'z');
}

// What the chat box over a 25-row screen shows from its count down to its
// sixteenth line, each row's text as far as the frame, without the spaces at
// its end.
std::string ChatBoxText() {
  std::string text;
  for (int row = 3; row < 20; ++row) {
    std::string line = platform::headless::RowText(row).substr(6, 68);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

TEST_F(JointEditors, AltKKeepsTheLastFiftyLinesSaidAndHeardAndPgUpReachesTheOldest) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  std::string seen = folder / "seen";
  auto look = [seen](const char* when) {
    return [seen, when] { std::ofstream(seen, std::ios::app) << when << "\n" << ChatBoxText(); };
  };
  Script script;
  script.Call([&bob] {
    for (int i = 1; i <= 58; ++i) {
      Message chat;
      chat.type = MessageType::kChat;
      chat.text = "line " + std::to_string(i);
      SendRaw(bob, chat);
    }
  });
  WaitUntil(script, [] {
    return platform::headless::RowText(24).find("bob: line 58") != std::string::npos;
  });
  script.Ext(ScanCode::AltK).Keys("line 59\r");
  script.Ext(ScanCode::AltK).Keys("line 60\r");
  // One's own line is kept as the server sends it back.
  WaitUntil(script, [] {
    return platform::headless::RowText(24).find("ann: line 60") != std::string::npos;
  });
  script.Ext(ScanCode::AltK).Call(look("end"));
  for (int i = 0; i < 4; ++i) script.Ext(ScanCode::PgUp);
  script.Call(look("oldest"));
  script.Ext(ScanCode::PgDn).Call(look("one down"));
  for (int i = 0; i < 4; ++i) script.Ext(ScanCode::PgDn);
  script.Call(look("back"));
  script.Keys("\x1b");
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann, 4 * kPatientMs), 0);
  // Sixteen lines fit the box over a 25-row screen's canvas.
  auto page = [](int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) {
      text += (i >= 59 ? "ann: line " : "bob: line ") + std::to_string(i) + "\n";
    }
    return text;
  };
  const std::string kept = "50 lines kept: PgUp and PgDn scroll\n";
  std::string end = kept + page(45, 60);
  std::string oldest = kept + page(11, 26);
  std::string next = kept + page(27, 42);
  EXPECT_EQ(ReadText(seen),
            "end\n" + end + "oldest\n" + oldest + "one down\n" + next + "back\n" + end);
  // Ann's own lines went to Bob.
  Message heard;
  bool fromAnn = false;
  while (!fromAnn && ReceiveRaw(bob, MessageType::kChatLine, heard)) {
    fromAnn = heard.artist != bob.welcome.artist;
  }
  ASSERT_TRUE(fromAnn);
  EXPECT_EQ(heard.text, "line 59");
}

// On a display of 10 rows the terminal shows ten of the chat's 25, panned
// to the field on the last: the box's title and newest lines are among
// them. A taller display keeps the box at the top.
TEST_F(JointEditors, AltKShowsTheLastLinesWithTheFieldOnTheRowsShown) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  struct Case {
    int displayRows;
    int screenRows;
    int titleRow;  // 0-based
  };
  const Case cases[] = {{10, 25, 16}, {30, 30, 1}};
  for (const Case& c : cases) {
    std::string seen = folder / ("seen" + std::to_string(c.displayRows));
    Script script;
    script.Call([&bob] {
      for (int i = 1; i <= 8; ++i) {
        Message chat;
        chat.type = MessageType::kChat;
        chat.text = "line " + std::to_string(i);
        SendRaw(bob, chat);
      }
    });
    WaitUntil(script, [] {
      return platform::headless::RowText(platform::ScreenRows() - 1).find("bob: line 8") !=
             std::string::npos;
    });
    script.Ext(ScanCode::AltK).Call([seen] {
      std::ofstream out(seen);
      for (int row = 0; row < platform::ScreenRows(); ++row) {
        out << platform::headless::RowText(row) << "\n";
      }
    });
    script.Keys("\x1b");
    platform::headless::Options options;
    options.displayRows = c.displayRows;
    pid_t ann = StartEditor(socket, "ann", script, folder / "canvas", options);
    ASSERT_EQ(WaitChild(ann, 4 * kPatientMs), 0);
    std::vector<std::string> rows;
    std::istringstream lines(ReadText(seen));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(int(rows.size()), c.screenRows);
    // What the display shows: the last rows, where the field is.
    std::string shown;
    for (int row = c.screenRows - c.displayRows; row < c.screenRows; ++row) {
      shown += rows[size_t(row)] + "\n";
    }
    EXPECT_NE(rows[size_t(c.titleRow)].find("Chat:"), std::string::npos) << shown;
    for (const char* text : {"8 lines kept", "bob: line 6", "bob: line 7", "bob: line 8"}) {
      EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_EQ(rows.back().substr(0, 5), " Say:") << shown;
  }
}

// A brush stroke drawn with the mouse is a change like a typed one: it
// reaches the joint when the button is let go.
TEST_F(JointEditors, AMouseStrokeReachesTheJoint) {
  Script script;
  script.Ext(ScanCode::AltD).Keys("b");
  script.Mouse(2, 3, true).Mouse(6, 3, true).Mouse(6, 3, false);
  for (int i = 0; i < 20; ++i) Pause(script, 10);
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann), 0);
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  ASSERT_GE(canvas.size(), size_t(4 * 160));
  for (int column = 2; column <= 6; ++column) EXPECT_EQ(canvas[(3 * 80 + column) * 2], 219);
  EXPECT_EQ(canvas[(3 * 80 + 7) * 2], 0);
}

// In a joint each step of the pen reaches the others as it is drawn, before
// the pen is lifted.
TEST_F(JointEditors, APenStrokeReachesTheJointBeforeThePenIsLifted) {
  Script script;
  script.Ext(ScanCode::AltD).Keys("d");
  script.Ext(ScanCode::Right).Ext(ScanCode::Right).Ext(ScanCode::Down);
  for (int i = 0; i < 20; ++i) Pause(script, 10);
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann), 0);
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  ASSERT_GE(canvas.size(), size_t(2 * 160));
  for (int column = 0; column <= 2; ++column) EXPECT_EQ(canvas[column * 2], 219) << column;
  EXPECT_EQ(canvas[(80 + 2) * 2], 219);
  EXPECT_EQ(canvas[(80 + 1) * 2], 0);
}

TEST_F(JointEditors, OnArtWiderThanTheScreenAMarkerStandsWhereItsColumnIsShown) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  Message wide;
  wide.type = MessageType::kChange;
  wide.sequence = 1;
  wide.change.columns = 160;
  wide.change.lines = 30;
  // Sends a complete canvas in place of runs, which makes the art 160 columns wide. It goes out
  // before the cursor message because column 150 exists only on the wider canvas.
  wide.change.whole = true;
  wide.change.canvas.assign(160 * 30 * 2, 0x07);
  SendRaw(bob, wide);
  Message at;
  at.type = MessageType::kCursor;
  at.column = 150;
  at.line = 0;
  SendRaw(bob, at);
  std::string seen = folder / "seen";
  Script script;
  for (int i = 0; i < 10; ++i) Pause(script, 10);
  // End takes ann's view across to columns 80-159.
  script.Ext(ScanCode::End);
  Pause(script, 1);
  // With the view starting at column 80, Bob's column 150 is screen column 150 - 80 = 70. Screen
  // column 79 serves as a cell without his marker and keeps attribute 7.
  script.Call([seen] {
    std::ofstream(seen) << int(platform::headless::AttrAt(0, 70)) << " "
                        << int(platform::headless::AttrAt(0, 79)) << " "
                        << EditorWorkspace().session.viewport.leftColumn;
  });
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann), 0);
  EXPECT_EQ(ReadText(seen), "79 7 80");
}

TEST_F(JointEditors, AltZUndoesOnlyTheArtistsOwnChangeAndOnlyWhereItStillHolds) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  std::string seen = folder / "seen";
  Script script;
  script.Keys("ab");
  // Once the server has both, Bob writes over "a": undoing "b" still holds,
  // undoing "a" no longer does.
  script.Call([&bob] {
    if (ReceiveOthersChange(bob, 2)) SendRaw(bob, WriteAt(1, 0, 'X'));
  });
  WaitUntil(script, [] { return Doc().canvas.bytes[0] == 'X'; });
  script.Ext(ScanCode::AltZ);
  WaitUntil(script, [] { return Doc().canvas.bytes[2] == 0; });
  script.Ext(ScanCode::AltZ);
  WaitUntil(script, [] {
    return platform::headless::RowText(24).find("Undo: others") != std::string::npos;
  });
  script.Call([seen] { std::ofstream(seen) << platform::headless::RowText(24) << "\n"; });
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann, 4 * kPatientMs), 0);
  EXPECT_NE(ReadText(seen).find("Undo: others have drawn over it since; nothing undone"),
            std::string::npos)
      << ReadText(seen);
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  ASSERT_GE(canvas.size(), 4u);
  EXPECT_EQ(std::string(canvas.begin(), canvas.begin() + 4), std::string("X\x07\0\x07", 4));
  EXPECT_EQ(ReadBytes(folder / "canvas"), canvas);
}

// Another artist's title arrives between two of Ann's commands: it is no
// step of hers, so her Alt+Z undoes her typing and the title stays.
TEST_F(JointEditors, AltZPassesOverTheFactsAnotherArtistGave) {
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  Script script;
  script.Keys("a");
  script.Call([&bob] {
    Message title;
    title.type = MessageType::kChange;
    title.sequence = 1;
    title.change.columns = 80;
    title.change.lines = 400;
    title.change.hasFacts = true;
    title.change.facts.hasSauce = true;
    title.change.facts.sauce.title = "Harbour";
    if (ReceiveOthersChange(bob, 1)) SendRaw(bob, title);
  });
  WaitUntil(script, [] { return Doc().sauce.title == "Harbour"; });
  // A command that changes nothing, then the undo.
  script.Ext(ScanCode::Right);
  script.Ext(ScanCode::AltZ);
  WaitUntil(script, [] { return Doc().canvas.bytes[0] == 0; });
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_EQ(WaitChild(ann, 4 * kPatientMs), 0);
  RawArtist look;
  ASSERT_TRUE(JoinRaw(socket, "look", look));
  const Change& joint = look.welcome.change;
  ASSERT_GE(joint.canvas.size(), 2u);
  EXPECT_EQ(joint.canvas[0], 0);
  EXPECT_EQ(joint.facts.sauce.title, "Harbour");
  EXPECT_EQ(ReadBytes(folder / "canvas"), joint.canvas);
}

// Bob's copy of the canvas, from his Welcome on, until its first cells are
// the ones given.
bool SeesCells(RawArtist& bob, const std::string& cells) {
  std::vector<uint8_t> canvas = bob.welcome.change.canvas;
  Message m;
  while (canvas.size() < cells.size() ||
         std::string(canvas.begin(), canvas.begin() + std::ptrdiff_t(cells.size())) != cells) {
    if (!ReceiveRaw(bob, MessageType::kChanged, m, kPatientMs)) return false;
    for (const CellRun& run : m.change.runs) {
      if (size_t(run.first) * 2 + run.cells.size() > canvas.size()) continue;
      std::copy(run.cells.begin(), run.cells.end(), canvas.begin() + std::ptrdiff_t(run.first) * 2);
    }
  }
  return true;
}

TEST_F(JointEditors, AKilledEditorLeavesWithoutHarmAndAReturnSeesItsWork) {
  Script script;
  script.Keys("mine");
  // Ann edits on until she is killed.
  for (int i = 0; i < 2 * kPatientMs / 10; ++i) Pause(script, 10);
  pid_t ann = StartEditor(socket, "ann", script, folder / "canvas");
  ASSERT_TRUE(WaitForText(log, "ann joined as artist 1", kPatientMs));
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  // Killed once the server has all her letters.
  EXPECT_TRUE(SeesCells(bob, std::string("m\x07i\x07n\x07"
                                         "e\x07",
                                         8)));
  ::kill(ann, SIGKILL);
  EXPECT_EQ(WaitChild(ann), 128 + SIGKILL);
  EXPECT_TRUE(WaitForText(log, "ann (artist 1) left (1 in the joint)", kPatientMs))
      << ReadText(log);
  SendRaw(bob, WriteAt(1, 80, 'b'));
  Message changed;
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kChanged, changed, kPatientMs));
  Script back;
  Pause(back, 10);
  pid_t again = StartEditor(socket, "ann", back, folder / "canvas");
  ASSERT_EQ(WaitChild(again, kPatientMs), 0);
  std::vector<uint8_t> canvas = ReadBytes(folder / "canvas");
  ASSERT_GE(canvas.size(), 161u);
  EXPECT_EQ(std::string(canvas.begin(), canvas.begin() + 8), std::string("m\x07i\x07n\x07"
                                                                         "e\x07",
                                                                         8));
  EXPECT_EQ(canvas[160], 'b');
}

TEST_F(JointEditors, WhenTheServerStopsTheEditorSaysSoKeepsTheCanvasAndSavesARescue) {
  std::string seen = folder / "seen";
  // The editor runs with this empty folder as its working directory, so any file found in it
  // afterwards was written by the editor.
  std::string work = folder / "work";
  ASSERT_EQ(::mkdir(work.c_str(), 0700), 0);
  pid_t serverPid = server.pid;
  Script script;
  script.Keys("abc");
  for (int i = 0; i < 10; ++i) Pause(script, 10);
  script.Call([serverPid] {
    ::kill(serverPid, SIGTERM);
    ::usleep(300 * 1000);
  });
  Pause(script, 10);
  script.Call([seen] { std::ofstream(seen) << platform::headless::ScreenText(); });
  script.Keys("y");
  for (int i = 0; i < 3; ++i) Pause(script, 10);
  // Typed after the loss of the server. The fourth cell of the rescue is still blank, so this
  // letter is not in it.
  script.Keys("d");
  // Written out here and not through StartEditor, since it changes directory first and asks
  // InJoint at the end. Separate codes tell the failures apart: 3 for the folder, 2 for joining, 4
  // for still being in the joint.
  pid_t ann = Fork([&] {
    if (::chdir(work.c_str()) != 0) return 3;
    std::string problem;
    if (!JoinJoint(socket, "ann", problem)) return 2;
    AttachToEditor();
    RunEditorWith(script);
    return InJoint() ? 4 : 0;
  });
  ASSERT_EQ(WaitChild(ann), 0);
  // The server has already ended on the script's SIGTERM but stays a zombie until its parent, this
  // process, waits for it. The SIGKILL therefore changes nothing, and 0 is the server's own exit
  // code.
  EXPECT_EQ(StopServer(server, SIGKILL), 0);
  EXPECT_NE(ReadText(seen).find("The joint's server has gone."), std::string::npos)
      << ReadText(seen);
  EXPECT_NE(ReadText(folder / "art.ans").find("abc"), std::string::npos);
  // The rescue file holds the canvas as it was when the server went.
  std::vector<std::string> rescues;
  for (const auto& entry : std::filesystem::directory_iterator(work)) {
    rescues.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(rescues.size(), 1u);
  EXPECT_EQ(rescues[0], "art.SAV");
  std::string dump = ReadText(work + "/" + rescues[0]);
  // The pieces are separate because a, b and c are hex digits and would run into the \x07 before
  // them.
  EXPECT_EQ(dump.substr(0, 8), std::string("a\x07"
                                           "b\x07"
                                           "c\x07\0\x07",
                                           8));
}

TEST_F(JointEditors, TitlesLoadsAndChatReachTheOthersAndALoadAsksFirst) {
  std::string work = folder / "work";
  ASSERT_EQ(::mkdir(work.c_str(), 0700), 0);
  std::ofstream(work + "/other.ans") << "LOADED";
  RawArtist bob;
  ASSERT_TRUE(JoinRaw(socket, "bob", bob));
  std::string seen = folder / "seen";
  Script script;
  // Each Enter completes one of three fields. The first and third are checked below as title and
  // group.
  script.Ext(ScanCode::AltT).Keys("Harbour\rkes\rTide\r");
  script.Ext(ScanCode::AltL).Keys("n");
  // The File menu asks too: "n" keeps its New ("\r") from running.
  script.Ext(ScanCode::AltF).Keys("n").Keys("\r");
  for (int i = 0; i < 5; ++i) Pause(script, 10);
  script.Call([&bob] {
    Message chat;
    chat.type = MessageType::kChat;
    chat.text = "nice title";
    SendRaw(bob, chat);
  });
  for (int i = 0; i < 10; ++i) Pause(script, 10);
  script.Call([seen] { std::ofstream(seen) << platform::headless::RowText(24); });
  script.Ext(ScanCode::AltL).Keys("y").Keys("\r");
  for (int i = 0; i < 10; ++i) Pause(script, 10);
  pid_t ann = Fork([&] {
    if (::chdir(work.c_str()) != 0) return 3;
    std::string problem;
    if (!JoinJoint(socket, "ann", problem)) return 2;
    AttachToEditor();
    RunEditorWith(script);
    return 0;
  });
  ASSERT_EQ(WaitChild(ann), 0);
  Message titled;
  // Bob has read nothing since joining, so the changes made during ann's run have queued up and
  // come out here in their order.
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kChanged, titled));
  ASSERT_TRUE(titled.change.hasFacts);
  EXPECT_TRUE(titled.change.facts.hasSauce);
  EXPECT_EQ(titled.change.facts.sauce.title, "Harbour");
  EXPECT_EQ(titled.change.facts.sauce.group, "Tide");
  EXPECT_EQ(ReadText(seen).substr(0, 17), " bob: nice title ");
  // "n" loaded nothing and opened no menu (the Enter after it made a new
  // line); "y" opened the load dialog, whose Enter loaded the one file
  // there into everybody's canvas.
  Message loaded;
  ASSERT_TRUE(ReceiveRaw(bob, MessageType::kChanged, loaded));
  // Consecutive orders show that nothing else changed the joint between the title and the load, so
  // the two answers of "n" sent no change.
  EXPECT_EQ(loaded.order, titled.order + 1);
  EXPECT_EQ(loaded.change.facts.fileName, "other");
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  EXPECT_EQ(std::string(canvas.begin(), canvas.begin() + 4), std::string("L\x07O\x07", 4));
}

// A server of a later protocol: the editor must not read what follows.
TEST(JointEditor, AnEditorOfAnOlderProtocolIsToldToUpdate) {
  ScratchFolder folder;
  std::string socket = folder / "new.sock";
  int listenFd = -1;
  // Listening starts before the fork, so JoinJoint can connect even when the child has not yet
  // reached its accept.
  ASSERT_EQ(platform::ListenLocal(socket, listenFd), 0);
  pid_t fake = Fork([&] {
    int fd = -1;
    uid_t user = 0;
    while (platform::AcceptLocal(listenFd, fd, user) != 0) ::usleep(1000);
    // A type byte, the body's length 4 low byte first, then the version 9 in two bytes and two
    // bytes of filler.
    std::string welcome = {char(MessageType::kWelcome), 4, 0, 0, 0, 9, 0, '\xEE', '\xEE'};
    platform::WriteSome(fd, welcome.data(), welcome.size());
    ::sleep(2);
    // The sleep before this keeps the connection open, so that joining fails over the version and
    // not over a closed socket. The parent's SIGKILL normally cuts it short.
    return 0;
  });
  std::string problem;
  EXPECT_FALSE(JoinJoint(socket, "ann", problem));
  EXPECT_EQ(problem, "the joint speaks protocol 9 and this editor 1: update cellsmith to join");
  EXPECT_FALSE(InJoint());
  ::kill(fake, SIGKILL);
  WaitChild(fake);
  platform::CloseDescriptor(listenFd);
}

}  // namespace
}  // namespace cellsmith::joint::testing
