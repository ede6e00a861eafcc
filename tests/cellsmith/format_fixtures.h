#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cellsmith::testing {

// Every cell character 0 in light grey on black and no SAUCE record, as a
// fresh editor has it.
void BlankCanvas();
void SetCell(int column, int line, uint8_t character, uint8_t attribute);
void PutText(int column, int line, const std::string& text, uint8_t attribute);
std::string CanvasLineText(int line);  // the 80 character bytes

// Text of count lines "L000" ... with CR LF line ends.
std::string NumberedLines(int count);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
int FileCount(const std::filesystem::path& dir);  // entries of every kind

// A text field of the 128-byte SAUCE record that ends file, without its
// padding (spaces or zeros); empty when the file is shorter than a record.
std::string RecordText(const std::string& file, size_t at, size_t width);

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable (or unsets it, for nullptr) for one test and
// puts it back after it.
class VariableFor {
 public:
  VariableFor(const char* name, const char* value);
  ~VariableFor();
  VariableFor(const VariableFor&) = delete;
  VariableFor& operator=(const VariableFor&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// The locale's character set as LANG gives it, with nothing above it.
struct LocaleFor {
  explicit LocaleFor(const char* value) : lang{"LANG", value} {}
  VariableFor all{"LC_ALL", nullptr};
  VariableFor type{"LC_CTYPE", nullptr};
  VariableFor lang;
};

}  // namespace cellsmith::testing
