/*
 * Maps font names to files and loads each font when it is first asked for. NamedFont looks the
 * name up in kFonts, hands the entry without a file to SystemConsoleFont, and keeps the others in
 * static slots that share the table's index. LoadEntry fills a slot and, where the entry asks for
 * it, replaces three glyphs with those of the VGA font.
 */
#include "platform/picture/font_catalog.h"

namespace platform {
namespace {

constexpr char kFontFolder[] = "/usr/share/consolefonts/";

struct FontEntry {
  const char* name;
  const char* file;  // in kFontFolder; nullptr: the VGA font of kConsoleFontPath
  bool fillCp437;    // codes 155, 157 and 175 drawn as CP437 has them
};

// The order here is the order of FontNames; names must be unique, since FontIndex returns the
// first match.
const FontEntry kFonts[] = {
    {"80x25", nullptr, false},
    {"80x50", "cp865-8x8.psf.gz", true},
    {"80x28", "cp865-8x14.psf.gz", true},
    {"cp850", "cp850-8x16.psf.gz", false},
    {"cp850-80x50", "cp850-8x8.psf.gz", false},
    {"cp850-80x28", "cp850-8x14.psf.gz", false},
    {"cp857", "cp857-8x16.psf.gz", false},
    {"cp857-80x50", "cp857-8x8.psf.gz", false},
    {"cp857-80x28", "cp857-8x14.psf.gz", false},
    {"cp865", "cp865-8x16.psf.gz", false},
    {"cp865-80x50", "cp865-8x8.psf.gz", false},
    {"cp865-80x28", "cp865-8x14.psf.gz", false},
    {"cp866", "cp866-8x16.psf.gz", false},
};
constexpr int kFontCount = int(sizeof kFonts / sizeof kFonts[0]);
constexpr uint8_t kCp865Differences[] = {155, 157, 175};

int FontIndex(std::string_view name) {
  for (int i = 0; i < kFontCount; ++i) {
    if (name == kFonts[i].name) return i;
  }
  return -1;
}

// entry.file must not be null; NamedFont deals with that entry before calling.
bool LoadEntry(const FontEntry& entry, ConsoleFont& font, std::string& error) {
  std::string path = std::string(kFontFolder) + entry.file;
  if (!LoadCodePageFont(path.c_str(), font, error)) return false;
  if (!entry.fillCp437) return true;
  const ConsoleFont* vga = SystemConsoleFont(error);
  if (vga == nullptr) return false;
  // BorrowGlyph fits the 16-row glyphs to this font's height, so font must be loaded first.
  for (uint8_t code : kCp865Differences) BorrowGlyph(font, *vga, code);
  return true;
}

}  // namespace

bool IsFontName(std::string_view name) { return FontIndex(name) >= 0; }

std::string FontNames() {
  std::string names;
  for (const FontEntry& entry : kFonts)
    names += std::string(names.empty() ? "" : ", ") + entry.name;
  return names;
}

const ConsoleFont* NamedFont(std::string_view name, std::string& error) {
  int index = FontIndex(name);
  if (index < 0) {
    error = "no font named " + std::string(name) + " (the fonts: " + FontNames() + ")";
    return nullptr;
  }
  if (kFonts[index].file == nullptr) return SystemConsoleFont(error);
  // Each read once; a failed read is tried again on the next ask, which
  // costs only that file's open.
  static ConsoleFont fonts[kFontCount];
  static bool loaded[kFontCount] = {};
  if (!loaded[index]) {
    if (!LoadEntry(kFonts[index], fonts[index], error)) {
      error += " (the console-data package holds the fonts)";
      return nullptr;
    }
    // Set only after LoadEntry has wholly succeeded, so a slot left half done by a missing VGA
    // font is never handed out.
    loaded[index] = true;
  }
  // The slot is static, so the pointer stays valid and the caller must not free it.
  return &fonts[index];
}

}  // namespace platform
