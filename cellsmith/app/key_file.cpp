#include "cellsmith/app/key_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "cellsmith/app/dialog_key_rows.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {
namespace {

// A key file is a few lines; anything far larger is not one.
constexpr size_t kMostBytes = 64 * 1024;

// Keys that type, confirm, close or move everywhere: the dialogs and the
// canvas rely on them, so no file moves them.
bool IsFixed(const Key& key) {
  if (key.size() == 1) return true;  // Enter, Esc, Backspace, Tab and every character
  return key == kUpKey || key == kDownKey || key == kLeftKey || key == kRightKey;
}

// In a dialog the keys it has by default keep their meaning (Enter, Esc,
// the answer letters); any other key may be added to its commands, since no
// typing goes on there.
bool IsFixedIn(const Key& key, KeyMode mode) {
  if (!IsDialogMode(mode)) return IsFixed(key);
  return FindKeyRow(DefaultKeyMap(), mode, key) != nullptr;
}

std::string Problem(const std::string& path, int line, const std::string& what) {
  return path + ":" + std::to_string(line) + ": " + what;
}

// Adds the binding of one line, or says what is wrong with it; "" when it
// counts.
std::string TakeLine(const std::string& text, std::vector<KeyRow>& bound) {
  std::istringstream words(text);
  std::string keyName, command, extra;
  words >> keyName >> command;
  if (command.empty() || (words >> extra)) return "a binding is KEY COMMAND";
  Key key = KeyNamed(keyName);
  if (key.empty()) return "no key is called \"" + keyName + "\"";
  std::string fixed = KeyName(key) + " is fixed and cannot be bound to a command";
  std::vector<KeyRow> rows;
  for (const KeyRow& row : DefaultKeyRows()) {
    if (command == row.name)
      rows.push_back({key, row.mode, row.command, row.name, row.description});
  }
  if (rows.empty() && IsFixed(key)) return fixed;
  for (const KeyRow& row : rows) {
    if (IsFixedIn(key, row.mode)) return fixed;
  }
  if (rows.empty()) return "no command is called \"" + command + "\" (cellsmith --keys lists them)";
  // A later line wins over an earlier one for the same key.
  bound.insert(bound.begin(), rows.begin(), rows.end());
  return "";
}

}  // namespace

std::string KeyFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/cellsmith/keys";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/cellsmith/keys";
  return "";
}

KeyMap KeyMapFromText(const std::string& text, const std::string& path) {
  KeyMap keys;
  std::vector<KeyRow> bound;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string problem = TakeLine(line, bound);
    if (!problem.empty()) keys.problems.push_back(Problem(path, number, problem));
  }
  keys.rows = bound;
  keys.bound = bound.size();
  const std::vector<KeyRow>& defaults = DefaultKeyRows();
  keys.rows.insert(keys.rows.end(), defaults.begin(), defaults.end());
  return keys;
}

KeyMap LoadKeyMap(const std::string& path) {
  if (path.empty()) return DefaultKeyMap();
  InputFile file;
  int error = OpenInput(path, file);
  if (error == ENOENT || error == ENOTDIR) return DefaultKeyMap();
  KeyMap keys = DefaultKeyMap();
  if (error != 0) {
    keys.problems.push_back(path + ": " + std::strerror(error) + "; the default keys hold");
    return keys;
  }
  if (file.size > kMostBytes) {
    CloseInput(file);
    keys.problems.push_back(path + ": larger than a key file can be; the default keys hold");
    return keys;
  }
  std::string text(size_t(file.size), '\0');
  size_t got = ReadInput(file, reinterpret_cast<uint8_t*>(text.data()), text.size());
  int readError = file.error;
  CloseInput(file);
  if (readError != 0) {
    keys.problems.push_back(path + ": " + std::strerror(readError) + "; the default keys hold");
    return keys;
  }
  text.resize(got);
  return KeyMapFromText(text, path);
}

std::string KeyFileNotice(const KeyMap& keys) {
  if (keys.problems.empty()) return "";
  std::string text = keys.problems.front();
  if (keys.problems.size() > 1) {
    text += " (and " + std::to_string(keys.problems.size() - 1) + " more)";
  }
  return text;
}

void WriteKeyFileProblems(std::FILE* to, const KeyMap& keys) {
  for (const std::string& problem : keys.problems)
    std::fprintf(to, "cellsmith: %s\n", problem.c_str());
}

}  // namespace cellsmith
