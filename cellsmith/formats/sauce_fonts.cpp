#include "cellsmith/formats/sauce_fonts.h"

#include <cctype>

namespace cellsmith {
namespace {

// The text modes' names, longest first so that "IBM VGA50" is not taken for
// "IBM VGA" and a code page. The names are held in the table itself: a
// table of pointers would be data the loader relocates.
constexpr struct {
  char prefix[10];
  char mode[6];  // the font name's suffix
} kModes[] = {
    {"IBM VGA50", "80x50"},
    {"IBM EGA43", "80x50"},
    {"IBM VGA", "80x25"},
    {"IBM EGA", "80x28"},
};

constexpr char kCodePages[][4] = {"850", "857", "865", "866"};

}  // namespace

std::string FontForSauceName(std::string_view sauceName) {
  for (const auto& mode : kModes) {
    std::string_view prefix = mode.prefix;
    if (sauceName.substr(0, prefix.size()) != prefix) continue;
    std::string_view rest = sauceName.substr(prefix.size());
    std::string size = mode.mode;
    if (rest.empty() || rest == " 437") return size;
    for (const char* page : kCodePages) {
      if (rest != std::string(" ") + page) continue;
      std::string name = std::string("cp") + page;
      return size == "80x25" ? name : name + "-" + size;
    }
    return "";
  }
  return "";
}

bool SauceNameSaysUtf8(std::string_view sauceName) {
  std::string upper(sauceName);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
}

}  // namespace cellsmith
