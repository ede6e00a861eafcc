/*
 * Runs the whole program headless from a scripted list of keys, inside a temporary current
 * directory. Choose, Type and Apply append keys to a Script; RunToEnd and RunUntilKeysRunOut play
 * it in a new session, and each reports a failure if the run ends in the other's way. The file
 * helpers work on the current directory, so they rely on InTempDir having changed into its own.
 */
#include "tests/memberform/program_run.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "memberform/memberform.h"

namespace memberform::test {

namespace fs = std::filesystem;

void InTempDir::SetUp() {
  // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
  char pattern[] = "/tmp/memberform_test_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir = pattern;
  previous_ = fs::current_path();
  fs::current_path(dir);
}

void InTempDir::TearDown() {
  // The old directory is restored before the temporary one is deleted, so the process is never
  // left in a removed directory.
  fs::current_path(previous_);
  fs::remove_all(dir);
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  // A missing or empty file gives an empty string.
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::vector<std::string> FilesHere() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void EmptyHere() {
  for (const std::string& name : FilesHere()) fs::remove_all(name);
}

Script& Choose(Script& script, int type, int highlighted) {
  // At most one of the two loops runs: from 1 to 3 sends Down twice, from 3 to 1 sends Up twice.
  for (int i = highlighted; i < type; ++i) script.Ext(platform::ScanCode::Down);
  for (int i = type; i < highlighted; ++i) script.Ext(platform::ScanCode::Up);
  return script.Keys("\r");
}

Script& Type(Script& script, const std::vector<std::string>& answers) {
  for (const std::string& answer : answers) script.Keys(answer + "\r");
  return script;
}

int FormFieldCount(int type) {
  constexpr int kTypeFields[] = {5, 5, 8, 5};
  // 16 fields are common to the forms, so type 3 has 24. The type must be 1-4, as it indexes the
  // table.
  return 16 + kTypeFields[type - 1];
}

Script& Apply(Script& script, int type, std::vector<std::string> answers, int highlighted) {
  int form = FormFieldCount(type);
  for (int i = int(answers.size()); i < form + 10; ++i) {
    // For type 1 with two answers given, this adds "f3" to "f21", then "e1" to "e10".
    answers.push_back(i < form ? "f" + std::to_string(i + 1) : "e" + std::to_string(i - form + 1));
  }
  Choose(script, type, highlighted);
  return Type(script, answers).Keys(" ");
}

int RunToEnd(Script script) {
  platform::headless::Session session(std::move(script));
  try {
    return RunMemberform();
  } catch (const platform::headless::ScriptExhausted&) {
    ADD_FAILURE() << "the program waited for more keys";
    return -1;
  }
}

void RunUntilKeysRunOut(Script script) {
  platform::headless::Session session(std::move(script));
  try {
    int code = RunMemberform();
    ADD_FAILURE() << "the program ended with exit code " << code;
  } catch (const platform::headless::ScriptExhausted&) {
  }
}

}  // namespace memberform::test
