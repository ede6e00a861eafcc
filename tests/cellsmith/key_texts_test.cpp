#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cellsmith/app/command_line.h"
#include "cellsmith/app/key_help.h"
#include "cellsmith/app/key_map.h"

namespace cellsmith {
namespace {

// The source tree, from where this file was compiled.
std::string SourceRoot() {
  std::string file = __FILE__;
  size_t at = file.rfind("tests/cellsmith/");
  return at == std::string::npos ? "" : file.substr(0, at);
}

std::string Usage() {
  std::FILE* out = std::tmpfile();
  if (out == nullptr) return "";
  PrintUsage(out);
  std::rewind(out);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  std::fclose(out);
  return text;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// --help lists every key of the canvas, the documents and the cursor, with
// its row's text.
TEST(KeyTexts, UsageListsTheCanvasKeysOfTheTable) {
  std::string usage = Usage();
  int listed = 0;
  for (const KeyRow& row : DefaultKeyRows()) {
    bool canvas = row.mode == KeyMode::kCanvas || row.mode == KeyMode::kDocuments ||
                  row.mode == KeyMode::kMove;
    if (!canvas || row.key.empty()) continue;
    EXPECT_TRUE(Has(usage, row.description)) << row.name;
    ++listed;
  }
  EXPECT_GT(listed, 30);
  EXPECT_TRUE(Has(usage, "  Alt+D                 draw: the tools and their switches\n")) << usage;
  EXPECT_TRUE(Has(usage, "1,000 columns")) << usage;
  EXPECT_FALSE(Has(usage, "show who is in the joint")) << "the joint's keys are not the canvas's";
}

// --keys: each command once, with its default keys.
TEST(KeyTexts, CommandListNamesEveryCommand) {
  std::string list = CommandListText();
  for (const KeyRow& row : DefaultKeyRows()) {
    EXPECT_TRUE(Has(list, "\n" + std::string(row.name) + " ") || list.rfind(row.name, 0) == 0)
        << row.name;
  }
  EXPECT_TRUE(Has(list, "undo               Alt+Z, Alt+Backspace       undo the last change\n"))
      << list;
  EXPECT_TRUE(Has(list, "brush              B (Draw dialog)            take the brush\n")) << list;
  EXPECT_TRUE(Has(list, "who                Alt+J (joined)             show who is in the joint\n"))
      << list;
  CommandLine line;
  const char* argv[] = {"cellsmith", "--keys"};
  const char* culprit = nullptr;
  EXPECT_EQ(ParseCommandLine(2, argv, line, culprit), platform::CommandLineError::kNone);
  EXPECT_TRUE(line.keys);
}

// The man page's key list is the table's: a row changed in one place and
// not the other fails here.
TEST(KeyTexts, ManPageKeySectionIsTheTables) {
  std::string root = SourceRoot();
  std::ifstream in(root + "cellsmith/cellsmith.1");
  if (!in) GTEST_SKIP() << "no cellsmith.1 under " << root;
  std::stringstream page;
  page << in.rdbuf();
  std::string text = page.str();
  const std::string start = ".SH KEYS\n";
  const std::string end = ".\\\" The key list above is made from the key map.\n";
  size_t from = text.find(start);
  ASSERT_NE(from, std::string::npos);
  from += start.size();
  size_t to = text.find(end, from);
  ASSERT_NE(to, std::string::npos) << "no end line after the key list";
  EXPECT_EQ(text.substr(from, to - from), ManPageKeySection());
}

}  // namespace
}  // namespace cellsmith
