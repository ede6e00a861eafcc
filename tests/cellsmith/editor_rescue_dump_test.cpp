#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <new>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/rescue_dump.h"
#include "cellsmith/edit/undo_steps.h"
#include "platform/text/backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/sanitizers.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::ReadBytes;
using testing::RunEditorWith;
using testing::Script;
using testing::TempDir;
using testing::WriteBytes;

// Runs the test inside a fresh directory: the dump goes to the current one,
// and to a state folder of the test's own where it cannot.
class RescueDump : public ::testing::Test {
 protected:
  RescueDump() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~RescueDump() override { std::filesystem::current_path(previous_); }

  static std::string Hook(int signal) { return platform::CurrentTerminationHook()(signal); }

  TempDir dir_;
  TempDir home_;
  testing::VariableFor stateVariable_{"XDG_STATE_HOME", home_.File("state").c_str()};
  testing::VariableFor homeVariable_{"HOME", home_.path().c_str()};
  std::filesystem::path previous_;
};

std::string Lines(int first, int count) {
  return std::string(reinterpret_cast<const char*>(testing::DocLine(first)),
                     size_t(count) * testing::kLineBytes);
}

TEST_F(RescueDump, ArtIsWrittenAsABinaryDumpAndTheTerminalIsToldWhere) {
  RunEditorWith(Script{}.Keys("hi\r\rthere"));
  std::string message = Hook(SIGTERM);
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE.SAV")), Lines(0, 3));
  EXPECT_NE(message.find(dir_.File("RESCUE.SAV")), std::string::npos) << message;
}

// Art with layers is rescued as its picture: the upper layer's cells over
// the bottom one's.
TEST_F(RescueDump, ArtWithLayersIsWrittenAsItsPicture) {
  Script script;
  script.Keys("XY").Ext(ScanCode::Home).Ext(ScanCode::AltQ).Keys("n").Key("\x1b").Keys("Q");
  RunEditorWith(script);
  Hook(SIGTERM);
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE.SAV")).substr(0, 6), std::string("Q\x07Y\x07\0\x07", 6));
}

