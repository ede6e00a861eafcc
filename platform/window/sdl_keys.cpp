/*
 * Sorts SDL key presses and typed text into entries on the key queue. KeyDown takes the keys that
 * are more than plain text, trying extended keys first, then editing keys, Alt and Ctrl, while
 * Text decodes the UTF-8 that arrives for the rest. The two share textTaken_: KeyDown sets it
 * after queuing a key whose text may still follow, and the next Text call clears it and drops that
 * text.
 */
#include "platform/window/sdl_keys.h"

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/text/keyboard.h"

namespace platform {
namespace {

constexpr char kEsc = 27;

struct ExtendedSym {
  SDL_Keycode sym;
  ScanCode code;
};
const ExtendedSym kExtendedSyms[] = {
    {SDLK_UP, ScanCode::Up},       {SDLK_DOWN, ScanCode::Down},     {SDLK_LEFT, ScanCode::Left},
    {SDLK_RIGHT, ScanCode::Right}, {SDLK_HOME, ScanCode::Home},     {SDLK_END, ScanCode::End},
    {SDLK_PAGEUP, ScanCode::PgUp}, {SDLK_PAGEDOWN, ScanCode::PgDn}, {SDLK_INSERT, ScanCode::Ins},
    {SDLK_DELETE, ScanCode::Del},  {SDLK_F1, ScanCode::F1},         {SDLK_F2, ScanCode::F2},
    {SDLK_F3, ScanCode::F3},       {SDLK_F4, ScanCode::F4},         {SDLK_F5, ScanCode::F5},
    {SDLK_F6, ScanCode::F6},       {SDLK_F7, ScanCode::F7},         {SDLK_F8, ScanCode::F8},
    {SDLK_F9, ScanCode::F9},       {SDLK_F10, ScanCode::F10},       {SDLK_F11, ScanCode::F11},
    {SDLK_F12, ScanCode::F12},
};

// The terminal's modifier parameter for the keys held.
int ModifierParameter(Uint16 mod) {
  int bits = 0;
  if (mod & KMOD_SHIFT) bits |= 1;
  if (mod & KMOD_ALT) bits |= 2;
  if (mod & KMOD_CTRL) bits |= 4;
  // Shift adds 1, Alt 2 and Ctrl 4 to a base of 1, so Ctrl+Shift gives 6.
  return 1 + bits;
}

// AltGr is a character key's third level, not Alt.
bool AltHeld(Uint16 mod) { return (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0; }

}  // namespace

void SdlKeys::KeyDown(const SDL_Keysym& key) {
  // A flag left by a key whose text never came must not swallow the text of this one.
  textTaken_ = false;
  for (const ExtendedSym& entry : kExtendedSyms) {
    if (entry.sym == key.sym) {
      PushKey(ExtendedKey(ModifiedKeyCode(entry.code, ModifierParameter(key.mod))));
      return;
    }
  }
  switch (key.sym) {
    case SDLK_ESCAPE: PushKey(Key(1, kEsc)); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: PushKey(CharKey('\r')); return;
    case SDLK_BACKSPACE: PushKey(CharKey(8)); return;
    case SDLK_TAB: PushKey(CharKey(9)); return;
    default: break;
  }
  if (key.sym > 0 && key.sym < 0x80 && AltHeld(key.mod)) {
    ScanCode code;
    if (AltKeyCode(char(key.sym), code)) {
      PushKey(ExtendedKey(code));
      textTaken_ = true;
    }
    return;
  }
  if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    // Letters become control codes 1 to 26: Ctrl+C gives 3.
    PushKey(CharKey(uint8_t(key.sym - SDLK_a + 1)));
    textTaken_ = true;
  }
}

void SdlKeys::Text(const char* utf8) {
  if (textTaken_) {
    textTaken_ = false;
    return;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(utf8);
  while (*p != 0) {
    int length = *p < 0x80 ? 1 : *p >= 0xF0 ? 4 : *p >= 0xE0 ? 3 : *p >= 0xC0 ? 2 : 1;
    // The lead byte keeps its low bits and each continuation byte adds six: C3 A9 becomes 3 << 6 |
    // 0x29 = 0xE9.
    char32_t code = length == 1 ? *p : char32_t(*p & (0x7F >> length));
    int k = 1;
    // The closing zero is no continuation byte, so a sequence cut short cannot carry the loop past
    // the string's end.
    for (; k < length && (p[k] & 0xC0) == 0x80; ++k) code = code << 6 | (p[k] & 0x3F);
    p += k;
    if (k < length) continue;  // cut short: no character
    int cp437 = Cp437FromUnicode(code);
    if (cp437 > 0) PushKey(CharKey(uint8_t(cp437)));
  }
}

}  // namespace platform
