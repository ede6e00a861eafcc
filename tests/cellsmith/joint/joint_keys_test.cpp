#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "cellsmith/app/key_file.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/joint/client.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint::testing {
namespace {

using platform::ScanCode;
using platform::headless::Script;

// Real time passes between polls, so that what the server sends arrives.
Script& Pause(Script& script, int millis) {
  return script.Call([millis] { ::usleep(useconds_t(millis) * 1000); }).Idle(1);
}

struct JointKeys : ServedTest {
  void SetUp() override { Serve(); }
};

// Alt+H in a joined editor lists the joint's own keys, and a key the key
// file binds to undo undoes one's own change there, as Alt+Z does.
TEST_F(JointKeys, HelpListsTheJointsKeysAndARebindingUndoesOnesOwn) {
  std::string seen = folder / "seen";
  Script script;
  Pause(script, 10);
  script.Ext(ScanCode::AltH);
  script.Call([seen] { std::ofstream(seen) << cellsmith::testing::ScreenGlyphs(0, 24); });
  script.Key("\x1b").Keys("ab");
  for (int i = 0; i < 10; ++i) Pause(script, 10);
  script.Ext(ScanCode::AltQ);
  for (int i = 0; i < 20; ++i) Pause(script, 10);
  pid_t ann = Fork([path = socket, script]() mutable {
    std::string problem;
    if (!JoinJoint(path, "ann", problem)) return 2;
    AttachToEditor();
    KeyMap keys = KeyMapFromText("Alt+Q undo\n", "keys");
    platform::headless::Session session(std::move(script), {});
    try {
      RunEditor("", keys);
    } catch (const platform::headless::ScriptExhausted&) {
    }
    return 0;
  });
  ASSERT_EQ(WaitChild(ann), 0);
  std::string help = ReadText(seen);
  // The key file's Alt+Q stands with the keys of its command. The key
  // column is wide for the joint's Alt+N, Alt+W, Alt+1...Alt+9: a long text
  // goes on under its key.
  for (const char* line :
       {"Keys in the joint:", "Alt+J", "show who is in the joint",
        "Alt+Q, Alt+Z, Alt+Backspace  undo your own last change", "and Load replace the canvas)"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
  }
  std::vector<uint8_t> canvas = CanvasOfJoint(socket);
  EXPECT_EQ(std::string(canvas.begin(), canvas.begin() + 4), std::string("a\x07\0\x07", 4));
}

}  // namespace
}  // namespace cellsmith::joint::testing
