#include "platform/terminal/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/term_answers.h"
#include "platform/terminal/term_images.h"
#include "platform/terminal/term_pan.h"
#include "platform/terminal/term_query.h"
#include "platform/terminal/term_sequences.h"
#include "platform/terminal/term_shell.h"
#include "platform/terminal/term_signals.h"
#include "platform/text/backend.h"
#include "platform/text/clipboard.h"
#include "platform/text/keyboard.h"
#include "platform/text/mouse.h"
#include "platform/text/tty_console.h"

namespace platform::terminal {
namespace {

int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
int64_t SteadyMs() { return SteadyMicros() / 1000; }

// A resize asked for takes a round trip through the window system.
constexpr int kResizeWaitMs = 250;
// Shown once, on a terminal of fewer than 25 rows, for this long.
constexpr int kShortNoticeMs = 3000;
// The fewest rows the screen is shown on, panned.
constexpr int kLeastRows = kLeastScreenRows;
// How long after the start-up questions went unanswered their answers may
// still come (a slow remote link).
constexpr int kLateAnswersMs = 5000;
// Input is read this much at a time. The rest of a cut key is taken from
// the kernel's buffer in at most this many reads at once, so that a flood
// of input cannot keep the program from its keys.
constexpr int kReadBytes = 512;
constexpr int kMostReadsAtOnce = 64;
// Polls this close together come from a loop that does nothing else.
constexpr int64_t kBackToBackMicros = 2000;

// CP437 text for the shell's screen, whose terminal is back in its own modes
// (LF goes to the next line's start): line ends as LF, the rest as glyphs,
// so that no byte of it reaches the terminal raw.
std::string ShellText(const std::string& cp437) {
  std::string out;
  for (size_t i = 0; i < cp437.size(); ++i) {
    char c = cp437[i];
    if (c == '\r' && i + 1 < cp437.size() && cp437[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n') {
      out += c;
    } else if (c != '\a' && c != '\b') {
      AppendUtf8(out, Cp437ToUnicode(uint8_t(c)));
    }
  }
  return out;
}

size_t FrameBytes(const Frame& frame) { return size_t(frame.rows) * size_t(frame.columns) * 2; }

// A row as a mode set leaves it (ClearScreenMemory): spaces in light grey.
bool BlankRow(const uint8_t* cells, int columns) {
  for (int column = 0; column < columns; ++column) {
    if (cells[column * 2] != ' ' || cells[column * 2 + 1] != 7) return false;
  }
  return true;
}

// Raw mode as a DOS program has the keyboard: no echo, no line editing, no
// signal keys, no flow control, no translation of CR, every byte 8 bits.
termios RawMode(const termios& original) {
  termios raw = original;
  raw.c_iflag &=
      ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  raw.c_oflag &= ~tcflag_t(OPOST);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

class TerminalBackend final : public Backend {
 public:
  bool Start(const Options& options, std::string& error);
  void Stop();
  bool started() const { return started_; }
  bool alternateScreen() const { return setup_.alternateScreen; }
  uint64_t bytesWritten = 0;

  std::string farewell;  // CP437, for the shell's screen after leaving
  void Present(const Frame& frame) override;
  void PumpInput(int waitMs) override;
  void Sleep(int milliseconds) override;
  int64_t NowMicros() override { return SteadyMicros(); }
  ShellOutcome RunShell() override;
  ClipboardReach SetClipboard(const std::vector<std::string>& cp437Lines) override;
  void SetPasteMode(bool on) override;
  void DisplaySize(int& columns, int& rows) override;
  ReferenceShowing ReferenceShowingNow() override {
    return kittyImages_ ? ReferenceShowing::kUnderText : ReferenceShowing::kNone;
  }
  void SetReferencePicture(const ReferencePicture* picture) override;
  void PlaceReferencePicture(const ReferencePlacement& placement) override;

 private:
  void ClearArea();
  void ShowReference(bool repainted, std::string& out);
  void Write(const std::string& bytes);
  void AskTerminal(bool askColour, std::string& typed, term::TerminalAnswers& answers);
  void AskForSize();
  void TakeTerminal();
  void GiveTerminal(const TextCursor* stayAt = nullptr);
  void QuerySize();
  void Pan(const Frame& frame);
  int ShownRows(int screenRows) const;
  void NoticeTick();
  void HandleSignals();
  void Terminate(int signal);
  void ReadInput(int timeoutMs);
  void ReadBuffered();
  void FeedRead(int64_t arrivedMs);
  bool Deliver();
  bool SameAsShown(const Frame& frame) const;
  void BlinkTick();
  void Repaint();
  void UpdateRestoreData();

  Options options_;
  bool started_ = false;
  bool inputClosed_ = false;
  bool terminating_ = false;  // the termination hook is running
  termios original_{};
  termios raw_{};
  int columns_ = 80;
  int rows_ = 25;
  int cellWidth_ = 0;  // in pixels, where the terminal gives its size in pixels
  int cellHeight_ = 0;
  term::TerminalSetup setup_;
  int foundColumns_ = 0;  // the size before the program asked for another
  int foundRows_ = 0;
  int askedColumns_ = 0;  // the size asked for; 0 none
  int askedRows_ = 0;
  bool noticeShown_ = false;  // the short-terminal notice, once a run
  int64_t noticeUntilMs_ = 0;
  std::string notice_;
  term::PanState pan_;
  int64_t lastPumpMicros_ = 0;
  bool tooSmall_ = false;
  bool tooSmallShown_ = false;  // the message is on the terminal
  term::RenderState render_;
  bool blinks_ = false;       // the last frame had blinking cells
  bool blinkVisible_ = true;  // blink phase of the last frame
  KeyDecoder decoder_;
  Frame shown_{};                              // the last frame rendered
  uint8_t shownCells_[term::kMaxCells * 2]{};  // its screen memory
  // The kitty graphics protocol: whether the terminal speaks it, the
  // program's reference picture (its own), where it stands, whether the
  // terminal holds the picture and the placement it was last sent.
  bool kittyImages_ = false;
  const ReferencePicture* reference_ = nullptr;
  ReferencePlacement referencePlacement_;
  bool referenceSent_ = false;
  std::string placementSent_;
};

TerminalBackend gBackend;
bool gAtExitRegistered = false;

bool TerminalBackend::Start(const Options& options, std::string& error) {
  if (!isatty(options.inputFd) || !isatty(options.outputFd)) {
    error = "needs a terminal for its input and output";
    return false;
  }
  if (tcgetattr(options.inputFd, &original_) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  options_ = options;
  raw_ = RawMode(original_);
  render_ = term::RenderState{};
  setup_ = term::TerminalSetup{};
  setup_.linuxConsole = term::IsLinuxConsole(std::getenv("TERM"));
  render_.linuxConsole = setup_.linuxConsole;
  term::ColourDepth depth =
      options.colourDepthGiven
          ? options.colourDepth
          : term::ColourDepthFor(std::getenv("TERM"), std::getenv("COLORTERM"));
  decoder_.Reset();
  inputClosed_ = false;
  terminating_ = false;
  noticeShown_ = false;
  pan_ = term::PanState{};
  noticeUntilMs_ = 0;
  askedColumns_ = askedRows_ = 0;
  bytesWritten = 0;
  if (options.takeSignals && !term::InstallSignalHandlers(error)) return false;
  QuerySize();  // also gives the signal handlers what they restore
  foundColumns_ = columns_;
  foundRows_ = rows_;
  if (tcsetattr(options.inputFd, TCSANOW, &raw_) != 0) {
    error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
    if (options.takeSignals) term::RemoveSignalHandlers();
    return false;
  }
  started_ = true;
  AskForSize();
  std::string typed;
  term::TerminalAnswers answers;
  answers.earlierAttributes = options.earlierUnanswered;
  // The Linux console answers none of the questions and would show the
  // parts of them it does not parse.
  if (!setup_.linuxConsole) {
    AskTerminal(!options.colourDepthGiven && depth == term::ColourDepth::k16, typed, answers);
  }
  kittyImages_ = answers.kittyImages;
  reference_ = nullptr;
  referenceSent_ = false;
  placementSent_.clear();
  // A slow link may still bring the answers: they must not be typed.
  if (!setup_.linuxConsole && !answers.complete) {
    decoder_.ExpectAnswers(SteadyMs() + kLateAnswersMs, 1 + answers.earlierAttributes);
  }
  if (answers.rgbColour) depth = term::ColourDepth::k24Bit;
  render_.depth = depth;
  // Where 16 colours are left they are made the CGA ones.
  setup_.cgaPalette = depth == term::ColourDepth::k16;
  setup_.cursorStyle = answers.cursorStyle;
  std::copy(std::begin(answers.palette), std::end(answers.palette), setup_.palette);
  // A terminal that says nothing about the mode still switches (tmux answers
  // no mode questions); one that says it has no such mode, or only its main
  // screen for good, keeps that.
  setup_.alternateScreen = options.alternateScreen && !setup_.linuxConsole &&
                           answers.alternateScreen != 0 && answers.alternateScreen != 4;
  std::copy(std::begin(answers.mouseModes), std::end(answers.mouseModes), setup_.mouseModes);
  std::copy(std::begin(answers.metaModes), std::end(answers.metaModes), setup_.metaModes);
  setup_.pixelMouseMode = answers.pixelMouseMode;
  render_.shapeCursor = setup_.linuxConsole || setup_.cursorStyle >= 0;
  // The resize had the questions' round trip to arrive; a little longer
  // for a slow window system, unless the terminal plainly refused.
  for (int64_t until = SteadyMs() + kResizeWaitMs; askedRows_ > 0 && SteadyMs() < until;) {
    QuerySize();
    if (columns_ == askedColumns_ && rows_ == askedRows_) break;
    pollfd none{.fd = -1, .events = 0, .revents = 0};
    poll(&none, 1, 10);
  }
  // Pixel reports where the terminal knows them (set or reset, even
  // permanently set) and the cell's size is known.
  int pixelMode = setup_.pixelMouseMode;
  setup_.pixelMouse = pixelMode >= 1 && pixelMode <= 3 && cellWidth_ > 0;
  QuerySize();
  std::string enter;
  term::RenderEnter(setup_, enter);
  Write(enter);
  int64_t now = SteadyMs();
  for (char c : typed) decoder_.Feed(uint8_t(c), now);
  return true;
}

// Sends the questions and reads until the DA1 answer or the timeout. Keys
// typed meanwhile are kept for the decoder.
void TerminalBackend::AskTerminal(bool askColour, std::string& typed,
                                  term::TerminalAnswers& answers) {
  bool askImages =
      options_.askImages &&
      !term::InsideMultiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  Write(term::StartQuestions(askColour, askImages));
  std::string input;
  // An attributes answer owed to earlier questions may come first: the
  // reading goes on to this set's own.
  int64_t until = SteadyMs() + options_.answerTimeoutMs;
  for (;;) {
    int64_t left = until - SteadyMs();
    bool whole = left > 0 && term::ReadAnswers(options_.inputFd, int(left), input);
    term::TakeAnswers(input, answers);
    if (!whole || answers.complete) break;
  }
  typed += input;
}

// A terminal smaller than the screen is asked to grow to it (many
// emulators do; a stock xterm refuses window operations).
void TerminalBackend::AskForSize() {
  if (setup_.linuxConsole || (columns_ >= kScreenColumns && rows_ >= kScreenRows)) return;
  askedColumns_ = std::max(columns_, kScreenColumns);
  askedRows_ = std::max(rows_, kScreenRows);
  std::string ask;
  term::RenderResize(askedRows_, askedColumns_, ask);
  Write(ask);
}

void TerminalBackend::Stop() {
  if (!started_) return;
  bool stay = false;
  // The short-terminal notice is no part of the program's screen.
  if (noticeUntilMs_ > 0) {
    noticeUntilMs_ = 0;
    render_.notice = nullptr;
    render_.valid = false;
  }
  if (!terminating_ && options_.presentOnLeave) {
    // What the program wrote last is its farewell (a credit line, the art):
    // it must reach the screen even without a poll after it.
    Present(CurrentFrame());
    stay = CursorShown();
  }
  GiveTerminal(stay ? &Cursor() : nullptr);
  // A program's last words (a runtime error, "^C") went to the screen that
  // has just gone; the shell's screen gets them too.
  std::string words = TakeConsoleLastWords();
  if (setup_.alternateScreen) {
    if (!farewell.empty()) Write(ShellText(farewell) + "\n");
    if (!words.empty()) {
      if (words.back() != '\n') words += '\n';
      Write(ShellText(words));
    }
  }
  farewell.clear();
  if (options_.takeSignals) term::RemoveSignalHandlers();
  started_ = false;
}

void TerminalBackend::Write(const std::string& bytes) {
  const char* data = bytes.data();
  size_t length = bytes.size();
  while (length > 0) {
    ssize_t n = write(options_.outputFd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{.fd = options_.outputFd, .events = POLLOUT, .revents = 0};
      poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone; a hang-up follows
    bytesWritten += uint64_t(n);
    data += n;
    length -= size_t(n);
  }
}

// Hands the terminal back: what was last drawn stays, the prompt comes on
// the line below it, or at the program's cursor when it ends with one shown.
void TerminalBackend::GiveTerminal(const TextCursor* stayAt) {
  std::string leave;
  // The shell's screen shows no picture; it is sent again on coming back.
  if (referenceSent_) term::AppendReferenceRemoval(false, leave);
  referenceSent_ = false;
  placementSent_.clear();
  term::RenderLeave(setup_, rows_, leave, stayAt, render_.topRow, render_.rows);
  Write(leave);
  tcsetattr(options_.inputFd, TCSADRAIN, &original_);
}

void TerminalBackend::TakeTerminal() {
  tcsetattr(options_.inputFd, TCSANOW, &raw_);
  std::string enter;
  term::RenderEnter(setup_, enter);
  Write(enter);
  render_.valid = false;
  render_.cursorStyle = -1;
  decoder_.Reset();
  QuerySize();
  // Given back at its own size: the screen's is asked for again.
  if (askedRows_ > 0 && (columns_ != askedColumns_ || rows_ != askedRows_)) {
    std::string ask;
    term::RenderResize(askedRows_, askedColumns_, ask);
    Write(ask);
  }
}

void TerminalBackend::UpdateRestoreData() {
  if (!options_.takeSignals) return;
  // A signal may cut a frame short: its synchronized update is ended first.
  std::string leave = term::kEndFrame;
  term::RenderLeave(setup_, rows_, leave, nullptr, 0, render_.rows);
  term::SetRestoreData(options_.inputFd, original_, leave);
}

void TerminalBackend::QuerySize() {
  winsize size{};
  if (ioctl(options_.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
    // Pixel reports need the cell's size, which only the window size in
    // pixels gives; without it the pointer is read in cells.
    int cellWidth = size.ws_xpixel / size.ws_col;
    int cellHeight = size.ws_ypixel / size.ws_row;
    if (cellWidth > 0 && cellHeight > 1) {
      cellWidth_ = cellWidth;
      cellHeight_ = cellHeight;
    }
    if (setup_.pixelMouse) decoder_.SetPixelCell(cellWidth_, cellHeight_);
  }
  // The size found comes back on leaving while the terminal has the one
  // asked for; once the user picks another, that one stays.
  if (askedRows_ > 0 && columns_ == askedColumns_ && rows_ == askedRows_) {
    setup_.restoreColumns = foundColumns_;
    setup_.restoreRows = foundRows_;
  } else if (columns_ != foundColumns_ || rows_ != foundRows_) {
    setup_.restoreColumns = setup_.restoreRows = 0;
    askedColumns_ = askedRows_ = 0;
  }
  // Fewer rows show part of the screen, panned.
  tooSmall_ = columns_ < kScreenColumns || rows_ < kLeastRows;
  tooSmallShown_ = false;
  render_.valid = false;
  UpdateRestoreData();
}

// Through the installed backend: one that wraps this one to show something
// else (the player's picture) does not get the text screen drawn over it.
void TerminalBackend::Repaint() { CurrentBackend().Present(CurrentFrame()); }

// Signals only set flags; what they ask for happens here, in the program's
// own context.
void TerminalBackend::HandleSignals() {
  if (!options_.takeSignals) return;
  term::DrainWake();
  int signal = term::PendingTermination();
  if (signal != 0 && !terminating_) Terminate(signal);
  if (term::TakeResumed()) {
    TakeTerminal();
    Repaint();
  }
  if (term::TakeResized()) {
    QuerySize();
    Repaint();
  }
}

// The program is told to end: its hook may save what would be lost, then
// the terminal is given back and the hook's message shown, except after a
// hang-up, when there is no terminal left to show it on.
void TerminalBackend::Terminate(int signal) {
  terminating_ = true;  // the hook may present or poll; it runs once
  if (options_.takeSignals) term::TakeTermination();
  std::string message;
  if (TerminationHook hook = CurrentTerminationHook()) message = hook(signal);
  Uninstall();
  if (signal != SIGHUP && !message.empty()) {
    message += "\n";
    ssize_t ignored = write(options_.outputFd, message.data(), message.size());
    (void)ignored;
  }
  std::exit(128 + signal);
}

// Reads what the terminal has sent, waiting up to `timeoutMs` for it
// (kWaitForInput: with no limit of its own) and no longer than the key
// decoder's Esc decision, the notice or the next blink of the screen need;
// a signal ends the wait too.
void TerminalBackend::ReadInput(int timeoutMs) {
  int64_t now = SteadyMs();
  constexpr int64_t kNever = INT64_MAX;
  int64_t until = timeoutMs == kWaitForInput ? kNever : now + timeoutMs;
  int64_t deadline = decoder_.DeadlineMs();
  if (deadline >= 0 && deadline < until) until = deadline;
  if (noticeUntilMs_ > 0 && noticeUntilMs_ < until) until = noticeUntilMs_;
  if (blinks_) {
    int64_t half = term::kBlinkPeriodMs / 2;
    int64_t flip = (now / half + 1) * half;
    if (flip < until) until = flip;
  }
  int timeout =
      until == kNever ? -1 : (until > now ? int(std::min<int64_t>(until - now, INT32_MAX)) : 0);
  pollfd fds[3] = {{.fd = inputClosed_ ? -1 : options_.inputFd, .events = POLLIN, .revents = 0},
                   {.fd = term::WakeFd(), .events = POLLIN, .revents = 0},
                   {.fd = WatchedDescriptor(), .events = POLLIN, .revents = 0}};
  if (poll(fds, 3, timeout) <= 0 || fds[0].revents == 0) return;
  // Bytes that arrived while poll waited arrived now.
  FeedRead(SteadyMs());
}

// Bytes already in the kernel's buffer when the program comes to look may
// have waited there while it was busy: they belong to the burst the decoder
// is in (a key's sequence cut at the read's size), which must not be judged
// ended by the time it took to come back for them. Nor is a paste whose end
// marker was read last, unless nothing more of it waits.
void TerminalBackend::ReadBuffered() {
  // Only a key cut short needs them now; the rest waits for the next read.
  for (int reads = 0; !inputClosed_ && decoder_.Waiting() && reads < kMostReadsAtOnce; ++reads) {
    pollfd in{.fd = options_.inputFd, .events = POLLIN, .revents = 0};
    if (poll(&in, 1, 0) <= 0 || in.revents == 0) {
      decoder_.EndOfBurst();
      return;
    }
    FeedRead(decoder_.LastArrivalMs());
  }
}

void TerminalBackend::FeedRead(int64_t arrivedMs) {
  uint8_t buffer[kReadBytes];
  ssize_t n = read(options_.inputFd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    // End of input or an error: the terminal was closed.
    inputClosed_ = true;
    if (options_.takeSignals && !terminating_) Terminate(SIGHUP);
    return;
  }
  for (ssize_t i = 0; i < n; ++i) decoder_.Feed(buffer[i], arrivedMs);
}

ClipboardReach TerminalBackend::SetClipboard(const std::vector<std::string>& cp437Lines) {
  if (!started_) return ClipboardReach::kNowhere;
  std::string utf8 = Utf8FromCp437Lines(cp437Lines);
  std::string osc;
  term::RenderClipboard(utf8, osc);
  Write(osc);
  // OSC 52 stays, for SSH and tmux; a terminal that drops it says nothing,
  // so the desktop gets the text directly too where it can be reached.
  DirectClipboard direct = CurrentDirectClipboard();
  if (direct != nullptr && direct(utf8)) return ClipboardReach::kDesktop;
  return ClipboardReach::kTerminal;
}

// Signals first: a resize since the last poll counts.
void TerminalBackend::DisplaySize(int& columns, int& rows) {
  HandleSignals();
  columns = columns_;
  rows = rows_;
}

void TerminalBackend::SetPasteMode(bool on) {
  if (setup_.bracketedPaste == on) return;
  setup_.bracketedPaste = on;
  if (!started_) return;
  Write(on ? term::kBracketedPasteOn : term::kBracketedPasteOff);
  UpdateRestoreData();
}

bool TerminalBackend::Deliver() {
  decoder_.SetEscapePrefix(EscapePrefix());
  ReadBuffered();
  decoder_.Timeout(SteadyMs());
  std::vector<InputEvent> events = decoder_.TakeEvents();
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Kind::kKey) {
      PushKey(event.key);
    } else if (event.kind == InputEvent::Kind::kPaste) {
      PushPaste(Cp437FromUtf8(event.key));
    } else {
      MouseReportButtons(event.column, event.row + render_.topRow, event.half, event.leftHeld,
                         event.rightHeld);
      // A view panned away from an end turns with the wheel before the
      // program does.
      int shown = ShownRows(render_.rows);
      int notches = shown < render_.rows ? term::PanByWheel(event.wheel, shown, pan_, render_.rows)
                                         : event.wheel;
      if (notches != 0) MouseWheel(notches);
    }
  }
  return !events.empty();
}

void TerminalBackend::BlinkTick() {
  if (tooSmall_) return;
  bool noticeOver = noticeUntilMs_ > 0 && SteadyMs() >= noticeUntilMs_;
  if (noticeOver || (blinks_ && term::BlinkVisible(SteadyMs()) != blinkVisible_)) Repaint();
}

// Most presents come from idle polls and find the screen as it was.
bool TerminalBackend::SameAsShown(const Frame& frame) const {
  if (frame.columns != shown_.columns || frame.rows != shown_.rows) return false;
  const TextCursor& a = frame.cursor;
  const TextCursor& b = shown_.cursor;
  return render_.valid && (!blinks_ || term::BlinkVisible(SteadyMs()) == blinkVisible_) &&
         frame.blinkMode == shown_.blinkMode && frame.cursorShown == shown_.cursorShown &&
         a.row == b.row && a.column == b.column && a.firstScanLine == b.firstScanLine &&
         frame.pointerShown == shown_.pointerShown && frame.pointerRow == shown_.pointerRow &&
         frame.pointerColumn == shown_.pointerColumn &&
         std::memcmp(frame.cells, shownCells_, FrameBytes(frame)) == 0;
}

void TerminalBackend::Present(const Frame& frame) {
  HandleSignals();
  if (tooSmall_) {
    if (!tooSmallShown_) {
      std::string out;
      term::RenderTooSmall(columns_, rows_, render_, out);
      Write(out);
      tooSmallShown_ = true;
    }
    return;
  }
  Pan(frame);
  ClearArea();
  if (SameAsShown(frame)) {
    // The picture may have moved over the same cells.
    std::string out;
    ShowReference(false, out);
    if (!out.empty()) Write(out);
    return;
  }
  shown_ = frame;
  std::memcpy(shownCells_, frame.cells, FrameBytes(frame));
  blinks_ = term::FrameBlinks(frame);
  blinkVisible_ = term::BlinkVisible(SteadyMs());
  int rowsBefore = render_.rows;
  std::string out;
  bool repainted = !render_.valid;
  term::RenderFrame(frame, blinkVisible_, render_, out);
  ShowReference(repainted, out);
  if (!out.empty()) Write(out);
  // A signal's restore puts the prompt below the screen as it is now.
  if (render_.rows != rowsBefore) UpdateRestoreData();
}

// The terminal rows that show a screen of `screenRows`: all of it, or as
// many rows as the terminal has less the notice's while it is up (the pan
// keeps the cursor above it, and the view only grows when it goes).
int TerminalBackend::ShownRows(int screenRows) const {
  if (rows_ >= screenRows) return screenRows;
  return noticeUntilMs_ > 0 ? rows_ - 1 : rows_;
}

// On a terminal with fewer rows than the screen the view pans over it (on
// one of fewer than 25 the notice says so once); pointer reports are read
// through the same pan. A terminal narrower than the screen shows its left
// columns.
void TerminalBackend::Pan(const Frame& frame) {
  NoticeTick();
  if (rows_ < kScreenRows && !noticeShown_) {
    noticeShown_ = true;
    noticeUntilMs_ = SteadyMs() + kShortNoticeMs;
    notice_ = "A terminal of " + std::to_string(rows_) +
              " rows: the screen pans to keep the cursor in view.";
  }
  term::PanFrame wanted;
  wanted.screenRows = frame.rows;
  wanted.shownRows = ShownRows(frame.rows);
  wanted.cursorShown = frame.cursorShown;
  wanted.cursorRow = frame.cursor.row;
  wanted.pointerShown = frame.pointerShown;
  wanted.pointerRow = frame.pointerRow;
  // Rows of a frame of another width are not compared: it is drawn whole.
  // One that only grew taller (a dialog drawn for 25 rows opened on a
  // shorter screen) is compared on the rows both have, and its new rows
  // count as changed where they are not as the mode set left them, so that
  // the pan goes to what the dialog drew.
  bool sameWidth = frame.columns == shown_.columns;
  size_t rowBytes = size_t(frame.columns) * 2;
  for (int row = 0; render_.valid && sameWidth && row < frame.rows; ++row) {
    size_t at = size_t(row) * rowBytes;
    bool changed = row < shown_.rows
                       ? std::memcmp(frame.cells + at, shownCells_ + at, rowBytes) != 0
                       : !BlankRow(frame.cells + at, frame.columns);
    if (changed) {
      if (wanted.firstChanged < 0) wanted.firstChanged = row;
      wanted.lastChanged = row;
    }
  }
  int top = wanted.shownRows < frame.rows ? term::Pan(wanted, pan_) : 0;
  int shown = wanted.shownRows;
  // The notice needs a terminal row below the screen's: one grown meanwhile
  // has none.
  render_.notice = noticeUntilMs_ > 0 && shown < rows_ ? notice_.c_str() : nullptr;
  if (top != render_.topRow || shown != render_.shownRows || columns_ != render_.shownColumns) {
    render_.topRow = top;
    render_.shownRows = shown;
    render_.shownColumns = columns_;
    render_.valid = false;
  }
}

void TerminalBackend::NoticeTick() {
  if (noticeUntilMs_ == 0 || SteadyMs() < noticeUntilMs_) return;
  noticeUntilMs_ = 0;
  render_.valid = false;
}

void TerminalBackend::PumpInput(int waitMs) {
  HandleSignals();
  if (Deliver()) return;
  BlinkTick();
  int64_t now = SteadyMicros();
  bool idle = now - lastPumpMicros_ < kBackToBackMicros;
  if (idle && options_.idleWaitMs == kWaitForInput) {
    waitMs = kWaitForInput;
  } else if (idle && options_.idleWaitMs > waitMs) {
    waitMs = options_.idleWaitMs;
  }
  ReadInput(waitMs == kWaitForInput ? kWaitForInput : std::max(waitMs, 0));
  HandleSignals();
  Deliver();
  BlinkTick();
  lastPumpMicros_ = SteadyMicros();
}

void TerminalBackend::Sleep(int milliseconds) {
  int64_t until = SteadyMs() + milliseconds;
  for (;;) {
    HandleSignals();
    Deliver();
    BlinkTick();
    int64_t left = until - SteadyMs();
    if (left <= 0) return;
    ReadInput(int(left));
  }
}

void TerminalBackend::SetReferencePicture(const ReferencePicture* picture) {
  if (!kittyImages_) return;
  std::string out;
  if (referenceSent_) term::AppendReferenceRemoval(false, out);
  referenceSent_ = false;
  placementSent_.clear();
  reference_ = picture;
  Write(out);
  render_.valid = false;
}

void TerminalBackend::PlaceReferencePicture(const ReferencePlacement& placement) {
  if (kittyImages_) referencePlacement_ = placement;
}

// The cells the picture shows through are those of its area while there is
// one; another area repaints them all.
void TerminalBackend::ClearArea() {
  term::RenderState& s = render_;
  bool on = reference_ != nullptr;
  const ReferencePlacement& p = referencePlacement_;
  int column = on ? p.areaColumn : 0;
  int row = on ? p.areaRow : 0;
  int columns = on ? p.areaColumns : 0;
  int rows = on ? p.areaRows : 0;
  if (column == s.clearColumn && row == s.clearRow && columns == s.clearColumns &&
      rows == s.clearRows) {
    return;
  }
  s.clearColumn = column;
  s.clearRow = row;
  s.clearColumns = columns;
  s.clearRows = rows;
  s.valid = false;
}

// The picture is sent and placed where the program put it, and placed anew
// when it moves. A full repaint clears the terminal's screen, which in kitty
// deletes the pictures on it as well as their placements: it is sent again.
void TerminalBackend::ShowReference(bool repainted, std::string& out) {
  if (reference_ == nullptr) return;
  if (!referenceSent_ || repainted) {
    term::AppendReferenceTransfer(*reference_, out);
    referenceSent_ = true;
    placementSent_.clear();
  }
  std::string placement;
  term::AppendReferencePlacement(referencePlacement_, reference_->width, reference_->height,
                                 render_.topRow, std::min(render_.shownRows, render_.rows),
                                 std::min(render_.shownColumns, render_.columns), placement);
  if (!repainted && placement == placementSent_) return;
  out += placement;
  placementSent_ = placement;
}

ShellOutcome TerminalBackend::RunShell() {
  GiveTerminal();
  term::IgnoreInterrupts(true);
  ShellOutcome outcome = term::RunInteractive(term::ShellPath(std::getenv("SHELL")),
                                              options_.inputFd, options_.outputFd);
  term::IgnoreInterrupts(false);
  TakeTerminal();
  return outcome;
}

}  // namespace

bool Install(std::string& error) { return Install(Options{}, error); }

bool Install(const Options& options, std::string& error) {
  if (gBackend.started()) return true;
  if (!gBackend.Start(options, error)) return false;
  if (!gAtExitRegistered) {
    std::atexit(Uninstall);
    gAtExitRegistered = true;
  }
  SetBackend(&gBackend);
  return true;
}

void Uninstall() {
  if (!gBackend.started()) return;
  gBackend.Stop();
  SetBackend(nullptr);
}

void SetFarewell(const std::string& line) { gBackend.farewell = line; }

bool OnAlternateScreen() { return gBackend.started() && gBackend.alternateScreen(); }

uint64_t BytesWritten() { return gBackend.bytesWritten; }

}  // namespace platform::terminal