TEST_F(RescueDump, NeverReplacesAFile) {
  WriteBytes(dir_.File("RESCUE.SAV"), "keep");
  RunEditorWith(Script{}.Keys("art"));
  EXPECT_NE(Hook(SIGTERM).find("RESCUE-1.SAV"), std::string::npos);
  EXPECT_NE(Hook(SIGTERM).find("RESCUE-2.SAV"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE.SAV")), "keep");
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE-1.SAV")), Lines(0, 1));
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE-2.SAV")), Lines(0, 1));
}

// A name taken by a link or a FIFO is passed over like any taken name: the
// dump is never written through it.
TEST_F(RescueDump, NeverWritesThroughALinkOrAFifo) {
  WriteBytes(home_.File("victim"), "keep");
  std::filesystem::create_symlink(home_.File("victim"), dir_.File("RESCUE.SAV"));
  std::filesystem::create_symlink(home_.File("gone"), dir_.File("RESCUE-1.SAV"));
  ASSERT_EQ(mkfifo(dir_.File("RESCUE-2.SAV").c_str(), 0600), 0);
  RunEditorWith(Script{}.Keys("art"));
  EXPECT_NE(Hook(SIGTERM).find("RESCUE-3.SAV"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE-3.SAV")), Lines(0, 1));
  EXPECT_EQ(ReadBytes(home_.File("victim")), "keep");
  EXPECT_FALSE(std::filesystem::exists(home_.File("gone")));
}

TEST_F(RescueDump, HangUpSavesSilently) {
  RunEditorWith(Script{}.Ext(ScanCode::CtrlEnd).Keys("end"));
  EXPECT_EQ(Hook(SIGHUP), "");
  EXPECT_EQ(ReadBytes(dir_.File("RESCUE.SAV")).size(), size_t(400 * testing::kLineBytes));
}

// What is saved is safe: only documents with unsaved changes are written,
// each to a file of its own, wide art with its width.
TEST_F(RescueDump, OnlyUnsavedDocumentsAreWritten) {
  WriteBytes(dir_.File("kept.ans"), "kept\r\n");
  RunEditorWith(Script{}, {}, dir_.File("kept.ans"));
  EXPECT_EQ(Hook(SIGTERM), "");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("kept.SAV")));

  std::string wide = std::string(100, 'w') + "\x1a" + "SAUCE00" + std::string(75, ' ') +
                     "20261225" + std::string(4, '\0') + "\x01\x01\xa0" + std::string(31, '\0');
  WriteBytes(dir_.File("wide.ans"), wide);
  RunEditorWith(Script{}.Keys("a").Ext(ScanCode::AltL).Ext(ScanCode::Down).Keys("\rb"), {},
                dir_.File("kept.ans"));
  ASSERT_EQ(EditorWorkspace().documents.size(), 2u);
  std::string message = Hook(SIGTERM);
  EXPECT_NE(message.find("kept.SAV"), std::string::npos) << message;
  EXPECT_NE(message.find("wide.SAV"), std::string::npos) << message;
  std::string dump = ReadBytes(dir_.File("wide.SAV"));
  ASSERT_EQ(dump.size(), 320u + 128u) << "one line of 160 cells and the record";
  EXPECT_EQ(uint8_t(dump[320 + 95]), 80) << "half the width";
}

TEST_F(RescueDump, BlankCanvasWritesNothing) {
  // A space or character 0 on black is not art, whatever its foreground.
  RunEditorWith(Script{}.Keys("   ").Ext(ScanCode::Del));
  EXPECT_EQ(Hook(SIGTERM), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(RescueDump, WhereTheFolderIsGoneTheStateFolderTakesIt) {
  RunEditorWith(Script{}.Keys("art"));
  testing::Doc().fileName = "DEMO";
  std::filesystem::remove(dir_.path());
  std::string message = Hook(SIGTERM);
  std::string dump = home_.File("state/cellsmith/DEMO.SAV");
  EXPECT_EQ(ReadBytes(dump), Lines(0, 1));
  EXPECT_EQ(message, "cellsmith: the unsaved canvas was written to " + dump);
  EXPECT_EQ(std::filesystem::status(home_.File("state/cellsmith")).permissions(),
            std::filesystem::perms(0700));
  // The next one is numbered there too.
  EXPECT_NE(Hook(SIGTERM).find(home_.File("state/cellsmith/DEMO-1.SAV")), std::string::npos);
}

TEST_F(RescueDump, WithoutAStateSettingTheFolderIsUnderHome) {
  testing::VariableFor none("XDG_STATE_HOME", nullptr);
  RunEditorWith(Script{}.Keys("art"));
  std::filesystem::remove(dir_.path());
  std::string message = Hook(SIGTERM);
  std::string dump = home_.File(".local/state/cellsmith/RESCUE.SAV");
  EXPECT_EQ(ReadBytes(dump), Lines(0, 1));
  EXPECT_NE(message.find(dump), std::string::npos) << message;
}

TEST_F(RescueDump, FailureToWriteAnywhereIsReported) {
  RunEditorWith(Script{}.Keys("art"));
  // Neither the current folder nor a state folder under a plain file.
  WriteBytes(home_.File("state"), "a file, no folder");
  std::filesystem::remove(dir_.path());
  std::string message = Hook(SIGTERM);
  EXPECT_EQ(message, "cellsmith: the canvas could not be saved: File not found");
}

// The terminal is given back only after the dump is written: the restore
// notes whether the dump was there by then.
void NoteRestore() {
  WriteBytes("RESTORED", std::filesystem::exists("OOM.SAV") ? "after the dump" : "before it");
}

// An allocation that fails (in a child, which it ends) writes the rescue dump
// before the program goes, then gives the terminal back and says why.
TEST_F(RescueDump, AFailedAllocationWritesTheDumpBeforeTheProgramEnds) {
  pid_t pid = fork();
  if (pid == 0) {
    int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, STDERR_FILENO);
    testing::SetCell(0, 0, 'A', 0x1E);
    testing::SetCell(79, 2, 'Z', 0x4F);
    // An edit, so that the art has unsaved changes: only such art is dumped.
    RecordChange(testing::Doc(), testing::Session(), CurrentPlace(testing::Session()));
    testing::Doc().fileName = "OOM     ";
    RescueOnOutOfMemory(NoteRestore);
    if (kAddressSanitizer) {
      // The sanitizer's allocator reports a failed allocation itself, so
      // the handler is called as the allocator would call it.
      std::get_new_handler()();
    } else {
      volatile size_t huge = size_t(1) << 60;
      void* never = ::operator new(huge);
      ::operator delete(never);
    }
    _exit(99);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string dump = ReadBytes(dir_.File("OOM.SAV"));
  ASSERT_EQ(dump.size(), size_t(3 * 160));
  EXPECT_EQ(dump.substr(0, 2), "A\x1E");
  EXPECT_EQ(dump.substr(2 * 160 + 79 * 2, 2), "Z\x4F");
  EXPECT_EQ(ReadBytes(dir_.File("RESTORED")), "after the dump");
  std::string said = ReadBytes(dir_.File("stderr.txt"));
  EXPECT_NE(said.find("Out of memory"), std::string::npos) << said;
  EXPECT_NE(said.find(dir_.File("OOM.SAV")), std::string::npos) << said;
}

TEST(RescueBaseName, UsesThePlainFileNameElseRescue) {
  EXPECT_EQ(RescueBaseName(""), "RESCUE");
  EXPECT_EQ(RescueBaseName("DEMO    "), "DEMO");
  EXPECT_EQ(RescueBaseName("my_art-2"), "my_art-2");
  EXPECT_EQ(RescueBaseName("../../etc/x"), "RESCUE");
  EXPECT_EQ(RescueBaseName("A.B"), "RESCUE");
  // Room for "-999.SAV" within the 255 bytes of a name.
  EXPECT_EQ(RescueBaseName(std::string(300, 'a')), std::string(247, 'a'));
}

TEST_F(RescueDump, NamedAfterTheCurrentFile) {
  RunEditorWith(Script{}.Keys("art"));
  testing::Doc().fileName = "DEMO    ";
  Hook(SIGTERM);
  EXPECT_EQ(ReadBytes(dir_.File("DEMO.SAV")), Lines(0, 1));
}

}  // namespace
}  // namespace cellsmith
