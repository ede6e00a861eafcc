#include "platform/window/text_window.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/picture/text_picture.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/term_shell.h"
#include "platform/terminal/term_signals.h"
#include "platform/text/backend.h"
#include "platform/text/clipboard.h"
#include "platform/text/keyboard.h"
#include "platform/text/mouse.h"
#include "platform/window/reference_blend.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_zoom.h"

namespace platform::window {
namespace {

// The picture of the power-on 80 x 25 mode; every cell is 8 x 16 pixels,
// a loaded font of another height brought to 16 rows.
constexpr int kWidth = kScreenColumns * kGlyphWidth;  // 640
constexpr int kHeight = kScreenRows * kGlyphHeight;   // 400
// Input is looked at at least this often, so that the blink clock and
// signals are served while the program waits.
constexpr int kLongestWaitMs = 20;

int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class TextWindow final : public Backend {
 public:
  bool Open(const char* title, std::string& error);
  void Close();
  bool open() const { return canvas_.window != nullptr; }
  bool Read(std::vector<uint32_t>& pixels, int& width, int& height);
  int scale() const { return scale_; }

  void Present(const Frame& frame) override;
  void PumpInput(int waitMs) override;
  void Sleep(int milliseconds) override;
  int64_t NowMicros() override { return SteadyMicros(); }
  ShellOutcome RunShell() override;
  ClipboardReach SetClipboard(const std::vector<std::string>& cp437Lines) override;
  void DisplaySize(int& columns, int& rows) override;
  ReferenceShowing ReferenceShowingNow() override { return ReferenceShowing::kBlended; }
  void SetReferencePicture(const ReferencePicture* picture) override;
  void PlaceReferencePicture(const ReferencePlacement& placement) override;
  void Resize(int width, int height);

 private:
  void PasteClipboard();
  struct Phase {
    bool characters;
    bool cursor;
  };
  Phase PhaseNow() const;
  bool Blinks() const;
  bool Changed(const Frame& frame) const;
  void Draw(bool present);
  void Fit(int columns, int rows);
  void Layout();
  void Place();
  bool ShowCells(int column, int row, int around);
  void FollowCursor();
  void Zoom(ZoomKey key);
  void CellAt(int x, int y, int& column, int& row, int& half) const;
  void Pump(int waitMs);
  void Handle(const SDL_Event& e);
  void Pointer(int x, int y, bool held, bool rightHeld, bool moved);
  void ToggleFullScreen();
  void HandleSignals();

  const SdlApi* sdl_ = nullptr;
  SdlCanvas canvas_;
  SdlKeys keys_;
  bool signals_ = false;
  bool leftHeld_ = false;  // the buttons as their last events left them
  bool rightHeld_ = false;
  // The scale the window opened at: the cells the window holds are counted
  // at it, so that a larger window shows more of them rather than larger.
  int openingScale_ = 1;
  int scale_ = 1;  // the picture's, as it is drawn now
  // The scale the zoom keys chose; 0 for the largest that fits. The window
  // holds as many cells whatever it is: zoom is a view, not a resize.
  int zoom_ = 0;
  // Where the view starts on a picture larger than the window, in output
  // pixels from the picture's top left corner.
  int viewX_ = 0;
  int viewY_ = 0;
  // The cell the pointer last moved onto; -1 before it has.
  int pointerColumn_ = -1;
  int pointerRow_ = -1;
  // A zoom key was just pressed: the text the window system sends for the
  // same press is not typed.
  bool zoomKeyText_ = false;
  // The texture's size in cells: the frame's, unless the renderer could not
  // make a texture that large (the frame is then shown cut to it).
  int pictureColumns_ = kScreenColumns;
  int pictureRows_ = kScreenRows;
  SDL_Rect picture_{0, 0, kWidth, kHeight};  // where the picture goes, output pixels
  int outputWidth_ = kWidth;
  int outputHeight_ = kHeight;
  Frame shown_{};
  std::vector<uint8_t> cells_;
  // The font and colours of the frame shown, made when its look changes.
  ConsoleFont font_{};
  uint32_t colours_[16]{};
  Phase phase_{true, true};
  bool valid_ = false;
  std::vector<uint8_t> pixels_;  // colour numbers, the frame's size
  std::vector<uint32_t> argb_;   // colours, the texture's size
  // The program's reference picture (its own) and where it stands.
  const ReferencePicture* reference_ = nullptr;
  ReferencePlacement referencePlacement_;
  bool referenceMoved_ = false;  // since the last drawing
};

TextWindow gWindow;
Backend* gPrevious = nullptr;

// Room for a title bar. Side borders are not counted: window managers draw
// them a few pixels wide or not at all, and counting them would give a
// 1280-pixel screen only half its scale.
constexpr int kTitleBarPixels = 48;

int FittingScale(const SdlApi& sdl) {
  SDL_Rect usable{};
  if (sdl.SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return OpeningScale(usable.w, usable.h);
}

bool TextWindow::Open(const char* title, std::string& error) {
  std::string fontError;
  if (SystemConsoleFont(fontError) == nullptr) {
    error = "no window: " + fontError;
    return false;
  }
  sdl_ = LoadSdl(error);
  if (sdl_ == nullptr || !StartSdlVideo(*sdl_, error)) return false;
  const SdlApi& sdl = *sdl_;
  openingScale_ = FittingScale(sdl);
  scale_ = openingScale_;
  zoom_ = 0;
  viewX_ = 0;
  viewY_ = 0;
  pointerColumn_ = -1;
  pointerRow_ = -1;
  zoomKeyText_ = false;
  pictureColumns_ = kScreenColumns;
  pictureRows_ = kScreenRows;
  pixels_.assign(size_t(kWidth) * kHeight, 0);
  argb_.assign(size_t(kWidth) * kHeight, 0xFF000000u);
  shown_ = Frame{};
  cells_.clear();
  if (!CreateSdlCanvas(sdl, title, kWidth * scale_, kHeight * scale_, kWidth, kHeight, canvas_,
                       error)) {
    Close();
    return false;
  }
  // The text pointer is the mouse driver's, drawn into the picture.
  sdl.SDL_ShowCursor(SDL_DISABLE);
  signals_ = term::InstallSignalHandlers(error);
  valid_ = false;
  Layout();
  return true;
}

void TextWindow::Close() {
  if (sdl_ == nullptr) return;
  if (signals_) term::RemoveSignalHandlers();
  signals_ = false;
  DestroySdlCanvas(*sdl_, canvas_);
  StopSdlVideo(*sdl_);
  sdl_ = nullptr;
}

TextWindow::Phase TextWindow::PhaseNow() const {
  int64_t now = SteadyMicros();
  return Phase{VgaCharactersVisible(now), VgaCursorVisible(now)};
}

// Whether the screen shown changes with the blink clock.
bool TextWindow::Blinks() const {
  if (shown_.cursorShown) return true;
  if (!shown_.blinkMode) return false;
  for (size_t i = 1; i < cells_.size(); i += 2) {
    if (cells_[i] & 0x80) return true;
  }
  return false;
}

// An idle poll presents the same screen again and again.
bool TextWindow::Changed(const Frame& f) const {
  const TextCursor& a = f.cursor;
  const TextCursor& b = shown_.cursor;
  return !valid_ || f.columns != shown_.columns || f.rows != shown_.rows ||
         f.blinkMode != shown_.blinkMode || f.cursorShown != shown_.cursorShown || a.row != b.row ||
         a.column != b.column || a.firstScanLine != b.firstScanLine ||
         a.lastScanLine != b.lastScanLine || f.pointerShown != shown_.pointerShown ||
         f.pointerRow != shown_.pointerRow || f.pointerColumn != shown_.pointerColumn ||
         f.lookVersion != shown_.lookVersion ||
         std::memcmp(f.cells, cells_.data(), cells_.size()) != 0;
}

void TextWindow::Present(const Frame& frame) {
  HandleSignals();
  Phase now = PhaseNow();
  bool phaseChanged = now.characters != phase_.characters || now.cursor != phase_.cursor;
  if (!Changed(frame) && !referenceMoved_ && !(phaseChanged && Blinks())) return;
  if (!valid_ || frame.lookVersion != shown_.lookVersion) {
    std::string ignored;
    FrameLook(frame, *SystemConsoleFont(ignored), font_, colours_);
  }
  bool resized = !valid_ || frame.columns != shown_.columns || frame.rows != shown_.rows;
  // As in a short terminal, the view goes after a cursor that moved and
  // otherwise stays where the pointer took it.
  bool cursorMoved = frame.cursorShown &&
                     (resized || !shown_.cursorShown || frame.cursor.row != shown_.cursor.row ||
                      frame.cursor.column != shown_.cursor.column);
  shown_ = frame;
  cells_.assign(frame.cells, frame.cells + size_t(frame.columns) * size_t(frame.rows) * 2);
  shown_.cells = cells_.data();
  if (resized) Fit(frame.columns, frame.rows);
  // The font and palette live with the program's text screen, not here.
  shown_.font = nullptr;
  shown_.palette = nullptr;
  valid_ = true;
  if (cursorMoved) FollowCursor();
  Draw(true);
}

// Buffers and texture for a frame of columns x rows cells.
void TextWindow::Fit(int columns, int rows) {
  pixels_.assign(size_t(columns) * kGlyphWidth * size_t(rows) * kGlyphHeight, 0);
  if (columns == pictureColumns_ && rows == pictureRows_) return;
  if (ResizeSdlTexture(*sdl_, columns * kGlyphWidth, rows * kGlyphHeight, canvas_)) {
    pictureColumns_ = columns;
    pictureRows_ = rows;
  }
  argb_.assign(size_t(pictureColumns_) * kGlyphWidth * size_t(pictureRows_) * kGlyphHeight,
               0xFF000000u);
  Layout();
}

// The picture at the scale the zoom keys chose, or else at the largest
// integer scale that fits the window (at least 1).
void TextWindow::Layout() {
  if (sdl_->SDL_GetRendererOutputSize(canvas_.renderer, &outputWidth_, &outputHeight_) != 0) {
    outputWidth_ = kWidth;
    outputHeight_ = kHeight;
  }
  int width = pictureColumns_ * kGlyphWidth;
  int height = pictureRows_ * kGlyphHeight;
  int fit = std::max(1, std::min(outputWidth_ / width, outputHeight_ / height));
  scale_ = zoom_ > 0 ? zoom_ : fit;
  Place();
}

// Centred along a side the picture fits; along one it overflows, from the
// view, kept on the picture.
void TextWindow::Place() {
  int width = pictureColumns_ * kGlyphWidth * scale_;
  int height = pictureRows_ * kGlyphHeight * scale_;
  viewX_ = std::clamp(viewX_, 0, std::max(0, width - outputWidth_));
  viewY_ = std::clamp(viewY_, 0, std::max(0, height - outputHeight_));
  picture_ =
      SDL_Rect{width > outputWidth_ ? -viewX_ : (outputWidth_ - width) / 2,
               height > outputHeight_ ? -viewY_ : (outputHeight_ - height) / 2, width, height};
}

// Moves the view as little as it must to show the cell and `around` cells
// on each side of it; whether it moved.
bool TextWindow::ShowCells(int column, int row, int around) {
  int cellWidth = kGlyphWidth * scale_;
  int cellHeight = kGlyphHeight * scale_;
  column = std::clamp(column, 0, pictureColumns_ - 1);
  row = std::clamp(row, 0, pictureRows_ - 1);
  int x = ViewShowing(viewX_, std::max(0, column - around) * cellWidth,
                      std::min(pictureColumns_, column + around + 1) * cellWidth, outputWidth_,
                      pictureColumns_ * cellWidth);
  int y = ViewShowing(viewY_, std::max(0, row - around) * cellHeight,
                      std::min(pictureRows_, row + around + 1) * cellHeight, outputHeight_,
                      pictureRows_ * cellHeight);
  bool moved = x != viewX_ || y != viewY_;
  viewX_ = x;
  viewY_ = y;
  Place();
  return moved;
}

void TextWindow::FollowCursor() {
  if (valid_ && shown_.cursorShown) ShowCells(shown_.cursor.column, shown_.cursor.row, 0);
}

// The picture's point at the window's middle stays there, unless the cursor
// would leave the view.
void TextWindow::Zoom(ZoomKey key) {
  int before = scale_;
  int middleX = outputWidth_ / 2 - picture_.x;
  int middleY = outputHeight_ / 2 - picture_.y;
  zoom_ = Zoomed(key, zoom_, scale_);
  Layout();
  viewX_ = middleX * scale_ / before - outputWidth_ / 2;
  viewY_ = middleY * scale_ / before - outputHeight_ / 2;
  Place();
  FollowCursor();
  Draw(true);
}

void TextWindow::Draw(bool present) {
  if (canvas_.window == nullptr) return;
  int64_t now = SteadyMicros();
  phase_ = Phase{VgaCharactersVisible(now), VgaCursorVisible(now)};
  referenceMoved_ = false;
  int width = pictureColumns_ * kGlyphWidth;
  if (valid_) {
    int frameWidth = shown_.columns * kGlyphWidth;
    DrawTextFrame(font_, shown_, false, now, pixels_.data(), frameWidth);
    int across = std::min(frameWidth, width);
    int down = std::min(shown_.rows, pictureRows_) * kGlyphHeight;
    for (int y = 0; y < down; ++y) {
      const uint8_t* from = pixels_.data() + size_t(y) * size_t(frameWidth);
      uint32_t* to = argb_.data() + size_t(y) * size_t(width);
      for (int x = 0; x < across; ++x) to[x] = 0xFF000000u | colours_[from[x]];
    }
    if (reference_ != nullptr && frameWidth == width) {
      BlendReference(*reference_, referencePlacement_, cells_.data(), shown_.columns,
                     std::min(shown_.rows, pictureRows_), pixels_.data(), argb_.data(), width);
    }
  } else {
    std::fill(argb_.begin(), argb_.end(), 0xFF000000u);
  }
  const SdlApi& sdl = *sdl_;
  sdl.SDL_UpdateTexture(canvas_.texture, nullptr, argb_.data(), width * 4);
  sdl.SDL_SetRenderDrawColor(canvas_.renderer, 0, 0, 0, 255);
  sdl.SDL_RenderClear(canvas_.renderer);
  sdl.SDL_RenderCopy(canvas_.renderer, canvas_.texture, nullptr, &picture_);
  if (present) sdl.SDL_RenderPresent(canvas_.renderer);
}

bool TextWindow::Read(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (canvas_.window == nullptr) return false;
  Draw(false);
  width = outputWidth_;
  height = outputHeight_;
  pixels.assign(size_t(width) * size_t(height), 0);
  int failed = sdl_->SDL_RenderReadPixels(canvas_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          pixels.data(), width * 4);
  sdl_->SDL_RenderPresent(canvas_.renderer);
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return failed == 0;
}

// The cell under output pixel x, y, the nearest one off the picture, and
// the half of it (the window knows the pointer to the pixel).
void TextWindow::CellAt(int x, int y, int& column, int& row, int& half) const {
  int cellWidth = kGlyphWidth * scale_;
  int cellHeight = kGlyphHeight * scale_;
  column = std::min(x < picture_.x ? 0 : (x - picture_.x) / cellWidth, pictureColumns_ - 1);
  row = std::min(y < picture_.y ? 0 : (y - picture_.y) / cellHeight, pictureRows_ - 1);
  half = y >= picture_.y && (y - picture_.y) % cellHeight >= cellHeight / 2 ? 1 : 0;
}

void TextWindow::Pointer(int x, int y, bool held, bool rightHeld, bool moved) {
  // Mouse positions are in window units, which a high-density display
  // scales to output pixels.
  int windowWidth = outputWidth_;
  int windowHeight = outputHeight_;
  sdl_->SDL_GetWindowSize(canvas_.window, &windowWidth, &windowHeight);
  if (windowWidth > 0 && windowHeight > 0) {
    x = int(int64_t(x) * outputWidth_ / windowWidth);
    y = int(int64_t(y) * outputHeight_ / windowHeight);
  }
  int column = 0;
  int row = 0;
  int half = 0;
  CellAt(x, y, column, row, half);
  // A pointer moved onto another cell brings the cells beside it into view,
  // so that one pushed against the window's edge pans a zoomed picture on;
  // a click never pans, and lands on the cell under the pointer.
  if (moved && (column != pointerColumn_ || row != pointerRow_)) {
    if (ShowCells(column, row, 1)) {
      CellAt(x, y, column, row, half);
      Draw(true);
    }
    pointerColumn_ = column;
    pointerRow_ = row;
  }
  MouseReportButtons(column, row, half, held, rightHeld);
}

// Whole cells of the window's area at the opening scale, in window units as
// the opening size was chosen: the window as it opened holds 80 x 25, and
// one made larger (or full screen) holds more. A smaller one holds fewer;
// the program keeps 80 x 25 then and the picture is drawn smaller.
void TextWindow::DisplaySize(int& columns, int& rows) {
  int width = kWidth * openingScale_;
  int height = kHeight * openingScale_;
  if (canvas_.window != nullptr) sdl_->SDL_GetWindowSize(canvas_.window, &width, &height);
  columns = std::max(1, width / (kGlyphWidth * openingScale_));
  rows = std::max(1, height / (kGlyphHeight * openingScale_));
}

// The window system's size change comes as an event, as a user's would.
void TextWindow::Resize(int width, int height) {
  if (open()) sdl_->SDL_SetWindowSize(canvas_.window, width, height);
}

void TextWindow::ToggleFullScreen() {
  bool full = (sdl_->SDL_GetWindowFlags(canvas_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  sdl_->SDL_SetWindowFullscreen(canvas_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Drawn with the next frame: a program that moves the picture presents one.
void TextWindow::SetReferencePicture(const ReferencePicture* picture) {
  reference_ = picture;
  referenceMoved_ = true;
}

void TextWindow::PlaceReferencePicture(const ReferencePlacement& placement) {
  if (placement == referencePlacement_) return;
  referencePlacement_ = placement;
  referenceMoved_ = true;
}

ClipboardReach TextWindow::SetClipboard(const std::vector<std::string>& cp437Lines) {
  if (!open()) return ClipboardReach::kNowhere;
  int failed = sdl_->SDL_SetClipboardText(Utf8FromCp437Lines(cp437Lines).c_str());
  return failed == 0 ? ClipboardReach::kDesktop : ClipboardReach::kNowhere;
}

void TextWindow::PasteClipboard() {
  char* text = sdl_->SDL_GetClipboardText();
  if (text == nullptr) return;
  if (*text != 0) PushPaste(Cp437FromUtf8(text));
  sdl_->SDL_free(text);
}

void TextWindow::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: PushKey(ExtendedKey(ScanCode::AltX)); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED) {
        Layout();
        FollowCursor();
        Draw(true);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        Draw(true);
      }
      break;
    case SDL_KEYDOWN: {
      zoomKeyText_ = false;
      ZoomKey zoom = ZoomKeyOf(e.key.keysym);
      // Shift+Insert pastes, as in terminals; without a program that takes
      // pastes it stays the key it is.
      if (e.key.keysym.sym == SDLK_INSERT && (e.key.keysym.mod & KMOD_SHIFT) != 0 &&
          PastesEnabled()) {
        PasteClipboard();
      } else if (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT) != 0)) {
        ToggleFullScreen();
      } else if (zoom != ZoomKey::kNone) {
        Zoom(zoom);
        zoomKeyText_ = true;
      } else {
        keys_.KeyDown(e.key.keysym);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (zoomKeyText_) {
        zoomKeyText_ = false;
      } else {
        keys_.Text(e.text.text);
      }
      break;
    case SDL_MOUSEMOTION:
      Pointer(e.motion.x, e.motion.y, (e.motion.state & SDL_BUTTON_LMASK) != 0,
              (e.motion.state & SDL_BUTTON_RMASK) != 0, true);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        (e.button.button == SDL_BUTTON_LEFT ? leftHeld_ : rightHeld_) = down;
        Pointer(e.button.x, e.button.y, leftHeld_, rightHeld_, false);
      }
      break;
    default: break;
  }
}

// Signals only set flags; the hook runs here, as the terminal backend runs
// it, and the program ends as it would have.
void TextWindow::HandleSignals() {
  if (!signals_) return;
  term::DrainWake();
  int signal = term::PendingTermination();
  if (signal == 0) return;
  term::TakeTermination();
  std::string message;
  if (TerminationHook hook = CurrentTerminationHook()) message = hook(signal);
  Uninstall();
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(128 + signal);
}

void TextWindow::Pump(int waitMs) {
  HandleSignals();
  if (canvas_.window == nullptr) return;
  SDL_Event e;
  int wait = std::clamp(waitMs, 0, kLongestWaitMs);
  bool got = wait > 0 ? sdl_->SDL_WaitEventTimeout(&e, wait) != 0 : sdl_->SDL_PollEvent(&e) != 0;
  while (got) {
    Handle(e);
    got = sdl_->SDL_PollEvent(&e) != 0;
  }
  HandleSignals();
  Phase now = PhaseNow();
  bool phaseChanged = now.characters != phase_.characters || now.cursor != phase_.cursor;
  if (valid_ && phaseChanged && Blinks()) Draw(true);
}

void TextWindow::PumpInput(int waitMs) { Pump(waitMs); }

void TextWindow::Sleep(int milliseconds) {
  int64_t until = SteadyMicros() + int64_t(milliseconds) * 1000;
  for (;;) {
    int64_t left = until - SteadyMicros();
    if (left <= 0) return;
    Pump(int((left + 999) / 1000));
  }
}

// The shell needs a terminal: the one the editor was started from, if any.
ShellOutcome TextWindow::RunShell() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return ShellOutcome::kCannotStart;
  term::IgnoreInterrupts(true);
  ShellOutcome outcome =
      term::RunInteractive(term::ShellPath(std::getenv("SHELL")), STDIN_FILENO, STDOUT_FILENO);
  term::IgnoreInterrupts(false);
  return outcome;
}

}  // namespace

bool Install(const char* title, std::string& error) {
  if (gWindow.open()) return true;
  if (!gWindow.Open(title, error)) return false;
  gPrevious = &CurrentBackend();
  SetBackend(&gWindow);
  return true;
}

void Uninstall() {
  if (!gWindow.open()) return;
  gWindow.Close();
  SetBackend(gPrevious);
  gPrevious = nullptr;
}

bool Installed() { return gWindow.open(); }

bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  return gWindow.Read(pixels, width, height);
}

int Scale() { return gWindow.scale(); }

void Resize(int width, int height) { gWindow.Resize(width, height); }

int OpeningScale(int usableWidth, int usableHeight) {
  int scale = std::min(usableWidth / kWidth, (usableHeight - kTitleBarPixels) / kHeight);
  return std::max(scale, 1);
}

}  // namespace platform::window
