#include "platform/vga/vga13_sdl.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text/keyboard.h"
#include "platform/vga/vga13_dump.h"
#include "platform/vga/vga13_live.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/sdl_library.h"

namespace platform {
namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
constexpr char kEsc = 27;

class SdlScreen final : public LiveScreen {
 public:
  bool Open() override {
    std::string error;
    sdl_ = LoadSdl(error);
    if (sdl_ == nullptr || !StartSdlVideo(*sdl_, error)) {
      // Said once on standard error; the terminal picture takes over.
      std::fprintf(stderr, "reelpak: %s\n", error.c_str());
      sdl_ = nullptr;
      return false;
    }
    sdl_->SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!CreateSdlCanvas(*sdl_, "reelpak", kWindowWidth, kWindowHeight, kVgaWidth, kVgaHeight,
                         canvas_, error)) {
      std::fprintf(stderr, "reelpak: %s\n", error.c_str());
      Close();
      return false;
    }
    // A VGA monitor shows the 320 x 200 picture 4:3, its pixels taller than wide.
    sdl_->SDL_RenderSetLogicalSize(canvas_.renderer, 4 * 240, 3 * 240);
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
    if (canvas_.window != nullptr) sdl_->SDL_SetWindowTitle(canvas_.window, title_.c_str());
    return false;
  }

  void Close() override {
    GiveBack();
    if (sdl_ == nullptr) return;
    DestroySdlCanvas(*sdl_, canvas_);
    StopSdlVideo(*sdl_);
    sdl_ = nullptr;
  }

  void Linger() override {
    ClearKeys();
    while (!closed_ && !KeyWaiting()) Pump(100);
    Close();
  }

  // As the backend
  void PumpInput(int waitMs) override { Pump(waitMs); }

 private:
  void Redraw() {
    if (canvas_.texture == nullptr) return;
    sdl_->SDL_UpdateTexture(canvas_.texture, nullptr, argb_, kVgaWidth * 4);
    sdl_->SDL_SetRenderDrawColor(canvas_.renderer, 0, 0, 0, 255);
    sdl_->SDL_RenderClear(canvas_.renderer);
    sdl_->SDL_RenderCopy(canvas_.renderer, canvas_.texture, nullptr, nullptr);
    sdl_->SDL_RenderPresent(canvas_.renderer);
  }

  // Handles the window's events; waits up to waitMs for the first one.
  void Pump(int waitMs) {
    SDL_Event e;
    bool got =
        waitMs > 0 ? sdl_->SDL_WaitEventTimeout(&e, waitMs) != 0 : sdl_->SDL_PollEvent(&e) != 0;
    while (got) {
      Handle(e);
      got = sdl_->SDL_PollEvent(&e) != 0;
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
      case SDL_TEXTINPUT: keys_.Text(e.text.text); break;
      case SDL_KEYDOWN: keys_.KeyDown(e.key.keysym); break;
      default: break;
    }
  }

  const SdlApi* sdl_ = nullptr;
  SdlKeys keys_;
  SdlCanvas canvas_;
  bool closed_ = false;
  std::string title_;
  uint32_t argb_[kVgaBytes];
};

}  // namespace

VgaDisplay& SdlDisplay() {
  static SdlScreen screen;
  return screen;
}

}  // namespace platform
