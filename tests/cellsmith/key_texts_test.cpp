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

// README.md's key tables are the table's too: each follows its comment line
// and ends at a blank line, and together they hold every key the man page
// lists.
TEST(KeyTexts, ReadmeKeyTablesAreTheTables) {
  std::string root = SourceRoot();
  std::ifstream in(root + "README.md");
  if (!in) GTEST_SKIP() << "no README.md under " << root;
  std::stringstream page;
  page << in.rdbuf();
  std::string text = page.str();
  std::string tables;
  size_t count = 0;
  for (const ReadmeKeyTable& table : ReadmeKeyTables()) {
    const std::string start = "<!-- keys: " + table.name + " (made from the key map) -->\n";
    size_t from = text.find(start);
    if (from == std::string::npos) {
      ADD_FAILURE() << "no line " << start;
      continue;
    }
    from += start.size();
    size_t to = text.find("\n\n", from);
    to = to == std::string::npos ? text.size() : to + 1;
    EXPECT_EQ(text.substr(from, to - from), table.text) << table.name;
    tables += table.text;
    ++count;
  }
  size_t marks = 0;
  for (size_t at = text.find("<!-- keys: "); at != std::string::npos;
       at = text.find("<!-- keys: ", at + 1)) {
    ++marks;
  }
  EXPECT_EQ(marks, count) << "a key table in README.md that the map does not make";
  // What the man page lists, README.md lists too (a row another mode's row
  // hides is in neither).
  std::string man = ManPageKeySection();
  int checked = 0;
  for (const KeyRow& row : DefaultKeyRows()) {
    std::string description = row.description;
    std::string asMan;
    for (char c : description) asMan += c == '-' ? std::string("\\-") : std::string(1, c);
    if (!Has(man, "\n" + asMan + "\n")) continue;
    EXPECT_TRUE(Has(tables, "| " + description + " |")) << row.name;
    ++checked;
  }
  EXPECT_GT(checked, 60);
}

}  // namespace
}  // namespace cellsmith
