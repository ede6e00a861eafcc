#include "platform/vga/vga13_sdl.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/keyboard.h"
#include "platform/vga/vga13_dump.h"
#include "platform/vga/vga13_live.h"

namespace platform {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
constexpr char kEsc = 27;

struct key_map_entry {
  SDL_Keycode sym;
  ScanCode code;
};

const key_map_entry kExtendedKeys[] = {
    {SDLK_UP, ScanCode::Up},       {SDLK_DOWN, ScanCode::Down},     {SDLK_LEFT, ScanCode::Left},
    {SDLK_RIGHT, ScanCode::Right}, {SDLK_HOME, ScanCode::Home},     {SDLK_END, ScanCode::End},
    {SDLK_PAGEUP, ScanCode::PgUp}, {SDLK_PAGEDOWN, ScanCode::PgDn}, {SDLK_INSERT, ScanCode::Ins},
    {SDLK_DELETE, ScanCode::Del},  {SDLK_F1, ScanCode::F1},         {SDLK_F2, ScanCode::F2},
    {SDLK_F3, ScanCode::F3},       {SDLK_F4, ScanCode::F4},         {SDLK_F5, ScanCode::F5},
    {SDLK_F6, ScanCode::F6},       {SDLK_F7, ScanCode::F7},         {SDLK_F8, ScanCode::F8},
    {SDLK_F9, ScanCode::F9},       {SDLK_F10, ScanCode::F10},       {SDLK_F11, ScanCode::F11},
    {SDLK_F12, ScanCode::F12},
};

class SdlScreen final : public LiveScreen {
 public:
  bool Open() override {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, Set("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!OnAScreen()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window_ = SDL_CreateWindow("reelpak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kVgaWidth, kVgaHeight);
    }
    if (texture_ == nullptr) {
      Close();
      return false;
    }
    // A VGA monitor shows the 320 x 200 picture 4:3, its pixels taller than wide.
    SDL_RenderSetLogicalSize(renderer_, 4 * 240, 3 * 240);
    closed_ = false;
    title_ = "reelpak";
    TakeOver();
    std::memset(argb_, 0, sizeof argb_);
    Redraw();
    return true;
  }

  void Show(const uint8_t* pixels, const uint8_t* dac) override {
    uint32_t colours[256];
    for (int c = 0; c < 256; ++c) {
      colours[c] = 0xFF000000u | uint32_t(DacTo8Bit(dac[c * 3])) << 16 |
                   uint32_t(DacTo8Bit(dac[c * 3 + 1])) << 8 | DacTo8Bit(dac[c * 3 + 2]);
    }
    for (size_t i = 0; i < kVgaBytes; ++i) argb_[i] = colours[pixels[i]];
    Redraw();
    Pump(0);
  }

  // The window's title shows the text; the terminal gets it too.
  bool Caption(const char* text) override {
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p == '\n') continue;
      if (title_.size() == 7) title_ += ": ";
      title_ += *p;
    }
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
    return false;
  }

  void Close() override {
    GiveBack();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Linger() override {
    ClearKeys();
    while (!closed_ && !KeyWaiting()) Pump(100);
    Close();
  }

  // As the backend
  void PumpInput(int waitMs) override { Pump(waitMs); }

 private:
  // Without a reachable window system SDL may still find a driver that
  // draws where nobody sees it; unless the user chose a driver, only a
  // window system counts as a display.
  static bool OnAScreen() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
  }

  void Redraw() {
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, argb_, kVgaWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Handles the window's events; waits up to waitMs for the first one.
  void Pump(int waitMs) {
    SDL_Event e;
    bool got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
      Handle(e);
      got = SDL_PollEvent(&e) != 0;
    }
    // A closed window answers every poll with Esc, as if the user kept
    // pressing it, so that any wait for a key ends too.
    if (closed_ && !KeyWaiting()) PushKey(Key(1, kEsc));
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Redraw();
        }
        break;
      case SDL_TEXTINPUT:
        for (const char* p = e.text.text; *p != '\0'; ++p) {
          unsigned char c = static_cast<unsigned char>(*p);
          if (c < 0x80) {
            PushKey(CharKey(c));
          } else if ((c & 0xC0) == 0xC0) {
            PushKey(Key(2, '\0'));  // a character outside ASCII: a key all the same
          }
        }
        break;
      case SDL_KEYDOWN: HandleKey(e.key.keysym); break;
      default: break;
    }
  }

  void HandleKey(const SDL_Keysym& k) {
    switch (k.sym) {
      case SDLK_ESCAPE: PushKey(Key(1, kEsc)); return;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: PushKey(CharKey('\r')); return;
      case SDLK_BACKSPACE: PushKey(CharKey(8)); return;
      case SDLK_TAB: PushKey(CharKey(9)); return;
      default: break;
    }
    for (const key_map_entry& entry : kExtendedKeys) {
      if (entry.sym == k.sym) {
        PushKey(ExtendedKey(entry.code));
        return;
      }
    }
    if ((k.mod & KMOD_CTRL) != 0 && k.sym >= SDLK_a && k.sym <= SDLK_z) {
      PushKey(CharKey(static_cast<unsigned char>(k.sym - SDLK_a + 1)));
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool closed_ = false;
  std::string title_;
  uint32_t argb_[kVgaBytes];
};

}  // namespace

VgaDisplay& SdlDisplay() {
  static SdlScreen screen;
  return screen;
}

bool GraphicalDisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

}  // namespace platform
