// The pacing of a DOS program's window, as dos_desktop.h tells it; the clock is the host's
// steady one, in milliseconds that never wrap.
#include "platform/host/desktop/dos_desktop.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "platform/host/live/live_machine.h"

namespace taglines::desktop {
namespace {

constexpr uint32_t kMinuteMs = 60'000;
constexpr uint16_t kEscapeKeyWord = 0x011B;
// How often Esc is pressed again while a close request waits for the program to act.
constexpr uint32_t kEscapeAgainMs = 250;

// Milliseconds from `now` to `due`, 0 when it is past.
uint32_t Until(uint64_t due, uint64_t now) {
  return due > now ? static_cast<uint32_t>(std::min<uint64_t>(due - now, UINT32_MAX - 1)) : 0;
}

}  // namespace

machine::LocalTime DosDesktop::Now() {
  // A program that only watches the clock still gets its window kept alive.
  TakeEvents();
  PresentIfDue();
  read_the_clock_ = true;
  return TextOnTerminal::Now();
}

void DosDesktop::PollInput() {
  FlushText();
  buttons_.Polled();
  ReleaseDueButtons();
  if (!waiting_for_input_) {
    if (!pacing_.WaitsNow(Ticks())) return;
    StartWaitingForInput();
  }
  TakeEvents();
  if (busy_polls_ > 0) {
    --busy_polls_;
    PresentIfDue();
    return;
  }
  PresentIfDue();
  if (PressEscapeAgainIfDue()) return;
  WaitForInputEvent(MillisecondsToWake());
  ReleaseDueButtons();
  PresentIfDue();
}

void DosDesktop::Wait(uint32_t milliseconds) {
  FlushText();
  if (!waiting_for_input_) StartWaitingForInput();
  const uint64_t end = Ticks() + milliseconds;
  for (;;) {
    ReleaseDueButtons();
    TakeEvents();
    PresentIfDue();
    const uint64_t now = Ticks();
    if (now >= end) return;
    if (!ScreenIsOpen()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(end - now));
      return;
    }
    WaitForInputEvent(std::min(Until(end, now), MillisecondsToWake()));
  }
}

void DosDesktop::ScreenOpened() {
  next_frame_ms_ = Ticks();
  pacing_.Opened(next_frame_ms_);
}

void DosDesktop::ButtonPressed(uint16_t bit) {
  buttons_.Press(bit, Ticks());
}

void DosDesktop::ButtonReleased(uint16_t bit) {
  buttons_.Release(bit, Ticks());
}

// The program has drawn its first picture and waits: show it, and from now on take signals
// as close requests. Nothing happens while no window is open: a program that ends from text
// mode was never in a loop of its window.
void DosDesktop::StartWaitingForInput() {
  if (!ScreenIsOpen()) return;
  waiting_for_input_ = true;
  RouteSignalsAsCloseRequests();  // does not return when a signal is ending the process
  ShowScreen();
  next_frame_ms_ = Ticks();
  PresentIfDue();
}

// How long the host may sleep: for ever while nothing can change, else until the next frame
// of a changed screen, a held-on button's release, or, when the program reads the clock, the
// next minute, the finest part of it that an applet's clock shows.
uint32_t DosDesktop::MillisecondsToWake() {
  uint32_t wake = pacing_.Changed() ? MillisecondsToFrame() : kForever;
  if (const std::optional<uint64_t> release = buttons_.MillisecondsToRelease(Ticks())) {
    wake = std::min<uint32_t>(wake, static_cast<uint32_t>(std::min<uint64_t>(*release, kForever)));
  }
  if (close_requested_) wake = std::min(wake, Until(next_escape_ms_, Ticks()));
  if (read_the_clock_) {
    const uint32_t into_minute = LocalTimeNow().milliseconds_since_midnight % kMinuteMs;
    wake = std::min(wake, kMinuteMs - into_minute);
  }
  read_the_clock_ = false;
  return wake;
}

uint32_t DosDesktop::MillisecondsToFrame() {
  return Until(next_frame_ms_, Ticks());
}

void DosDesktop::ReleaseDueButtons() {
  // A release is input too: let the program see it.
  if (buttons_.ReleaseDue(Ticks())) busy_polls_ = kBusyPollsAfterInput;
}

void DosDesktop::PresentIfDue() {
  if (!waiting_for_input_ || !ScreenIsOpen() || !pacing_.Changed() || MillisecondsToFrame() > 0) {
    return;
  }
  const machine::Machine& pc = machine::TheMachine();
  PresentScreen(pc.vga, pc.mouse);
  pacing_.Shown();
  next_frame_ms_ = Ticks() + kFrameMs;
}

void DosDesktop::WaitForInputEvent(uint32_t milliseconds) {
  if (!ScreenIsOpen()) return;
  if (WaitForEvent(milliseconds)) {
    TakeEvents();
    busy_polls_ = kBusyPollsAfterInput;
  }
}

// Handles every waiting event and close request; true when there was one.
bool DosDesktop::TakeEvents() {
  // Nothing comes from a window not yet shown, and each look would cost the start-up a read
  // of the display connection; its events wait in the queue for the first wait.
  if (!ScreenIsOpen() || !waiting_for_input_) return false;
  const bool any = HandleWaitingEvents();
  if (TakeCloseRequest()) close_requested_ = true;
  // Wherever input was taken (a look at the clock takes it too), the program gets its polls
  // without a wait to come to where it reacts.
  if (PressEscapeForCloseRequest() || any) {
    busy_polls_ = kBusyPollsAfterInput;
    return true;
  }
  return false;
}

// A close request ends the program as Esc does. It stays until the program ends: when the
// program comes to wait again with no Esc in its buffer (it emptied the buffer, or read Esc
// where it does not end), Esc is pressed again, every kEscapeAgainMs. Only at a wait, so that
// a loop that empties the buffer still comes to an end. True when Esc was pressed.
bool DosDesktop::PressEscapeForCloseRequest() {
  if (!close_requested_ || escape_pressed_for_request_) return false;
  escape_pressed_for_request_ = true;
  next_escape_ms_ = Ticks() + kEscapeAgainMs;
  machine::PressKey(kEscapeKeyWord);
  return true;
}

bool DosDesktop::PressEscapeAgainIfDue() {
  if (!close_requested_ || Ticks() < next_escape_ms_) return false;
  next_escape_ms_ = Ticks() + kEscapeAgainMs;
  const std::deque<uint16_t>& keys = machine::TheMachine().keyboard.buffer;
  if (std::find(keys.begin(), keys.end(), kEscapeKeyWord) != keys.end()) return false;
  machine::PressKey(kEscapeKeyWord);
  return true;
}

}  // namespace taglines::desktop
