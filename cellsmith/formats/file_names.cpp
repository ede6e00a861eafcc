/*
 * Splits paths and names into their parts and builds the fixed-width slot texts of a file list.
 * ExtensionDot settles where a name divides, for BaseOf and ExtensionOf alike. SlotTexts goes over
 * the names twice, so that names that fit keep their own text and the aliases are then numbered
 * around them.
 */
#include "cellsmith/formats/file_names.h"

#include <cctype>
#include <map>
#include <set>

namespace cellsmith {
namespace {

constexpr size_t kBaseWidth = 8;
constexpr size_t kExtensionWidth = 3;
constexpr size_t kAliasStart = 6;

size_t ExtensionDot(const std::string& name) {
  size_t dot = name.rfind('.');
  // A dot at the very end does not count: "ART." has no extension, while "a.b.txt" splits into
  // "a.b" and "txt".
  return dot == std::string::npos || dot + 1 == name.size() ? std::string::npos : dot;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

bool FitsDos(const std::string& base, const std::string& extension) {
  return !base.empty() && base.size() <= kBaseWidth && base.find('.') == std::string::npos &&
         extension.size() <= kExtensionWidth;
}

// DOS left out blanks and dots and put "_" for the characters its short
// names could not hold.
std::string AliasCharacters(const std::string& text, size_t most) {
  std::string out;
  for (char c : text) {
    // The limit counts characters kept, not read: with 6, "my long file" gives "MYLONG".
    if (out.size() == most) break;
    if (c == ' ' || c == '.') continue;
    if (c == '+' || c == ',' || c == ';' || c == '=' || c == '[' || c == ']') c = '_';
    out += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string SlotText(const std::string& base, const std::string& extension) {
  // Always 8 + 1 + 3 characters when both parts fit, as Padded would cut a longer one.
  return Padded(base, kBaseWidth) + "." + Padded(extension, kExtensionWidth);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BaseOf(const std::string& name) {
  size_t dot = ExtensionDot(name);
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ExtensionOf(const std::string& name) {
  size_t dot = ExtensionDot(name);
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string JoinName(const std::string& base, const std::string& extension) {
  return extension.empty() ? base : base + "." + extension;
}

std::vector<std::string> SlotTexts(const std::vector<std::string>& names) {
  std::vector<std::string> slots(names.size());
  // Every text shown, in upper case: an alias never repeats another slot.
  std::set<std::string> taken;
  std::map<std::string, int> lastNumber;  // per start and extension
  for (size_t i = 0; i < names.size(); ++i) {
    std::string base = BaseOf(names[i]);
    std::string extension = ExtensionOf(names[i]);
    if (!FitsDos(base, extension)) continue;
    slots[i] = SlotText(base, extension);
    // Stored in upper case because aliases are: a real file "genera~1.ans" then keeps GENERA~1.ANS
    // from being given out.
    taken.insert(UpperCase(slots[i]));
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (!slots[i].empty()) continue;
    std::string start = AliasCharacters(BaseOf(names[i]), kAliasStart);
    std::string extension = AliasCharacters(ExtensionOf(names[i]), kExtensionWidth);
    // A reference into the map, so the count goes on from name to name; a new entry starts at 0
    // and the first alias gets 1.
    int& number = lastNumber[start + "." + extension];
    while (slots[i].empty()) {
      std::string tail = "~" + std::to_string(++number);
      // The start gives way as the number grows: "GENERA" with "~10" becomes "GENER~10", still 8
      // characters.
      std::string slot = SlotText(start.substr(0, kBaseWidth - tail.size()) + tail, extension);
      // The insert fails if the text is already taken, and the loop tries the next number.
      if (taken.insert(slot).second) slots[i] = slot;
    }
  }
  return slots;
}

}  // namespace cellsmith
