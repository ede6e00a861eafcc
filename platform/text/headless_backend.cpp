/*
 * Runs a program against scripted input and a simulated clock, without a terminal. Script's
 * methods append events in order; each PumpInput works from the front of that queue and passes
 * input on to the keyboard, mouse and paste code. Time moves only through polls and sleeps, so a
 * run doesn't depend on real time. Session ties this together: it resets the platform, then
 * installs its backend until it is destroyed.
 */
#include "platform/text/headless_backend.h"

#include <cstring>

#include "platform/text/clipboard.h"
#include "platform/text/mouse.h"
#include "platform/text/text_screen.h"

namespace platform::headless {

Script& Script::Keys(const std::string& text) {
  // The type is qualified because inside Script the plain name Key means the method.
  for (char c : text) Key(platform::Key(1, c));
  return *this;
}
Script& Script::Key(const platform::Key& key) {
  Event e;
  e.kind = Event::Kind::kKey;
  e.key = key;
  events.push_back(e);
  return *this;
}
Script& Script::Ext(ScanCode code) { return Key(ExtendedKey(code)); }
Script& Script::Mouse(int column, int row, bool leftHeld) {
  Event e;
  e.kind = Event::Kind::kMouse;
  e.column = column;
  e.row = row;
  e.leftHeld = leftHeld;
  events.push_back(e);
  return *this;
}
Script& Script::Pointer(int column, int row, int half, int buttons) {
  // Mouse appends the event, so events.back() is the one to complete; buttons 3 sets both leftHeld
  // and rightHeld.
  Mouse(column, row, (buttons & 1) != 0);
  events.back().rightHeld = (buttons & 2) != 0;
  events.back().half = half;
  return *this;
}
Script& Script::Click(int column, int row) {
  Mouse(column, row, false);
  events.back().click = true;
  return *this;
}
Script& Script::Wheel(int column, int row, int notches) {
  Mouse(column, row, false);
  events.back().wheel = notches;
  return *this;
}
Script& Script::Idle(int polls) {
  Event e;
  e.kind = Event::Kind::kIdle;
  e.polls = polls;
  events.push_back(e);
  return *this;
}

Script& Script::Break() {
  Event e;
  e.kind = Event::Kind::kBreak;
  events.push_back(e);
  return *this;
}

Script& Script::Paste(const std::string& cp437) {
  Event e;
  e.kind = Event::Kind::kPaste;
  e.key = cp437;
  events.push_back(e);
  return *this;
}

Script& Script::Resize(int columns, int rows) {
  Event e;
  e.kind = Event::Kind::kResize;
  e.column = columns;
  e.row = rows;
  events.push_back(e);
  return *this;
}

Script& Script::Call(std::function<void()> call) {
  Event e;
  e.kind = Event::Kind::kCall;
  e.call = std::move(call);
  events.push_back(e);
  return *this;
}

HeadlessBackend::HeadlessBackend(Script script, Options options)
    : events_(std::move(script.events)),
      options_(options),
      idlePollsLeft_(options.idlePollsAfterEnd),
      displayColumns_(options.displayColumns),
      displayRows_(options.displayRows) {}

void HeadlessBackend::DisplaySize(int& columns, int& rows) {
  columns = displayColumns_;
  rows = displayRows_;
}

void HeadlessBackend::Present(const Frame&) { ++presents; }

void HeadlessBackend::SetReferencePicture(const ReferencePicture* picture) {
  // A display that shows no picture records none, so the size stays 0 x 0.
  if (options_.referenceShowing == ReferenceShowing::kNone) return;
  referenceWidth = picture ? picture->width : 0;
  referenceHeight = picture ? picture->height : 0;
}

void HeadlessBackend::PlaceReferencePicture(const ReferencePlacement& placement) {
  if (options_.referenceShowing != ReferenceShowing::kNone) referencePlacement = placement;
}

void HeadlessBackend::PumpInput(int) {
  while (!events_.empty()) {
    // This refers into the queue, so each case must finish with e before pop_front destroys it.
    Event& e = events_.front();
    switch (e.kind) {
      case Event::Kind::kKey:
        PushKey(e.key);
        events_.pop_front();
        return;
      case Event::Kind::kMouse:
        if (e.click) {
          MouseReport(e.column, e.row, true);
          MouseReport(e.column, e.row, false);
        } else {
          MouseReportButtons(e.column, e.row, e.half, e.leftHeld, e.rightHeld);
        }
        // Follows the position report, so the pointer's place is reported before the wheel turns
        // there.
        if (e.wheel != 0) MouseWheel(e.wheel);
        events_.pop_front();
        now += options_.microsPerEmptyPoll;
        return;
      case Event::Kind::kBreak:
        RequestBreak();
        events_.pop_front();
        return;
      case Event::Kind::kPaste:
        if (PastesEnabled()) {
          PushPaste(e.key);
        } else {
          // The cast keeps bytes above 127 from turning negative where char is signed.
          for (char c : e.key) PushKey(CharKey(uint8_t(c)));
        }
        events_.pop_front();
        return;
      case Event::Kind::kResize:
        displayColumns_ = e.column;
        displayRows_ = e.row;
        events_.pop_front();
        now += options_.microsPerEmptyPoll;
        return;
      case Event::Kind::kCall: {
        // Moved out first because pop_front destroys the event. Popping before the call means that
        // a poll made inside it meets the next event, not this one again. The loop then goes on,
        // so a call uses up no poll.
        std::function<void()> call = std::move(e.call);
        events_.pop_front();
        call();
        continue;
      }
      case Event::Kind::kIdle:
        // Idle(3) answers three polls empty, with polls at 3, 2 and 1; the fourth finds 0, drops
        // the event and delivers what follows in that same poll.
        if (e.polls-- <= 0) {
          events_.pop_front();
          continue;
        }
        now += options_.microsPerEmptyPoll;
        return;
    }
  }
  now += options_.microsPerEmptyPoll;
  if (options_.idlePollsAfterEnd < 0) return;
  // With an allowance of 2, two polls return empty and the third throws; with 0 the first one
  // does. The clock has already advanced by then.
  if (idlePollsLeft_-- <= 0) throw ScriptExhausted{};
}

void HeadlessBackend::Sleep(int milliseconds) {
  sleptMs += milliseconds;
  now += int64_t(milliseconds) * 1000;
}

// The simulated clock goes straight to the moment; no input is taken, so a
// script's events keep their order against the program's own key looks.
void HeadlessBackend::SleepUntil(int64_t micros) {
  if (micros <= now) return;
  ++sleeps;
  // The sum is in whole milliseconds, rounded up, while the clock lands exactly: a wait of 1500
  // microseconds adds 2 here.
  sleptMs += int((micros - now + 999) / 1000);
  now = micros;
}

int64_t HeadlessBackend::NowMicros() { return now; }

void HeadlessBackend::LocalDate(int& year, int& month, int& day) {
  if (options_.year == 0) {
    Backend::LocalDate(year, month, day);
    return;
  }
  year = options_.year;
  month = options_.month;
  day = options_.day;
}

ShellOutcome HeadlessBackend::RunShell() {
  ++shellRuns;
  // A copy, since the program may draw over screen memory afterwards.
  screenAtShell.assign(ScreenMemory(), ScreenMemory() + ScreenBytes());
  return options_.shellOutcome;
}

Session::Session(Script script, Options options) : backend_(std::move(script), options) {
  // Comes before SetBackend, so the reset's paste switch-off goes to the backend installed until
  // now, not to this one.
  ResetPlatformState();
  SetBackend(&backend_);
}

// Runs before the member backend_ is destroyed, so the platform's pointer doesn't outlive it.
Session::~Session() { SetBackend(nullptr); }

std::string RowText(int row) {
  std::string text;
  const uint8_t* p = ScreenMemory() + row * ScreenRowBytes();
  // A cell is two bytes, character then attribute, hence the step of 2.
  for (int c = 0; c < ScreenColumns(); ++c) text.push_back(char(p[c * 2]));
  return text;
}

std::string ScreenText() {
  std::string text;
  for (int r = 0; r < ScreenRows(); ++r) text += RowText(r) + "\n";
  return text;
}

// With rows of 160 bytes, row 2, column 3 has its character at byte 326 and its attribute at 327.
uint8_t CharAt(int row, int column) { return ScreenMemory()[row * ScreenRowBytes() + column * 2]; }
uint8_t AttrAt(int row, int column) {
  return ScreenMemory()[row * ScreenRowBytes() + column * 2 + 1];
}

}  // namespace platform::headless
