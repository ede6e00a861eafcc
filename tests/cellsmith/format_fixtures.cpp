/*
 * Gives the format tests cells to fill, files to compare and process state that is put back. The
 * cell helpers share the document testing::Doc() returns, so what SetCell writes CanvasLineText
 * reads. ReadBytes reports no error: a missing file reads as empty text. TempDir and VariableFor
 * undo their work in their destructors.
 */
#include "tests/cellsmith/format_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith::testing {

std::string RecordText(const std::string& file, size_t at, size_t width) {
  if (file.size() < 128) return "";
  std::string text = file.substr(file.size() - 128 + at, width);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

void BlankCanvas() {
  // Writes through data() and resizes nothing, so the canvas must already hold kCanvasBytes bytes.
  for (int i = 0; i < testing::kCanvasBytes; i += 2) {
    testing::Doc().canvas.bytes.data()[i] = 0;
    testing::Doc().canvas.bytes.data()[i + 1] = 7;
  }
  ClearSauce(testing::Doc());
}

void SetCell(int column, int line, uint8_t character, uint8_t attribute) {
  uint8_t* cell = testing::DocCell(column, line);
  cell[0] = character;
  cell[1] = attribute;
}

void PutText(int column, int line, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    SetCell(column + int(i), line, uint8_t(text[i]), attribute);
  }
}

std::string NumberedLines(int count) {
  std::string text;
  char buffer[16];
  for (int i = 0; i < count; ++i) {
    // Sixteen bytes hold even the largest int: L, ten digits, CR LF and the closing zero take 14.
    std::snprintf(buffer, sizeof buffer, "L%03d\r\n", i);
    text += buffer;
  }
  return text;
}

std::string CanvasLineText(int line) {
  std::string text;
  for (int column = 0; column < kCanvasColumns; ++column)
    text += char(testing::DocCell(column, line)[0]);
  return text;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

int FileCount(const std::filesystem::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cellsmith-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, zero-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  path_ = mkdtemp(name.data());
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

VariableFor::VariableFor(const char* name, const char* value) : name_(name) {
  // Copied before setenv or unsetenv, which can change the text getenv points to. An empty saved_
  // means the variable was not set, which differs from set to "".
  if (const char* old = getenv(name)) saved_ = old;
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
}

VariableFor::~VariableFor() {
  if (saved_) {
    setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace cellsmith::testing
