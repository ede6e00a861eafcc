#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/headless_backend.h"

namespace memberform::test {

using platform::headless::Script;

// Each test runs the program in a fresh current directory of its own.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path dir;

 private:
  std::filesystem::path previous_;
};

std::string ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::string& bytes);
std::vector<std::string> FilesHere();  // sorted names in the current directory
void EmptyHere();                      // removes everything in it

// Menu keys from the highlighted type to the type (1-4), then Enter.
Script& Choose(Script& script, int type, int highlighted = 1);

// Each answer typed and ended by Enter.
Script& Type(Script& script, const std::vector<std::string>& answers);

// Answers that fill one whole application of the type: answers[0..] for the
// form fields in order, then the ten essay lines; padded with "fN" (form)
// and "eN" (essay) where the given list is short. The key after the essay is
// a space. The menu starts with the highlighted type.
Script& Apply(Script& script, int type, std::vector<std::string> answers = {}, int highlighted = 1);

// How many fields the form of the type asks before the essay.
int FormFieldCount(int type);

// Runs the program headless to its end and gives its exit code; fails the
// test if the script runs out first.
int RunToEnd(Script script);

// Runs the program headless until it waits for a key the script does not
// have; fails the test if the program ends first.
void RunUntilKeysRunOut(Script script);

}  // namespace memberform::test
