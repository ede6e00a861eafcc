#include "platform/window/desktop_clipboard.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/text/clipboard.h"
#include "platform/window/sdl_library.h"

namespace platform::window {
namespace {

// Leaving waits this long for the clipboard's thread to let go of the
// display; one still stuck connecting to a display that never answers is
// left to end with the process, so that no exit hangs on it.
constexpr auto kStopWait = std::chrono::seconds(1);

const char* Value(const char* const* environment, const char* name) {
  size_t length = std::strlen(name);
  for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=')
      return *entry + length + 1;
  }
  return nullptr;
}

bool Set(const char* const* environment, const char* name) {
  const char* value = Value(environment, name);
  return value != nullptr && *value != '\0';
}

// What the editor's thread and the clipboard's share. SDL is touched only
// on the clipboard's thread, which started its video, save SDL_PushEvent
// to wake it (SDL allows that from any thread). Never freed: the thread
// may outlive the program's static objects at exit.
struct Courier {
  std::mutex lock;
  std::condition_variable ended;
  bool started = false;
  bool failed = false;  // no SDL2, no display: copies stay OSC 52 alone
  bool quit = false;
  bool done = false;
  const SdlApi* sdl = nullptr;  // set once the thread's video is up
  bool hasText = false;
  std::string text;  // the newest copy not yet on the clipboard
};

Courier& TheCourier() {
  static Courier* courier = new Courier;
  return *courier;
}

void Wake(const SdlApi& sdl) {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  sdl.SDL_PushEvent(&event);
}

void Finish(Courier& c, bool failed) {
  std::lock_guard<std::mutex> hold(c.lock);
  c.failed = c.failed || failed;
  c.sdl = nullptr;
  c.done = true;
  c.ended.notify_all();
}

// The X selection lives only while its owner answers for it: the thread
// holds SDL's video for the rest of the run and waits on its events, which
// is where SDL hands the text to whoever pastes it. The hidden window
// lets SDL wait on the display's connection instead of polling for events.
void* Serve(void*) {
  Courier& c = TheCourier();
  std::string error;
  const SdlApi* sdl = LoadSdl(error);
  if (sdl == nullptr) {
    Finish(c, true);
    return nullptr;
  }
  // The terminal backend handles the program's signals itself, and a copy
  // is no reason to keep the user's screen saver from starting (SDL's video
  // holds it off unless told).
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!StartSdlVideo(*sdl, error)) {
    sdl->SDL_Quit();
    Finish(c, true);
    return nullptr;
  }
  SDL_Window* waiter = sdl->SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (waiter == nullptr) {
    sdl->SDL_Quit();
    Finish(c, true);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> hold(c.lock);
    c.sdl = sdl;
  }
  for (;;) {
    std::string text;
    bool give = false;
    {
      std::lock_guard<std::mutex> hold(c.lock);
      if (c.quit) break;
      if (c.hasText) {
        text.swap(c.text);
        c.hasText = false;
        give = true;
      }
    }
    if (give) sdl->SDL_SetClipboardText(text.c_str());
    SDL_Event event;
    sdl->SDL_WaitEventTimeout(&event, -1);
  }
  sdl->SDL_DestroyWindow(waiter);
  // A terminal run has no other use for SDL: all of it goes, hints too.
  sdl->SDL_Quit();
  Finish(c, false);
  return nullptr;
}

void Stop() {
  Courier& c = TheCourier();
  std::unique_lock<std::mutex> hold(c.lock);
  c.quit = true;
  if (c.sdl != nullptr) Wake(*c.sdl);
  c.ended.wait_for(hold, kStopWait, [&c] { return c.done; });
}

// The thread takes no asynchronous signals: they are the terminal
// backend's, and its handlers expect to run on the program's thread. Faults
// stay deliverable, so that a crash in SDL still restores the terminal.
bool StartThread() {
  sigset_t all, before;
  sigfillset(&all);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
    sigdelset(&all, fault);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  int failure = pthread_create(&thread, &attributes, Serve, nullptr);
  pthread_attr_destroy(&attributes);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return failure == 0;
}

// True unless the way is known to be closed: the first copy cannot wait
// for a display that may never answer, so it counts as delivered.
bool Offer(const std::string& utf8) {
  Courier& c = TheCourier();
  std::unique_lock<std::mutex> hold(c.lock);
  if (c.failed || c.quit) return false;
  c.text = utf8;
  c.hasText = true;
  if (!c.started) {
    c.started = true;
    if (!StartThread()) {
      c.failed = true;
      return false;
    }
    std::atexit(Stop);
  }
  if (c.sdl != nullptr) Wake(*c.sdl);
  return true;
}

}  // namespace

bool OnLocalDesktop(const char* const* environment) {
  bool display = Set(environment, "DISPLAY") || Set(environment, "WAYLAND_DISPLAY");
  bool remote = Set(environment, "SSH_CONNECTION") || Set(environment, "SSH_CLIENT") ||
                Set(environment, "SSH_TTY");
  return display && !remote;
}

void UseDesktopClipboard() {
  if (OnLocalDesktop(environ)) SetDirectClipboard(Offer);
}

}  // namespace platform::window
