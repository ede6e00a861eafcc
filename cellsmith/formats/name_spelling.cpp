/*
 * Translates file names between the screen's CP437 bytes and the UTF-8 of the file system, one
 * function for each direction. Both hand the name back unchanged when it is plain ASCII or the
 * locale is not UTF-8. Neither reports a failure: a name that cannot be translated comes back as
 * it went in.
 */
#include "cellsmith/formats/name_spelling.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "platform/terminal/cp437.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

constexpr uint8_t kNoBreakSpace = 255;

bool HasHighBytes(const std::string& text) {
  for (char c : text) {
    if (uint8_t(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

bool LocaleIsUtf8() {
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, and the first one with a value decides alone: LC_ALL=C
    // gives false even when LANG names UTF-8.
    if (value == nullptr || *value == '\0') continue;
    const char* dot = std::strchr(value, '.');
    if (dot == nullptr) return false;
    std::string set(dot + 1, std::strcspn(dot + 1, "@"));
    return strcasecmp(set.c_str(), "UTF-8") == 0 || strcasecmp(set.c_str(), "utf8") == 0;
  }
  return false;
}

std::string FileSystemName(const std::string& typed) {
  if (!HasHighBytes(typed) || !LocaleIsUtf8() || platform::IsUtf8(typed)) return typed;
  std::string name;
  for (char c : typed) {
    uint8_t byte = uint8_t(c);
    if (byte < 0x80) {
      name += c;
    } else {
      // The PC's blank cell 255 is a no-break space, not the space it is drawn as.
      platform::AppendUtf8(name,
                           byte == kNoBreakSpace ? U'\u00A0' : platform::Cp437ToUnicode(byte));
    }
  }
  return name;
}

std::string DialogName(const std::string& name) {
  if (!HasHighBytes(name) || !LocaleIsUtf8() || !platform::IsUtf8(name)) return name;
  std::string shown;
  char32_t code = 0;
  for (size_t at = 0; at < name.size();) {
    size_t length = platform::Utf8CharacterAt(name, at, code);
    // ASCII passes straight through. A negative result rejects the whole name below, so a
    // half-translated one is never shown.
    int byte = code < 0x80 ? int(code) : platform::Cp437FromUnicode(code);
    // Only letters above 127 are spelt differently; CP437's pictures of the
    // control codes are no file-name letters.
    if (byte < 0 || (code >= 0x80 && byte < 0x80)) return name;
    shown += char(byte);
    at += length;
  }
  return shown;
}

}  // namespace cellsmith
