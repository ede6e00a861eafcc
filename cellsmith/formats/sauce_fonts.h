#pragma once
#include <string>
#include <string_view>

namespace cellsmith {

// The picture font (a name platform::NamedFont knows) for a SAUCE font name:
// "IBM VGA" 80x25, "IBM VGA50" and "IBM EGA43" 80x50, "IBM EGA" 80x28, each
// with an optional code page ("IBM VGA 850" cp850, "IBM EGA 865"
// cp865-80x28; 437 is the plain one). "" for names it does not know (the
// Amiga fonts, code pages without a font) and for the empty name.
std::string FontForSauceName(std::string_view sauceName);

// Whether a SAUCE font name says the text is UTF-8 ("UTF-8" or "UTF8" in
// it, in any letter case), which no PC font name does.
bool SauceNameSaysUtf8(std::string_view sauceName);

// SAUCE flag bits 1-2 and 3-4 of character and binary text art.
constexpr int kSauceSpacingShift = 1;
constexpr int kSauceNinePixels = 2;  // 10: 9-pixel cells; 01: 8 pixels
constexpr int kSauceAspectShift = 3;
constexpr int kSauceLegacyAspect = 1;  // 01: stretched as on a DOS screen; 10: square

}  // namespace cellsmith
